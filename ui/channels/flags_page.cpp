/*
 * Lets the user edit the alarm of one equation flag, leaving the editing itself to an AlarmPanel.
 * Index selects the record whose slots LoadData gives to the panel, and StoreData tells the panel
 * to write back.
 */
#include "channels/flags_page.h"

#include "channels/alarm_panel.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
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
    QVBoxLayout* layout = AddPageHeading(this, shell, QStringLiteral("Flag"), Titulo, Help);

    Alarm = new AlarmPanel(AlarmPanelSpec::For(AlarmFlavour::Flag, UsedSlotsOf2), shell.store(), shell.core().model(),
                           shell.translator(), shell.core().prompts(), this);
    layout->addWidget(Alarm);
    layout->addStretch(1);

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
    // The limit follows from FlagCount: with 16 flags it is 15, the highest index.
    SwitchElement(*this, Index, newIndex, FlagCount - 1);
}

void FlagsPage::LoadData()
{
    Alarm->load(std::span(m_shell.store().FlagAlarms[Index].Alarms).first(UsedSlotsOf2));
}

void FlagsPage::StoreData()
{
    // The panel is not told the index, so it depends on the slots LoadData last gave it; changing
    // Index alone does not redirect this.
    Alarm->store();
}

FlagsPage* InstallFlagsPage(ApplicationShell& shell)
{
    auto* page = new FlagsPage(shell);
    shell.addConfigPage(NavPage::Flags, page);
    return page;
}
