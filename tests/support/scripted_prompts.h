#pragma once

#include "shell/prompts.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Answers the program's questions from a script and records what it showed.
class ScriptedPrompts : public UserPrompts {
public:
    struct Shown {
        QString title;
        QString text;
    };

    // Answers to the password dialog, in order; once used up, the dialog is
    // cancelled. std::nullopt is a cancel too.
    QList<std::optional<QString>> passwords;
    // Answers to Yes/No questions, in order; once used up, No.
    QList<bool> answers;
    // Runs whenever a message is shown (to look at the program's state then).
    std::function<void(const Shown&)> onMessage;
    // Runs whenever the password is asked for, before the answer is given.
    std::function<void()> onPassword;

    QList<Shown> messages;   // every message shown
    QList<Shown> questions;  // every Yes/No question asked
    int passwordAsks = 0;

    void message(const QString& title, const QString& text) override
    {
        messages << Shown{title, text};
        if (onMessage)
            onMessage(messages.last());
    }
    bool askYesNo(const QString& title, const QString& text) override
    {
        questions << Shown{title, text};
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    std::optional<QString> askPassword() override
    {
        ++passwordAsks;
        if (onPassword)
            onPassword();
        return passwords.isEmpty() ? std::nullopt : passwords.takeFirst();
    }
};
