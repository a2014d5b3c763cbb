#pragma once

#include <QString>

#include <initializer_list>

class QGroupBox;
class QLayout;
class QWidget;

// The frames the input editors and pages are built from.

// A titled frame holding one layout.
QGroupBox* InputFrame(const QString& caption, QLayout* content, QWidget* parent);

// A titled frame (caption set later) holding these controls in a row.
QGroupBox* InputFrame(std::initializer_list<QWidget*> row, QWidget* parent);
