#pragma once

#include "shell/translate_fn.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

// Small pieces the direct-input pages build their element part from.

// A titled frame holding one layout.
QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent);

// A text box named for uploads and saves (its field's caption, without a
// closing ":"); a text that
// travels to the device is guarded against the characters it cannot carry.
QLineEdit* InputTextBox(const QString& accessibleName, int maxLength, bool deviceText, QWidget* parent);

// The margins of a page's outer layout.
void SetPageMargins(QLayout* layout);

// The page heading: bold, larger than the other captions.
QLabel* InputTitle(QWidget* parent);
