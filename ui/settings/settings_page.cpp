/*
 * Gives derived settings pages their common frame: a heading, a body column for them to fill, and
 * helpers that translate captions and make text boxes.
 */
#include "settings/settings_page.h"

#include "shell/application_shell.h"
#include "shell/page_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SettingsPage::SettingsPage(ApplicationShell& shell, const char* helpTopic, QWidget* parent)
    : ConfigPage(parent), m_shell(shell)
{
    QVBoxLayout* outer = AddPageHeading(this, shell, QString::fromLatin1(helpTopic), Titulo, Help);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
    // The stretch follows m_body in the outer layout, so frames added to the body later still stay
    // above it, at the top.
    outer->addStretch(1);
}

QString SettingsPage::translate(const char* spanish) const
{
    return TranslateWith(m_shell.translator(), QString::fromUtf8(spanish));
}

QLineEdit* SettingsPage::textBox(const char* name, int maxLength, const char* caption)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        SetTypingLimit(box, maxLength);
    box->setAccessibleName(translate(caption));
    return box;
}

void SettingsPage::showText(QLineEdit* box, const QString& text)
{
    ShowBoxText(box, text);
}
