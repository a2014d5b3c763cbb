#pragma once

#include <QString>
#include <optional>

// What the core asks of the person at the keyboard. The window supplies
// message boxes and dialogs; tests supply scripted answers.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;

    // An information box with an OK button.
    virtual void message(const QString& title, const QString& text) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    // The device password dialog; empty when the user cancels. The text is
    // never logged or kept by the caller beyond its use.
    virtual std::optional<QString> askPassword() = 0;
};
