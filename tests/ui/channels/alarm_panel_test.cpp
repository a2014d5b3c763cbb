#include "channels/alarm_panel.h"

#include "automation/action_editor.h"
#include "shell/config_page.h"
#include "support/scripted_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

class AlarmPanelTest : public testing::Test {
protected:
    AlarmPanelTest() { model.TargetDeviceChange(QStringLiteral("Sorvo VE")); }
    ~AlarmPanelTest() override { ActionEditorDialog::runner() = nullptr; }

    std::unique_ptr<AlarmPanel> panel(AlarmFlavour flavour, int slotCount)
    {
        return std::make_unique<AlarmPanel>(AlarmPanelSpec::For(flavour, slotCount), store, model, TranslateFn{},
                                            prompts);
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        box->insert(text);
    }

    ConfigStore store;
    ModelState model;
    ScriptedPrompts prompts;
};

AlarmSlots5 distinctSlots()
{
    AlarmSlots5 alarms{};
    for (int c = 0; c < 5; ++c) {
        alarms[c].AlarmText = QStringLiteral("slot %1").arg(c);
        alarms[c].Maximum = float(10 * c);
        alarms[c].Condition = int16_t(c);
        alarms[c].Weekdays = uint8_t(1 << c);
    }
    alarms[0].NotifySms = true;
    alarms[0].NotifyVoice = true;   // shown as "SMS y voz"
    alarms[2].Condition = 40;       // outside the list
    return alarms;
}

} // namespace

// Loading and switching alarms: a visit stores nothing, a switch stores the
// slot shown first, and nothing of one slot is written into the next.
TEST_F(AlarmPanelTest, SlotSwitchStoresTheShownSlotOnly)
{
    AlarmSlots5 alarms = distinctSlots();
    const AlarmSlots5 before = alarms;
    auto p = panel(AlarmFlavour::Analog, 4);
    p->load(std::span(alarms).first(UsedSlotsOf5));
    EXPECT_EQ(p->TextoAlarma->text(), "slot 0");
    EXPECT_TRUE(p->Notify[int(NotifyChoice::SmsVoice)]->isChecked());
    EXPECT_EQ(alarms, before);   // a visit changes nothing

    p->Config[2]->click();      // slot 0 stored as shown: SMS and voice become voice alone
    EXPECT_TRUE(alarms[0].NotifyVoice);
    EXPECT_FALSE(alarms[0].NotifySms);
    EXPECT_EQ(p->currentSlot(), 2);
    EXPECT_EQ(p->FlagCombo->currentIndex(), -1);   // condition 40 has no row
    EXPECT_TRUE(p->Notify[int(NotifyChoice::None)]->isChecked());   // not the option of slot 0

    type(p->Numbers[int(AlarmNumber::Maximum)], QStringLiteral("33.5"));
    p->Config[1]->click();
    EXPECT_EQ(alarms[2].Maximum, 33.5f);
    EXPECT_EQ(alarms[2].Condition, 40);      // kept: no row was picked
    EXPECT_EQ(alarms[2].Weekdays, 4);
    EXPECT_EQ(alarms[2].AlarmText, "slot 2");
    EXPECT_EQ(p->FlagCombo->currentIndex(), 1);

    p->Config[2]->click();
    p->FlagCombo->setCurrentIndex(5);
    p->store();
    EXPECT_EQ(alarms[2].Condition, 5);
    EXPECT_EQ(alarms[4], before[4]);         // never shown, never written
}

// Loading another record starts on slot 0 and writes nothing into either
// record; the slot shown before does not follow.
TEST_F(AlarmPanelTest, LoadingAnotherRecordLeaksNothing)
{
    AlarmSlots5 a = distinctSlots();
    AlarmSlots5 b{};
    auto p = panel(AlarmFlavour::Digital, 4);
    p->load(std::span(a).first(4));
    p->Config[3]->click();
    type(p->TextoAlarma, QStringLiteral("edited"));
    const AlarmSlots5 aBefore = a;
    p->load(std::span(b).first(4));
    EXPECT_EQ(p->currentSlot(), 0);
    EXPECT_TRUE(p->Config[0]->isChecked());
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(b, AlarmSlots5{});
    EXPECT_EQ(p->TextoAlarma->text(), "");
    EXPECT_TRUE(p->Notify[int(NotifyChoice::None)]->isChecked());
    EXPECT_EQ(p->FlagCombo->currentIndex(), 0);
}

// A box that does not convert is painted red, named by its caption and not
// stored; an empty one too.
TEST_F(AlarmPanelTest, RedBoxKeepsItsField)
{
    AlarmSlots2 alarms{};
    alarms[0].Persistence = 4;
    auto p = panel(AlarmFlavour::Flag, 1);
    p->load(std::span(alarms).first(1));
    QLineEdit* persist = p->Numbers[int(AlarmNumber::Persistence)];
    EXPECT_EQ(persist->text(), " 4");
    EXPECT_EQ(persist->accessibleName(), "Persist");
    for (const char* bad : {"abc", "", "2,5"}) {
        type(persist, QString::fromLatin1(bad));
        EXPECT_TRUE(IsShownRed(persist)) << bad;
        p->store();
        EXPECT_EQ(alarms[0].Persistence, 4.f) << bad;
    }
    type(persist, QStringLiteral("2.5"));
    EXPECT_FALSE(IsShownRed(persist));
    p->store();
    EXPECT_EQ(alarms[0].Persistence, 2.5f);
}

TEST_F(AlarmPanelTest, FlavourAndSlotCountShapeThePanel)
{
    auto flag = panel(AlarmFlavour::Flag, 1);
    EXPECT_EQ(flag->FlagCombo, nullptr);
    EXPECT_EQ(flag->BotonNormal, nullptr);
    EXPECT_EQ(flag->Numbers[int(AlarmNumber::Minimum)], nullptr);
    EXPECT_NE(flag->Numbers[int(AlarmNumber::Rearm)], nullptr);
    for (int c = 1; c < 4; ++c)
        EXPECT_FALSE(flag->Config[c]->isEnabled());
    AlarmSlots2 alarms{};
    flag->load(std::span(alarms).first(1));
    flag->selectSlot(2);
    EXPECT_EQ(flag->currentSlot(), 0);

    auto analog = panel(AlarmFlavour::Analog, 4);
    EXPECT_NE(analog->BotonNormal, nullptr);
    EXPECT_EQ(analog->Numbers[int(AlarmNumber::Rearm)], nullptr);
    EXPECT_TRUE(analog->Config[3]->isEnabled());
}

TEST_F(AlarmPanelTest, EnablingRule)
{
    AlarmSlots5 alarms{};
    alarms[0].Always = true;
    auto p = panel(AlarmFlavour::Analog, 4);
    p->load(std::span(alarms).first(4));
    EXPECT_FALSE(p->TextoAlarma->isEnabled());
    EXPECT_FALSE(p->HoraInicio->isEnabled());
    EXPECT_TRUE(p->AlarmaHabil->isEnabled());
    p->AlarmaHabil->click();
    EXPECT_TRUE(p->TextoAlarma->isEnabled());
    EXPECT_TRUE(p->FlagCombo->isEnabled());
    EXPECT_FALSE(p->HoraInicio->isEnabled());   // "Siempre" still ticked
    p->HorarioHabil->click();
    EXPECT_TRUE(p->HoraInicio->isEnabled());
    EXPECT_TRUE(p->Days[6]->isEnabled());
    p->AlarmaHabil->click();
    EXPECT_FALSE(p->Days[6]->isEnabled());
}

// The action buttons edit the list of the slot shown in the record at once.
TEST_F(AlarmPanelTest, ActionButtonsEditTheShownSlot)
{
    AlarmSlots5 alarms{};
    alarms[1].ActionsLow = {0, 7, 0, 0, 0, 0, 0, 0, 5};
    alarms[1].Enabled = true;
    auto p = panel(AlarmFlavour::Analog, 4);
    p->load(std::span(alarms).first(4));
    p->Config[1]->click();
    int changes = 0;
    QObject::connect(p.get(), &AlarmPanel::changed, [&changes] { ++changes; });
    ActionEditorDialog::runner() = [](ActionEditorDialog& d) {
        d.RefList->setCurrentRow(0);
        d.RefList->item(0)->setSelected(true);
        d.AddButton->click();
        d.OKButton->click();
        return d.result();
    };
    p->BotonBajo->click();
    EXPECT_EQ(alarms[1].ActionsLow, (ActionList{7, 1, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_EQ(alarms[0].ActionsLow, ActionList{});
    EXPECT_EQ(changes, 1);
}
