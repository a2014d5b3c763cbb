/*
 * Checks the four kinds of timer page against the store: what a row shows, what it writes back and
 * which controls it enables. A page shows four consecutive timers, so row r stands for timer
 * pageBase() + r. Opening a page through the tree loads it and leaving it stores it; tests that
 * change the store under an open page must call LoadData themselves, or the controls would still
 * hold the old values. Values the controls cannot express have to survive a load and a store
 * unchanged.
 */
#include "automation/action_editor.h"
#include "automation/automation_pages.h"
#include "automation/ctimer_page.h"
#include "automation/ltimer_page.h"
#include "automation/mtimer_page.h"
#include "automation/wtimer_page.h"

#include "shell/application_shell.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Empties the box and then sends one key press per character, so the box reacts as it does to a
// user; setText would skip the key handling. An empty text just leaves the box empty. The box must
// be enabled, because a disabled widget drops key events.
void Type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    box->del();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// Every test gets a started program with the pages installed, and reaches a page through click()
// or the typed accessors below.
class TimerPagesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik RX5"));
        pages = InstallAutomationPages(app);
        app.start({});
        app.window().show();
    }

    // A click on the tree node with this key.
    void click(const char* key) { app.pages().apply(NavDispatch(QString::fromLatin1(key), model)); }

    // The casts are unchecked and rely on the order in pages.timers: cyclic, weekly, monthly,
    // long. Another order would make them undefined behaviour.
    CTimerPage* cyclic() { return static_cast<CTimerPage*>(pages.timers[0]); }
    WTimerPage* weekly() { return static_cast<WTimerPage*>(pages.timers[1]); }
    MTimerPage* monthly() { return static_cast<MTimerPage*>(pages.timers[2]); }
    LTimerPage* longPage() { return static_cast<LTimerPage*>(pages.timers[3]); }
    ConfigStore& store() { return app.store(); }

    AutomationPages pages;
};

} // namespace

// Each kind's row 1 on the page of timers 4..7 shows timer 5 and stores its
// edits back into timer 5 only.
TEST_F(TimerPagesTest, RowsShowAndStoreTheirOwnTimer)
{
    // The steps run in the order fill, open, shown, edit, store, stored. The fill comes before the
    // page is opened, since opening is what loads the row.
    struct Case {
        const char* key;
        std::function<TimerPage*()> page;
        std::function<void()> fill;              // timer 5 in the store
        std::function<void(TimerPage*)> shown;   // row 1 shows it
        std::function<void(TimerPage*)> edit;    // the user changes row 1
        std::function<void()> stored;            // what timer 5 holds then
    };
    const Case cases[] = {
        {"CTimer4_7", [&] { return cyclic(); },
         [&] {
             CyclicTimerConfig& t = store().CyclicTimers[5];
             // Weekday mask 31 is 1 + 2 + 4 + 8 + 16, so days 0 to 4 are ticked and day 5 is not.
             // Condition 4 appears as F3, one less than its value.
             t = {true, 60, false, TimeOfDay::fromHms(8, 0, 0), TimeOfDay::fromHms(18, 30, 0), 31, 4, {}};
         },
         [&](TimerPage*) {
             const auto& c = cyclic()->cyclic[1];
             // A loaded number is shown with a leading space, whereas typed text has none; both
             // forms must convert.
             EXPECT_EQ(c.Period->text(), " 60");
             EXPECT_FALSE(c.HorarioHabil->isChecked());
             EXPECT_EQ(c.HoraFinal->time(), QTime(18, 30, 0));
             EXPECT_TRUE(c.Days[4]->isChecked());
             EXPECT_FALSE(c.Days[5]->isChecked());
             EXPECT_EQ(c.FlagCombo->currentText(), "F3");
         },
         [&](TimerPage*) {
             auto& c = cyclic()->cyclic[1];
             Type(c.Period, QStringLiteral("90"));
             c.Days[6]->setChecked(true);
             c.FlagCombo->setCurrentIndex(1);
             c.HoraInicio->setTime(QTime(7, 15, 0));
         },
         [&] {
             const CyclicTimerConfig& t = store().CyclicTimers[5];
             EXPECT_EQ(t.Period, 90.0f);
             // Ticking day 6 adds bit 64 to the 31 already there; day 5, worth 32, stays out.
             EXPECT_EQ(t.Weekdays, 31 + 64);
             EXPECT_EQ(t.Condition, 1);
             EXPECT_EQ(t.StartTime, TimeOfDay::fromHms(7, 15, 0));
         }},
        {"WTimer4_7", [&] { return weekly(); },
         [&] { store().WeeklyTimers[5] = {true, TimeOfDay::fromHms(9, 5, 0), 127, {}}; },
         [&](TimerPage*) {
             EXPECT_EQ(weekly()->weekly[1].HoraInicio->time(), QTime(9, 5, 0));
             EXPECT_TRUE(weekly()->weekly[1].Days[6]->isChecked());
         },
         [&](TimerPage*) {
             // 127 has all seven days; taking away 32 and 64 leaves 31.
             weekly()->weekly[1].Days[5]->setChecked(false);
             weekly()->weekly[1].Days[6]->setChecked(false);
         },
         [&] { EXPECT_EQ(store().WeeklyTimers[5].Weekdays, 31); }},
        {"MTimer4_7", [&] { return monthly(); },
         [&] { store().MonthlyTimers[5] = {true, TimeOfDay::fromHms(23, 0, 0), 3, {}}; },
         [&](TimerPage*) {
             const auto& m = monthly()->monthly[1];
             EXPECT_TRUE(m.Days[0]->isChecked());
             EXPECT_TRUE(m.Days[1]->isChecked());
             EXPECT_FALSE(m.Days[2]->isChecked());
             EXPECT_EQ(m.HoraInicio->time(), QTime(23, 0, 0));
         },
         [&](TimerPage*) {
             auto& m = monthly()->monthly[1];
             // The mask starts as 3, days 0 and 1. Clearing bit 1 leaves 1, bit 14 adds 16384 and
             // bit 31 adds 2147483648. The sum needs a double: a float would lose the lowest bit,
             // and a signed 32-bit integer could not hold bit 31.
             m.Days[1]->setChecked(false);
             m.Days[14]->setChecked(true);
             m.Days[31]->setChecked(true);
         },
         [&] { EXPECT_EQ(store().MonthlyTimers[5].DaysOfMonth, 16385.0 + 2147483648.0); }},
        {"LTimer4_7", [&] { return longPage(); }, [&] { store().LongTimers[5] = {true, 30, {}}; },
         [&](TimerPage*) { EXPECT_EQ(longPage()->longRows[1].Period->text(), " 30"); },
         [&](TimerPage*) { Type(longPage()->longRows[1].Period, QStringLiteral("45")); },
         [&] { EXPECT_EQ(store().LongTimers[5].PeriodDays, 45); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.fill();
        click(c.key);
        TimerPage* page = c.page();
        // Stops the test on a wrong base, as row 1 would then stand for some timer other than 4 +
        // 1 = 5.
        ASSERT_EQ(page->pageBase(), 4);
        EXPECT_EQ(page->rows[1].FrameTimer->title(), "Temporizador  5");
        EXPECT_TRUE(page->rows[1].TimerHabil->isChecked());
        c.shown(page);

        // The copy is taken after loading and before editing, so a difference in a neighbouring
        // timer can come only from the edit or the store.
        const auto before = std::make_unique<ConfigStore>(store());
        c.edit(page);
        page->rows[1].TimerHabil->setChecked(true);
        page->StoreData();
        c.stored();
        // The other timers of the page are what they were.
        EXPECT_TRUE(store().CyclicTimers[4] == before->CyclicTimers[4]);
        EXPECT_TRUE(store().LongTimers[6] == before->LongTimers[6]);
    }
}

TEST_F(TimerPagesTest, ChangingPagesStoresFirstAndRenumbers)
{
    click("CTimer0_3");
    // The row is switched on before typing because the period box of a disabled timer is disabled
    // and would ignore the keys.
    cyclic()->rows[2].TimerHabil->setChecked(true);
    Type(cyclic()->cyclic[2].Period, QStringLiteral("120"));
    // The page must store under its old base before taking the new one. In the wrong order row 2
    // would write 120 into timer 12 + 2 = 14 instead of timer 2.
    click("CTimer12_15");
    EXPECT_EQ(store().CyclicTimers[2].Period, 120.0f);
    EXPECT_EQ(cyclic()->Titulo->text(), "Configuracion temporizadores ciclicos  12 a 15");
    EXPECT_EQ(cyclic()->rows[3].FrameTimer->title(), "Temporizador  15");
    click("CTimer0_3");
    EXPECT_EQ(cyclic()->cyclic[2].Period->text(), " 120");
}

// A period box that holds no period is red and leaves the timer's period as
// it was; a fractional cyclic period is red but stored as typed.
TEST_F(TimerPagesTest, InvalidPeriodsArePaintedAndNotStored)
{
    // Both pages are opened once so that each stands on timers 0 to 3. The cyclic page is then no
    // longer the one shown, but its controls can still be loaded, typed into and stored.
    click("CTimer0_3");
    click("LTimer0_3");
    store().CyclicTimers[0] = {true, 60, true, {}, {}, 127, 0, {}};
    store().LongTimers[0] = {true, 30, {}};
    cyclic()->LoadData();
    longPage()->LoadData();
    QLineEdit* seconds = cyclic()->cyclic[0].Period;
    QLineEdit* days = longPage()->longRows[0].Period;
    // The same text has two outcomes: a cyclic period is a float and takes 1.5, while a long timer
    // counts whole days and keeps its 30. Red therefore does not by itself mean that a value is
    // not stored.
    Type(seconds, QStringLiteral("1.5"));
    Type(days, QStringLiteral("1.5"));
    EXPECT_TRUE(IsPaintedRed(seconds));
    EXPECT_TRUE(IsPaintedRed(days));
    cyclic()->StoreData();
    longPage()->StoreData();
    EXPECT_EQ(store().CyclicTimers[0].Period, 1.5f);
    EXPECT_EQ(store().LongTimers[0].PeriodDays, 30);
    // Puts back a known value after the stored 1.5, so that the loop can tell a kept period from a
    // written one.
    store().CyclicTimers[0].Period = 60;
    // A negative number, a decimal comma, an empty box and trailing letters. None counts as a
    // period, so each store leaves 60 and 30 in place.
    for (const char* text : {"-5", "1,5", "", "12abc"}) {
        SCOPED_TRACE(text);
        Type(seconds, QString::fromLatin1(text));
        Type(days, QString::fromLatin1(text));
        EXPECT_TRUE(IsPaintedRed(seconds));
        EXPECT_TRUE(IsPaintedRed(days));
        cyclic()->StoreData();
        longPage()->StoreData();
        EXPECT_EQ(store().CyclicTimers[0].Period, 60.0f);
        EXPECT_EQ(store().LongTimers[0].PeriodDays, 30);
    }
    // Typed, they are named by their timer's kind and number.
    EXPECT_EQ(cyclic()->InvalidFieldNames(), QStringList{"Temporizador ciclico 0: Periodo"});
    EXPECT_EQ(longPage()->InvalidFieldNames(), QStringList{"Temporizador largo 0: Periodo"});
    // A valid text clears the red at once, before anything is stored.
    Type(seconds, QStringLiteral("15"));
    Type(days, QStringLiteral("2"));
    EXPECT_FALSE(IsPaintedRed(seconds));
    EXPECT_FALSE(IsPaintedRed(days));
    cyclic()->StoreData();
    longPage()->StoreData();
    EXPECT_EQ(store().CyclicTimers[0].Period, 15.0f);
    EXPECT_EQ(store().LongTimers[0].PeriodDays, 2);
    // A negative period from a file is shown red and kept.
    store().CyclicTimers[1].Period = -5;
    // The typed -5 above could not replace 60, but one already in the store must not be lost or
    // corrected by loading and storing its page.
    cyclic()->LoadData();
    EXPECT_TRUE(IsPaintedRed(cyclic()->cyclic[1].Period));
    cyclic()->StoreData();
    EXPECT_EQ(store().CyclicTimers[1].Period, -5.0f);
}

TEST_F(TimerPagesTest, RowControlsFollowTheEnableAndAlwaysBoxes)
{
    click("CTimer0_3");
    // Timer 0 is enabled with the "Siempre" flag set, timer 1 is disabled with it clear. Between
    // them they separate the two conditions that open the time window.
    store().CyclicTimers[0] = {true, 10, true, {}, {}, 127, 0, {}};
    store().CyclicTimers[1] = {false, 10, false, {}, {}, 127, 0, {}};
    cyclic()->LoadData();
    const auto& on = cyclic()->cyclic[0];
    EXPECT_TRUE(on.Period->isEnabled());
    EXPECT_TRUE(cyclic()->rows[0].BotonEditar->isEnabled());
    EXPECT_FALSE(on.HoraInicio->isEnabled()) << "Siempre: no window";
    EXPECT_FALSE(on.Days[0]->isEnabled());
    // Clearing the box opens the window at once, with no reload, because the row itself is
    // enabled.
    on.HorarioHabil->setChecked(false);
    EXPECT_TRUE(on.HoraInicio->isEnabled());
    EXPECT_TRUE(on.Days[6]->isEnabled());

    const auto& off = cyclic()->cyclic[1];
    EXPECT_FALSE(off.Period->isEnabled());
    EXPECT_FALSE(off.HoraInicio->isEnabled());
    EXPECT_FALSE(off.FlagCombo->isEnabled());
    EXPECT_FALSE(cyclic()->rows[1].BotonEditar->isEnabled());
    // The enable box stays usable in a disabled row; otherwise the timer could not be switched on
    // again.
    EXPECT_TRUE(cyclic()->rows[1].TimerHabil->isEnabled());

    // Loading a disabled, windowed timer into the row of an enabled
    // "Siempre" one leaves its window disabled.
    store().CyclicTimers[0] = {false, 10, false, {}, {}, 127, 0, {}};
    // The load clears both boxes of the row. Clearing "Siempre" alone would open the window, as
    // seen above, so the enable state has to be taken into account too, whichever box changes
    // first. The reference to the row's controls stays usable across the load.
    cyclic()->LoadData();
    EXPECT_FALSE(on.HoraInicio->isEnabled());

    click("MTimer0_3");
    EXPECT_FALSE(monthly()->monthly[2].Days[31]->isEnabled());
    // Ticking one row opens that row's days and leaves the next row closed.
    monthly()->rows[2].TimerHabil->setChecked(true);
    EXPECT_TRUE(monthly()->monthly[2].Days[31]->isEnabled());
    EXPECT_FALSE(monthly()->monthly[3].Days[0]->isEnabled());
}

TEST_F(TimerPagesTest, ConditionOutsideTheListIsShownAsNoneAndKept)
{
    click("CTimer0_3");
    // Condition 16 still has a row, F15, but 20 has none. With no row chosen the combo index is
    // -1, and storing must not turn that into a condition.
    store().CyclicTimers[0].Condition = 20;
    store().CyclicTimers[1].Condition = 16;
    cyclic()->LoadData();
    EXPECT_EQ(cyclic()->cyclic[0].FlagCombo->currentIndex(), -1);
    EXPECT_EQ(cyclic()->cyclic[1].FlagCombo->currentText(), "F15");
    cyclic()->StoreData();
    EXPECT_EQ(store().CyclicTimers[0].Condition, 20);
    // Once a row is picked the odd value is given up: row 0 stores 0.
    cyclic()->cyclic[0].FlagCombo->setCurrentIndex(0);
    cyclic()->StoreData();
    EXPECT_EQ(store().CyclicTimers[0].Condition, 0);
}

// The edit button edits the row's own list through the action-list editor
// and writes it into the store at once; Cancel leaves it as it was.
TEST_F(TimerPagesTest, EditButtonEditsTheRowsActionList)
{
    click("WTimer8_11");
    // The timer must be enabled and the page reloaded, because click() on a disabled button does
    // nothing and the editor would never open.
    store().WeeklyTimers[10].Enabled = true;
    // Row 2 of this page is timer 8 + 2 = 10. The zero between 3 and 5 is not listed, so the
    // editor shows two rows, and 99 in the ninth place must come through.
    store().WeeklyTimers[10].Actions = {3, 0, 5, 0, 0, 0, 0, 0, 99};
    store().WeeklyTimers[9].Actions = {};
    weekly()->LoadData();
    QStringList shown;
    ActionEditorDialog::runner() = [&](ActionEditorDialog& editor) {
        for (int i = 0; i < editor.DeviceList->count(); ++i)
            shown << editor.DeviceList->item(i)->text();
        // Removing the first row takes out 3, so 5 moves to the front of the stored list.
        editor.DeviceList->setCurrentRow(0);
        editor.DelButton_Click();
        editor.OKButton_Click();
        return int(QDialog::Accepted);
    };
    weekly()->rows[2].BotonEditar->click();
    EXPECT_EQ(shown.size(), 2);
    const ActionList expected = {5, 0, 0, 0, 0, 0, 0, 0, 99};
    EXPECT_EQ(store().WeeklyTimers[10].Actions, expected);
    EXPECT_EQ(store().WeeklyTimers[9].Actions, ActionList{});

    // The row is deleted here too, but the rejected result must discard that change: the editor
    // may not write into the timer's list before it is accepted.
    ActionEditorDialog::runner() = [](ActionEditorDialog& editor) {
        editor.DeviceList->setCurrentRow(0);
        editor.DelButton_Click();
        return int(QDialog::Rejected);   // cancelled
    };
    weekly()->rows[2].BotonEditar->click();
    // This fixture does not reset the static runner itself, so the test does; otherwise the
    // function would remain set for later tests.
    ActionEditorDialog::runner() = nullptr;
    EXPECT_EQ(store().WeeklyTimers[10].Actions, expected);
}

// Opening each page of every kind and leaving it changes nothing, whatever
// odd values a file or a download put into the store: masks with bit 7 or
// a fraction, conditions outside the list, negative, fractional or long
// periods.
TEST_F(TimerPagesTest, AVisitNeverChangesTheTimers)
{
    click("CTimer0_3");
    for (int n = 0; n < 16; ++n) {
        // Every third timer gets -5, the others long fractional values such as 1000001.5 for timer
        // 1, which a six-digit text could not bring back. The weekday mask 128 + n has bit 7 set,
        // beyond the seven days, and timer 4 gets condition 20, which has no row.
        store().CyclicTimers[n] = {n % 2 == 0, n % 3 == 0 ? -5.0f : 1.5f + float(n) * 1e6f, n % 2 == 1,
                                   TimeOfDay::fromHms(n, 1, 2), TimeOfDay::fromHms(23, n, 59), uint8_t(128 + n),
                                   int16_t(n == 4 ? 20 : n), {int16_t(n)}};
        store().WeeklyTimers[n] = {n % 2 == 1, TimeOfDay::fromHms(n, 30, 0), uint8_t(255 - n), {}};
        // Neither 5.5 nor -7 is a set of days, and 1e12 + n has bits above 31. Rebuilding the mask
        // from the day boxes alone would change all of them.
        store().MonthlyTimers[n] = {true, TimeOfDay(), n == 0 ? 5.5 : n == 1 ? -7.0 : 1e12 + n, {}};
        // Odd timers get five-digit periods from 10000 to 10014, even ones zero or a negative
        // period.
        store().LongTimers[n] = {true, int16_t(n % 2 ? 9999 + n : -n), {}};
    }
    // The open page still shows the values from before the loop; without this reload, leaving it
    // could write them over the new ones.
    app.loadPages();   // as after a file was read
    const auto before = std::make_unique<ConfigStore>(store());
    // Each click leaves one page, which stores it, and loads the next, so the sixteen pages are
    // all visited.
    for (const char* kind : {"CTimer", "WTimer", "MTimer", "LTimer"})
        for (const char* range : {"0_3", "4_7", "8_11", "12_15"})
            click(QByteArray(kind).append(range).constData());
    // Leaves the last long page so that it is stored as well. Every page is then stored once more,
    // including those no longer shown.
    click("CTimer0_3");
    for (TimerPage* page : pages.timers)
        page->StoreData();
    EXPECT_TRUE(store().CyclicTimers == before->CyclicTimers);
    EXPECT_TRUE(store().WeeklyTimers == before->WeeklyTimers);
    EXPECT_TRUE(store().MonthlyTimers == before->MonthlyTimers);
    EXPECT_TRUE(store().LongTimers == before->LongTimers);
    // The long page was last opened on timers 12 to 15 and keeps that base after being left, so
    // row 1 is timer 13 with 9999 + 13 = 10012 days.
    EXPECT_EQ(longPage()->longRows[1].Period->text(), " 10012") << "timer 13, shown whole";
}
