#include "shell/message_prompts.h"

#include "shell/password_dialog.h"

#include <QMessageBox>

void MessagePrompts::message(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool MessagePrompts::askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> MessagePrompts::askPassword()
{
    return askDevicePassword(m_parent, m_translate, m_title ? m_title() : QString());
}
