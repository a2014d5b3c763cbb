/*
 * Forwards each prompt to a message box or the password dialog over m_parent and returns the
 * user's answer.
 */
#include "shell/message_prompts.h"

#include "shell/password_dialog.h"
#include "shell/title_width.h"

void MessagePrompts::message(const QString& title, const QString& text)
{
    ExecMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
}

bool MessagePrompts::askYesNo(const QString& title, const QString& text)
{
    return ExecMessageBox(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent)
           == QMessageBox::Yes;
}

std::optional<QString> MessagePrompts::askPassword()
{
    // The title is asked for at each call; calling an empty std::function would throw, hence the
    // check.
    return askDevicePassword(m_parent, m_translate, m_title ? m_title() : QString());
}
