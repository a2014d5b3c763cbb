#pragma once

#include <QMessageBox>
#include <QString>
#include <memory>

class QWidget;

// Room a window frame takes from the title bar beside the title: the icon,
// the minimise, maximise and close buttons and the margins between them.
inline constexpr int TitleFrameAllowance = 150;

// The narrowest width of a window whose title shows whole: the title's
// width in a bold form of the application font (title bars often draw it
// bold, and bold is the wider), a few pixels of padding and
// TitleFrameAllowance.
int TitleMinimumWidth(const QString& title);

// Keeps a dialog at least TitleMinimumWidth of its title wide, now and
// whenever its title changes (translated captions are set again). Dialogs
// whose layout fixes their size (message boxes, fixed dialogs) get the
// width through their layout, so that the layout keeps it.
void KeepTitleWhole(QWidget* dialog);

// A message box whose title shows whole (KeepTitleWhole), and the same
// shown modally: the standard button pressed.
std::unique_ptr<QMessageBox> MakeMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons, QWidget* parent);
QMessageBox::StandardButton ExecMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons, QWidget* parent);
