#pragma once

#include <QString>

#include <initializer_list>

class QGroupBox;
class QLayout;
class QLineEdit;
class QWidget;

// The frames the input editors and pages are built from.

// A titled frame holding one layout.
QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent);

// A titled frame (caption set later) holding these controls in a row.
QGroupBox* InputFrame(std::initializer_list<QWidget*> row, QWidget* parent);

// The tool tips (Spanish) of a signal's name and unit boxes.
inline constexpr const char* SignalNameTip = "Nombre de la señal";
inline constexpr const char* SignalUnitTip = "Unidad de medida de la señal";

// Shows text in box from its first character.
void ShowFromStart(QLineEdit* box, const QString& text);

// A frame's title and the name its box answers to.
void CaptionFrame(QGroupBox* frame, QLineEdit* box, const QString& text);
