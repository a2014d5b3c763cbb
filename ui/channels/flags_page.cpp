#include "channels/flags_page.h"

#include "channels/alarm_panel.h"
#include "shell/application_shell.h"
#include "shell/main_window.h"
#include "shell/text_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int FlagCount = 16;

} // namespace

FlagsPage::FlagsPage(ApplicationShell& shell, QWidget* parent) : ConfigPage(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("Flags"));
    auto* layout = new QVBoxLayout(this);
    // Keep the controls inside the part of the page beside the tree.
    const int hiddenRight = MainWindow::PageSize.width() - (MainWindow::ClientSize.width() - MainWindow::TreePanelWidth);
    const int hiddenBottom = MainWindow::PageSize.height() - MainWindow::ClientSize.height();
    layout->setContentsMargins(6, 6, 6 + std::max(0, hiddenRight), 6 + std::max(0, hiddenBottom));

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
    layout->addLayout(top);

    Alarm = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Flag, UsedSlotsOf2), shell.store(), shell.core().model(),
                           shell.translator(), shell.core().prompts(), this);
    layout->addWidget(Alarm);
    layout->addStretch(1);

    connect(Help, &QPushButton::clicked, this, [this] {
        ShowHelpPage(QStringLiteral("Flag"), m_shell.core().lang().LangSel, m_shell.core().prompts(),
                     m_shell.translator(), m_shell.core().model().CurrentModelName);
    });

    LoadText();
    LoadData();
}

void FlagsPage::LoadText()
{
    Titulo->setText(TranslateWith(m_shell.translator(), QStringLiteral("Alarma en flag ")) + BlankNumber(Index));
    Alarm->LoadText();
}

void FlagsPage::ChangeIndex(int16_t newIndex)
{
    StoreData();
    if (newIndex >= 0 && newIndex < FlagCount)
        Index = newIndex;
    LoadText();
    LoadData();
}

void FlagsPage::LoadData()
{
    Alarm->load(std::span(m_shell.store().FlagAlarms[Index].Alarms).first(UsedSlotsOf2));
}

void FlagsPage::StoreData()
{
    Alarm->store();
}

FlagsPage* InstallFlagsPage(ApplicationShell& shell)
{
    auto* page = new FlagsPage(shell);
    AddConfigPage(shell.window(), shell.pages(), NavPage::Flags, page);
    // Shown again once the start-up has written the defaults (and read the
    // file named on the command line).
    ShellHooks& hooks = shell.core().hooks;
    hooks.createPages = [previous = hooks.createPages, page] {
        if (previous)
            previous();
        page->LoadText();
        page->LoadData();
    };
    return page;
}
