#pragma once

#include "shell/nav_tree.h"

#include <QString>

#include <cstdint>

#include <functional>

// Pieces every page is built from: its heading and help button, and its
// place in the start-up hooks.

class ApplicationShell;
class ConfigPage;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// widget under an object name (how tests and the gallery find it), for
// building and naming it in one expression.
template <typename W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The help button "?" of a page: a click opens the help page of topic in
// the language, and under the model name, the program has at that moment.
QPushButton* PageHelpButton(ApplicationShell& shell, const QString& topic, QWidget* parent);

// The row of a page's heading: the title, taking the width, and the help
// button at its right.
QHBoxLayout* HeadingRow(QLabel* title, QPushButton* help);

// The heading of a page laid out in one column: the title "Titulo" in large
// bold type with the help button "Help" of topic beside it, at the top of
// the page's outer column. The column's margins keep the controls inside
// the part of the page the main window shows beside the tree. Returns the
// column; the page adds its parts below the heading.
QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, const QString& topic, QLabel*& title,
                            QPushButton*& help);

// Makes hook run then after what it ran before (the hooks of the start-up
// are shared by every page, each adding its own step).
void ChainHook(std::function<void()>& hook, std::function<void()> then);

// The change of element on a page that shows one of several (channel,
// flag): the element shown stores itself, index takes newIndex when it lies
// in 0..last (else it stays), and the page shows that element.
void SwitchElement(ConfigPage& page, int16_t& index, int16_t newIndex, int last);

// What a page shows once the start-up has written the defaults (and read a
// file named on the command line): the store, or its captions and the store.
enum class StartupLoad { Data, TextAndData };
// Puts page into the program's window under id (AddConfigPage) and has it
// show the store at start-up.
void InstallConfigPage(ApplicationShell& shell, NavPage id, ConfigPage* page, StartupLoad load = StartupLoad::Data);
