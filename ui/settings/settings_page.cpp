#include "settings/settings_page.h"

#include "shell/application_shell.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
}

SettingsPage::SettingsPage(ApplicationShell& shell, const char* helpTopic, QWidget* parent)
    : ConfigPage(parent), m_shell(shell)
{
    auto* outer = new QVBoxLayout(this);
    // The page's window is larger than the part of it the main window shows.
    const int hiddenRight = MainWindow::PageSize.width() - (MainWindow::ClientSize.width() - MainWindow::TreePanelWidth);
    const int hiddenBottom = MainWindow::PageSize.height() - MainWindow::ClientSize.height();
    outer->setContentsMargins(6, 6, 6 + std::max(0, hiddenRight), 6 + std::max(0, hiddenBottom));
    auto* top = new QHBoxLayout;
    Titulo = new QLabel(this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont titleFont = Titulo->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    Titulo->setFont(titleFont);
    top->addWidget(Titulo, 1);
    Help = new QPushButton(QStringLiteral("?"), this);
    Help->setObjectName(QStringLiteral("Help"));
    Help->setFixedWidth(28);
    top->addWidget(Help);
    outer->addLayout(top);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body);
    outer->addStretch(1);

    const QString topic = QString::fromLatin1(helpTopic);
    connect(Help, &QPushButton::clicked, this, [this, topic] {
        ShowHelpPage(topic, m_shell.core().lang().LangSel, m_shell.core().prompts(), m_shell.translator(),
                     m_shell.core().model().CurrentModelName);
    });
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
