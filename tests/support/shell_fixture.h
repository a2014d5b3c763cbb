#pragma once

// The program's shell in a test (main window, store, navigation tree) on
// in-memory settings, for the tests of pages; and the checks those tests
// share. Header only: the core's tests build without the widgets.

#include "shell/application_shell.h"
#include "support/scripted_prompts.h"
#include "support/shell_inputs.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// Replaces the text of a box key by key, as the user would: everything
// selected and deleted, then each character typed.
inline void TypeOver(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box, &del);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Whether a box shows the red of a text that does not convert.
inline bool IsPaintedRed(QWidget* box)
{
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}

// The standard keys for open and save, watched: every file dialog the shell
// asks for is noted in asked ("open", "save") and answered at once with the
// path answer gives for it.
inline void WatchFileDialogs(ApplicationShell& app, QStringList& asked, std::function<QString(bool save)> answer)
{
    app.askFilePath = [&asked, answer = std::move(answer)](bool save, const QStringList&) {
        asked << (save ? QStringLiteral("save") : QStringLiteral("open"));
        return answer ? answer(save) : QString();
    };
}

// A key as the user presses it: to the widget with the focus, the window
// when none has it.
inline void PressKey(QWidget& window, QKeySequence::StandardKey key)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keySequence(target ? target : &window, key);
}

// Presses the keys for open and save; the dialogs they asked for, noted by
// WatchFileDialogs ("" when none).
inline std::string PressFileKeys(QWidget& window, QStringList& asked)
{
    asked.clear();
    PressKey(window, QKeySequence::Open);
    PressKey(window, QKeySequence::Save);
    return asked.join(QLatin1Char(' ')).toStdString();
}

// Runs ask, which opens a modal dialog of type Dialog and waits for it, and
// answers the dialog with answer once it is the active modal window. Whether
// it was answered: a dialog of another type, or none within timeoutMs, is
// closed instead, so that ask returns and the test fails rather than hangs.
template <typename Dialog>
bool AnswerModalDialog(const std::function<void()>& ask, const std::function<void(Dialog&)>& answer,
                       int timeoutMs = 5000)
{
    bool answered = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            poll.stop();
            answer(*dialog);
            answered = true;
        } else if (waited.elapsed() > timeoutMs) {
            poll.stop();
            if (modal)
                modal->close();
        }
    });
    poll.start();
    ask();
    poll.stop();
    return answered;
}

class ShellFixture : public ::testing::Test, protected ShellInputs {
protected:
    // The settings the program starts with: the language already chosen
    // (no language file: Spanish), the first port, target as the selected
    // model.
    void configure(const QString& target)
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", target}};
    }

    ApplicationShell app{settings, lang, model, device, &prompts};
};

