#pragma once

#include "shell/nav_tree.h"

#include <QMargins>
#include <QString>

#include <cstdint>

#include <functional>

// Pieces every page is built from: its heading and help button, and the
// change of element.

class ApplicationShell;
class ConfigPage;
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

// The help topic of a page, asked when its help button is clicked (a page
// whose topic follows what it shows).
using HelpTopicFn = std::function<QString()>;


// The margins of every page's and tool's outer layout.
inline constexpr QMargins PageMargins{6, 6, 6, 6};

// A page's heading: bold, larger than the other captions.
QLabel* PageTitle(QWidget* parent);

// The outer column of a page, with its heading at the top: the title
// "Titulo" taking the width, then `beside` when given (the general page's
// toolbar), then the help button "Help" (none when topic is empty): a click
// opens the help page of topic in the language, and under the model name,
// the program has at that moment.
// The column has the page margins; the page adds its parts below the
// heading.
QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, HelpTopicFn topic, QLabel*& title,
                            QPushButton*& help, QWidget* beside = nullptr);
QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, const QString& topic, QLabel*& title,
                            QPushButton*& help, QWidget* beside = nullptr);

// The change of element on a page that shows one of several (channel,
// flag): the element shown stores itself, index takes newIndex when it lies
// in 0..last (else it stays), and the page shows that element.
void SwitchElement(ConfigPage& page, int16_t& index, int16_t newIndex, int last);
