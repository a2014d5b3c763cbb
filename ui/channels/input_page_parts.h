#pragma once

#include "shell/translate_fn.h"

#include <QString>

#include <initializer_list>

class QGroupBox;
class QLayout;
class QLineEdit;
class QWidget;

// Small pieces the direct-input pages build their element part from.

// A titled frame holding one layout.
QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent);

// A titled frame (caption set later) holding these controls in a row.
QGroupBox* InputFrame(std::initializer_list<QWidget*> row, QWidget* parent);

// The boxes of the signal's name (typing limited to maxLength) and of its
// unit, with their captions as names and their tooltips.
QLineEdit* SignalNameBox(const TranslateFn& translate, int maxLength, QWidget* parent);
QLineEdit* SignalUnitBox(const TranslateFn& translate, QWidget* parent);

// A text box named for uploads and saves (its field's caption, without a
// closing ":"); a text that
// travels to the device is guarded against the characters it cannot carry.
QLineEdit* InputTextBox(const QString& accessibleName, int maxLength, bool deviceText, QWidget* parent);
