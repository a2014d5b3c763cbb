/*
 * The weekly kind of timer page, which supplies the base class with its own controls and with
 * access to the store's WeeklyTimers.
 */
#pragma once

#include "automation/timer_page.h"

// Weekly timers: once a day at the run time on each ticked weekday.
class WTimerPage : public TimerPage {
    Q_OBJECT
public:
    explicit WTimerPage(ApplicationShell& shell, QWidget* parent = nullptr);

    struct WeeklyRow {
        QLabel* Label5 = nullptr;
        QTimeEdit* HoraInicio = nullptr;
        WeekdayRow Days{};
    };
    // Indexed by page row like rows in the base class; the pointers are null until buildRow has
    // run for that row.
    std::array<WeeklyRow, TimerRowsPerPage> weekly;

protected:
    void buildRow(int r, QGridLayout* grid) override;
    void rowTexts(int r) override;
    void loadRow(int r, int n) override;
    void storeRow(int r, int n) override;
    void enableRow(int r, bool enabled) override;
    // A reference into the store's record, so that a caller can write the flag as well as read it.
    bool& enabledOf(int n) override { return store().WeeklyTimers[n].Enabled; }
    ActionList& actionsOf(int n) override { return store().WeeklyTimers[n].Actions; }
};
