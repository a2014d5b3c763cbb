#include "channels/input_page_parts.h"

#include "shell/config_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>

QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setLayout(content);
    content->setContentsMargins(6, 2, 6, 2);
    // Frames keep their height; the alarm panel below takes the rest.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return frame;
}

QGroupBox* InputFrame(std::initializer_list<QWidget*> row, QWidget* parent)
{
    auto* content = new QHBoxLayout;
    for (QWidget* control : row)
        content->addWidget(control);
    return InputFrame(QString(), content, parent);
}

QLineEdit* SignalNameBox(const TranslateFn& translate, int maxLength, QWidget* parent)
{
    QLineEdit* box = InputTextBox(TranslateWith(translate, QStringLiteral("Nombre")), maxLength, true, parent);
    box->setToolTip(TranslateWith(translate, QStringLiteral("Nombre de la señal")));
    return box;
}

QLineEdit* SignalUnitBox(const TranslateFn& translate, QWidget* parent)
{
    QLineEdit* box = InputTextBox(TranslateWith(translate, QStringLiteral("Unidad")), 9, true, parent);
    box->setToolTip(TranslateWith(translate, QStringLiteral("Unidad de medida de la señal")));
    return box;
}

QLineEdit* InputTextBox(const QString& accessibleName, int maxLength, bool deviceText, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    QString name = accessibleName;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    box->setAccessibleName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (deviceText)
        GuardDeviceFieldText(box);
    return box;
}
