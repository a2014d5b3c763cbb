#include "channels/input_page_parts.h"

#include "shell/config_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setLayout(content);
    return frame;
}

QLineEdit* InputTextBox(const QString& accessibleName, int maxLength, bool deviceText, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(accessibleName);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (deviceText)
        GuardDeviceFieldText(box);
    return box;
}

QLabel* InputTitle(QWidget* parent)
{
    auto* title = new QLabel(parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    return title;
}
