/*
 * Exercises the rules that carry an alarm between its stored AlarmConfig and the values shown in a
 * panel's controls. The usual path is to fill a slot, turn it into AlarmPanelValues with
 * LoadAlarmSlot, perhaps edit a value, write it back with StoreAlarmSlot and compare fields. An
 * AlarmPanelSpec built for a flavour says which fields take part and how thresholds are converted,
 * so a test hands the same spec to both calls. Notification choice, captions, weekday masks and
 * enabling have helpers that are also checked directly.
 */
#include "channels/alarm_panel_rules.h"

#include <gtest/gtest.h>

namespace {

// SMS and GPRS without voice is a combination that survives the notification choice unchanged;
// with voice added, SMS would come back false and the round trip would fail. The fractions are
// exact in binary and short as text, so they can be compared with plain equality after passing
// through the boxes.
AlarmConfig sampleSlot()
{
    AlarmConfig s;
    s.Enabled = true;
    s.SendRestore = true;
    s.NotifySms = true;
    s.NotifyGprs = true;
    s.AlarmText = QStringLiteral("Nivel alto");
    s.Minimum = -1.5f;
    s.Maximum = 12.25f;
    s.Hysteresis = 0.5f;
    s.Persistence = 3;
    s.Rearm = 7.5f;
    s.Always = false;
    s.StartTime = TimeOfDay::fromHms(9, 5, 0);
    s.EndTime = TimeOfDay::fromHms(18, 30, 15);
    // Bits 0, 2 and 4: the gaps make a shifted or reversed mask differ from the original.
    s.Weekdays = 0x15;
    s.Condition = 4;
    s.ActionsHigh = {1, 2, 0, 0, 0, 0, 0, 0, 0};
    return s;
}

} // namespace

// Eight flag combinations: the option shown, and the flags it stores back.
TEST(AlarmPanelRules, NotificationCombinations)
{
    struct Row {
        bool s, v, g;
        NotifyChoice shown;
        bool storedS, storedV, storedG;
    };
    // Voice wins over SMS: the two rows with both set show an option with voice and store SMS back
    // as false. For these rows loading and storing changes the slot, for example true, true, false
    // becomes false, true, false.
    const Row table[] = {
        {false, false, false, NotifyChoice::None, false, false, false},
        {true, false, false, NotifyChoice::Sms, true, false, false},
        {false, true, false, NotifyChoice::SmsVoice, false, true, false},
        {true, true, false, NotifyChoice::SmsVoice, false, true, false},
        {false, false, true, NotifyChoice::Gprs, false, false, true},
        {true, false, true, NotifyChoice::GprsSms, true, false, true},
        {false, true, true, NotifyChoice::GprsSmsVoice, false, true, true},
        {true, true, true, NotifyChoice::GprsSmsVoice, false, true, true},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(testing::Message() << r.s << r.v << r.g);
        AlarmConfig slot;
        slot.NotifySms = r.s;
        slot.NotifyVoice = r.v;
        slot.NotifyGprs = r.g;
        const NotifyChoice choice = NotifyChoiceOf(slot);
        EXPECT_EQ(choice, r.shown);
        // The choice goes into the slot it was read from, so storing has to clear flags as well as
        // set them; otherwise the old SMS flag would survive in the SMS and voice rows.
        StoreNotifyChoice(slot, choice);
        EXPECT_EQ(slot.NotifySms, r.storedS);
        EXPECT_EQ(slot.NotifyVoice, r.storedV);
        EXPECT_EQ(slot.NotifyGprs, r.storedG);
    }
    EXPECT_EQ(NotifyChoiceCaption(NotifyChoice::SmsVoice), "SMS y voz");
    EXPECT_EQ(NotifyChoiceCaption(NotifyChoice::GprsSmsVoice), "GPRS, SMS y voz");
}

// Loading a slot and storing the controls unchanged gives the slot back, for
// each flavour; what the flavour does not edit is left alone.
TEST(AlarmPanelRules, LoadStoreRoundTripPerFlavour)
{
    for (AlarmFlavour flavour : {AlarmFlavour::Analog, AlarmFlavour::Digital, AlarmFlavour::Flag}) {
        SCOPED_TRACE(static_cast<int>(flavour));
        const AlarmPanelSpec spec = AlarmPanelSpec::For(flavour, 4);
        const AlarmConfig original = sampleSlot();
        const AlarmPanelValues shown = LoadAlarmSlot(original, spec);

        AlarmConfig target;   // everything zero: shows which fields are written
        // Nine is neither the zero of a fresh slot nor the 1 that the sample holds first, so a
        // list that was copied or cleared can be told from one left alone.
        target.ActionsHigh = {9, 9, 9, 9, 9, 9, 9, 9, 9};
        StoreAlarmSlot(shown, target, spec);

        EXPECT_EQ(target.Enabled, original.Enabled);
        EXPECT_EQ(target.SendRestore, original.SendRestore);
        EXPECT_EQ(target.NotifySms, original.NotifySms);
        EXPECT_EQ(target.NotifyGprs, original.NotifyGprs);
        EXPECT_EQ(target.AlarmText, original.AlarmText);
        EXPECT_EQ(target.Persistence, original.Persistence);
        EXPECT_EQ(target.Always, original.Always);
        EXPECT_EQ(target.StartTime, original.StartTime);
        EXPECT_EQ(target.EndTime, original.EndTime);
        EXPECT_EQ(target.Weekdays, original.Weekdays);
        // A field the flavour does not edit must still hold the target's starting 0. The sample's
        // values are nonzero, so a store that ignored the flavour would show up, for example as
        // -1.5 in Minimum.
        EXPECT_EQ(target.Minimum, HasThresholds(flavour) ? original.Minimum : 0.f);
        EXPECT_EQ(target.Maximum, HasThresholds(flavour) ? original.Maximum : 0.f);
        EXPECT_EQ(target.Hysteresis, HasThresholds(flavour) ? original.Hysteresis : 0.f);
        EXPECT_EQ(target.Rearm, HasRearm(flavour) ? original.Rearm : 0.f);
        EXPECT_EQ(target.Condition, HasCondition(flavour) ? original.Condition : 0);
        EXPECT_EQ(target.ActionsHigh[0], 9);   // lists go through the action editor only
    }
}

// The same number gets a different text per flavour: 2.5 is "2.5" for analog but " 2.5" with a
// leading blank for flag, and a Rearm of 0 is an empty text for analog but " 0" for flag.
TEST(AlarmPanelRules, NumberFormsFollowTheFlavour)
{
    AlarmConfig slot;
    slot.Persistence = 2.5f;
    slot.Rearm = 0;
    slot.Maximum = 0.25f;
    const AlarmPanelValues analog = LoadAlarmSlot(slot, AlarmPanelSpec::For(AlarmFlavour::Analog, 1));
    EXPECT_EQ(analog.numbers[int(AlarmNumber::Persistence)], "2.5");
    EXPECT_EQ(analog.numbers[int(AlarmNumber::Maximum)], "0.25");
    EXPECT_EQ(analog.numbers[int(AlarmNumber::Rearm)], "");
    const AlarmPanelValues flag = LoadAlarmSlot(slot, AlarmPanelSpec::For(AlarmFlavour::Flag, 1));
    EXPECT_EQ(flag.numbers[int(AlarmNumber::Persistence)], " 2.5");
    EXPECT_EQ(flag.numbers[int(AlarmNumber::Rearm)], " 0");
    EXPECT_EQ(AlarmNumberCaption(AlarmFlavour::Analog, AlarmNumber::Persistence), "Persisten:");
    EXPECT_EQ(AlarmNumberCaption(AlarmFlavour::Flag, AlarmNumber::Persistence), "Persist:");
}

// A box whose text is not a number keeps its field; a valid one is stored.
TEST(AlarmPanelRules, InvalidBoxesAreNotStored)
{
    const AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Analog, 4);
    // Blanks around the number, an exponent and a missing leading zero are accepted, while a
    // decimal comma or trailing letters refuse the whole text rather than storing the part before
    // them: "12abc" does not give 12.
    const struct {
        const char* text;
        std::optional<float> stored;
    } table[] = {
        {"abc", std::nullopt}, {"", std::nullopt},   {"1,5", std::nullopt}, {"12abc", std::nullopt},
        {"1e3", 1000.f}, {" 2.5 ", 2.5f},      {"-.5", -0.5f},        {"7", 7.f},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        // Each row needs a fresh slot: a refused text is expected to leave the sample's Maximum of
        // 12.25, which an earlier accepted row would have overwritten.
        AlarmConfig slot = sampleSlot();
        AlarmPanelValues v = LoadAlarmSlot(slot, spec);
        v.numbers[int(AlarmNumber::Maximum)] = QString::fromLatin1(row.text);
        StoreAlarmSlot(v, slot, spec);
        EXPECT_EQ(slot.Maximum, row.stored.value_or(12.25f));
        EXPECT_EQ(AlarmNumberField(QString::fromLatin1(row.text)).refused(), !row.stored.has_value());
    }
}

// A condition outside the list shows no row and stays as it was; no option
// selected leaves the notification flags.
TEST(AlarmPanelRules, ValuesOutsideTheListsAreKept)
{
    const AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Digital, 4);
    // The limits on both sides: 17 is one past row 16, which is accepted below, and -1 is one
    // before row 0.
    for (int16_t condition : {17, -1, 300}) {
        AlarmConfig slot = sampleSlot();
        slot.Condition = condition;
        AlarmPanelValues v = LoadAlarmSlot(slot, spec);
        EXPECT_FALSE(v.conditionRow.has_value());
        StoreAlarmSlot(v, slot, spec);
        EXPECT_EQ(slot.Condition, condition);
    }
    AlarmConfig slot = sampleSlot();
    AlarmPanelValues v = LoadAlarmSlot(slot, spec);
    // Notification is cleared and the condition set in the same store, which shows that a missing
    // choice skips its own flags only. Row 16 is captioned F15, so the number in that caption is
    // one less than the row.
    v.notify.reset();
    v.conditionRow = 16;
    StoreAlarmSlot(v, slot, spec);
    EXPECT_TRUE(slot.NotifySms && slot.NotifyGprs);
    EXPECT_EQ(slot.Condition, 16);
    EXPECT_EQ(ConditionItems().size(), ConditionRows);
    EXPECT_EQ(ConditionItems()[16], "F15");
}

TEST(AlarmPanelRules, WeekdaysAndEnabling)
{
    // Only bits 0 to 6 have a box, so 255 comes back as 127 and 128 as 0. Clearing box 6 takes
    // away 64, leaving 63.
    EXPECT_EQ(WeekdayMask(WeekdayBoxes(255)), 127);
    EXPECT_EQ(WeekdayMask(WeekdayBoxes(128)), 0);
    std::array<bool, 7> all = WeekdayBoxes(127);
    all[6] = false;   // Sunday
    EXPECT_EQ(WeekdayMask(all), 63);

    // The alarm controls follow the first argument; the time window needs the first true and the
    // second false.
    EXPECT_EQ(EnablingOf(false, false).timeWindow, false);
    EXPECT_EQ(EnablingOf(false, false).alarmControls, false);
    EXPECT_EQ(EnablingOf(true, true).timeWindow, false);
    EXPECT_EQ(EnablingOf(true, true).alarmControls, true);
    EXPECT_EQ(EnablingOf(true, false).timeWindow, true);
}

// Thresholds pass through the page's conversion; persistence never does, and
// a threshold the conversion refuses keeps its field.
TEST(AlarmPanelRules, ThresholdConversion)
{
    AlarmPanelSpec spec = AlarmPanelSpec::For(AlarmFlavour::Analog, 4);
    float ratio = 0.5f;
    // Both conversions hold ratio by reference, so changing the variable later changes the spec's
    // behaviour without rebuilding it. The variable must outlive each use of the spec.
    spec.thresholds.toShown = [&ratio](float stored) { return stored * ratio; };
    spec.thresholds.toStored = [&ratio](float shown) -> std::optional<float> {
        if (ratio == 0)
            return std::nullopt;
        return shown / ratio;
    };
    AlarmConfig slot;
    slot.Minimum = 10;
    slot.Persistence = 10;
    AlarmPanelValues v = LoadAlarmSlot(slot, spec);
    // Worked through: 10 * 0.5 shows 5, and the 8 typed next is stored as 8 / 0.5 = 16, while
    // persistence shows its stored 10.
    EXPECT_EQ(v.numbers[int(AlarmNumber::Minimum)], "5");
    EXPECT_EQ(v.numbers[int(AlarmNumber::Persistence)], "10");
    v.numbers[int(AlarmNumber::Minimum)] = QStringLiteral("8");
    StoreAlarmSlot(v, slot, spec);
    EXPECT_EQ(slot.Minimum, 16.f);
    EXPECT_EQ(slot.Persistence, 10.f);
    // From here toStored returns no value, so the typed 3 has to leave the 16 of the previous
    // store in place.
    ratio = 0;
    v.numbers[int(AlarmNumber::Minimum)] = QStringLiteral("3");
    StoreAlarmSlot(v, slot, spec);
    EXPECT_EQ(slot.Minimum, 16.f);
}

// A box left as it was shown keeps its field exactly, although its text is
// rounded to 7 digits or converted; a changed box is stored.
TEST(AlarmPanelRules, UntouchedBoxesKeepTheirFieldsExactly)
{
    AlarmPanelSpec plain = AlarmPanelSpec::For(AlarmFlavour::Analog, 4);
    AlarmPanelSpec converted = plain;
    // 0.3 has no exact binary form, so multiplying by it and dividing again need not give the same
    // float. An untouched box must therefore not be stored through its text.
    converted.thresholds.toShown = [](float stored) { return stored * 0.3f; };
    converted.thresholds.toStored = [](float shown) -> std::optional<float> { return shown / 0.3f; };
    for (const AlarmPanelSpec* spec : {&plain, &converted}) {
        AlarmConfig slot;
        slot.Minimum = 7;
        slot.Maximum = 0.100000001f;   // more digits than a box shows
        // At 7 digits this reads 123456.8, which parses to a different float, so writing the text
        // back would alter the field.
        slot.Persistence = 123456.789f;
        const AlarmConfig before = slot;
        AlarmPanelValues v = LoadAlarmSlot(slot, *spec);
        StoreAlarmSlot(v, slot, *spec);
        // Compares the whole slot, so a change to a field without a box would be caught too.
        EXPECT_TRUE(slot == before);
        v.numbers[int(AlarmNumber::Persistence)] = QStringLiteral("2");
        StoreAlarmSlot(v, slot, *spec);
        EXPECT_EQ(slot.Persistence, 2.0f);
        EXPECT_EQ(slot.Minimum, 7.0f);
    }
}
