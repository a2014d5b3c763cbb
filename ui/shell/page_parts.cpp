/*
 * Builds the heading row shared by pages and switches a page from one element to another. Both
 * AddPageHeading overloads end in the one taking a function, so fixed and changing topics follow
 * the same path.
 */
#include "shell/page_parts.h"

#include "shell/application_shell.h"
#include "shell/config_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* PageHelpButton(ApplicationShell& shell, HelpTopicFn topic, QWidget* parent)
{
    auto* help = new QPushButton(QStringLiteral("?"), parent);
    help->setFixedWidth(28);
    // The topic, language and model name are read at the click, not when the button is built. The
    // shell is held by reference and must outlive the button.
    QObject::connect(help, &QPushButton::clicked, help, [&shell, topic = std::move(topic)] {
        ShowHelpPage(topic(), shell.core().lang().LangSel, shell.core().prompts(), shell.translator(),
                     shell.core().model().CurrentModelName);
    });
    return help;
}

} // namespace

QLabel* PageTitle(QWidget* parent)
{
    auto* title = new QLabel(parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    return title;
}

QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, const QString& topic, QLabel*& title,
                            QPushButton*& help, QWidget* beside)
{
    // With an empty topic this function stays empty, which the other overload takes to mean no
    // help button.
    HelpTopicFn fixed;
    if (!topic.isEmpty())
        fixed = [topic] { return topic; };
    return AddPageHeading(page, shell, std::move(fixed), title, help, beside);
}

QVBoxLayout* AddPageHeading(QWidget* page, ApplicationShell& shell, HelpTopicFn topic, QLabel*& title,
                            QPushButton*& help, QWidget* beside)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(PageMargins);
    title = PageTitle(page);
    title->setObjectName(QStringLiteral("Titulo"));
    auto* row = new QHBoxLayout;
    row->addWidget(title, 1);
    if (beside)
        row->addWidget(beside);
    // The caller's pointer is null when there is no button, so it must be checked before use.
    help = nullptr;
    if (topic) {
        help = PageHelpButton(shell, std::move(topic), page);
        help->setObjectName(QStringLiteral("Help"));
        row->addWidget(help);
    }
    outer->addLayout(row);
    return outer;
}

void SwitchElement(ConfigPage& page, int16_t& index, int16_t newIndex, int last)
{
    // Storing comes before the index changes; otherwise the old element's entries would go to the
    // new one. With last = 3, a newIndex of 4 or -1 keeps the index, and the same element is
    // stored and loaded again.
    page.StoreData();
    if (newIndex >= 0 && newIndex <= last)
        index = newIndex;
    page.LoadText();
    page.LoadData();
}
