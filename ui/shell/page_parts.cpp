#include "shell/page_parts.h"

#include "shell/application_shell.h"
#include "shell/config_page.h"
#include "shell/main_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

QPushButton* PageHelpButton(ApplicationShell& shell, const QString& topic, QWidget* parent)
{
    auto* help = new QPushButton(QStringLiteral("?"), parent);
    help->setFixedWidth(28);
    QObject::connect(help, &QPushButton::clicked, help, [&shell, topic] {
        ShowHelpPage(topic, shell.core().lang().LangSel, shell.core().prompts(), shell.translator(),
                     shell.core().model().CurrentModelName);
    });
    return help;
}

QHBoxLayout* HeadingRow(QLabel* title, QPushButton* help)
{
    auto* row = new QHBoxLayout;
    row->addWidget(title, 1);
    row->addWidget(help);
    return row;
}

QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, const QString& topic, QLabel*& title,
                            QPushButton*& help)
{
    auto* outer = new QVBoxLayout(page);
    // The page's window is larger than the part of it the main window shows.
    const int hiddenRight = MainWindow::PageSize.width() - (MainWindow::ClientSize.width() - MainWindow::TreePanelWidth);
    const int hiddenBottom = MainWindow::PageSize.height() - MainWindow::ClientSize.height();
    outer->setContentsMargins(6, 6, 6 + std::max(0, hiddenRight), 6 + std::max(0, hiddenBottom));
    title = new QLabel(page);
    title->setObjectName(QStringLiteral("Titulo"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    help = PageHelpButton(shell, topic, page);
    help->setObjectName(QStringLiteral("Help"));
    outer->addLayout(HeadingRow(title, help));
    return outer;
}

void ChainHook(std::function<void()>& hook, std::function<void()> then)
{
    hook = [previous = std::move(hook), then = std::move(then)] {
        if (previous)
            previous();
        then();
    };
}

void SwitchElement(ConfigPage& page, int16_t& index, int16_t newIndex, int last)
{
    page.StoreData();
    if (newIndex >= 0 && newIndex <= last)
        index = newIndex;
    page.LoadText();
    page.LoadData();
}

void InstallConfigPage(ApplicationShell& shell, NavPage id, ConfigPage* page, StartupLoad load)
{
    AddConfigPage(shell.window(), shell.pages(), id, page);
    ChainHook(shell.core().hooks.createPages, [page, load] {
        if (load == StartupLoad::TextAndData)
            page->LoadText();
        page->LoadData();
    });
}
