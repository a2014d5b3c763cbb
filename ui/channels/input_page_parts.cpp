/*
 * Builds the captioned frames of the input pages and fills their boxes; the row form of InputFrame
 * wraps its controls in a horizontal layout and hands it to the layout form, so both get the same
 * margins and height rule.
 */
#include "channels/input_page_parts.h"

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

void ShowFromStart(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which would scroll a long text to its tail.
    box->setCursorPosition(0);
}

void CaptionFrame(QGroupBox* frame, QLineEdit* box, const QString& text)
{
    frame->setTitle(text);
    box->setAccessibleName(text);
}
