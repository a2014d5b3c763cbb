#pragma once

#include "automation/timer_page.h"

// Monthly timers: at the run time on each ticked day of the month, the
// last day of the month being a box of its own.
class MTimerPage : public TimerPage {
    Q_OBJECT
public:
    explicit MTimerPage(ApplicationShell& shell, QWidget* parent = nullptr);

    struct MonthlyRow {
        QLabel* Label5 = nullptr;
        QTimeEdit* HoraInicio = nullptr;
        std::array<QCheckBox*, 32> Days{};   // Check1 .. Check31, Check32 the last day
    };
    std::array<MonthlyRow, TimerRowsPerPage> monthly;

protected:
    void buildRow(int r, QGridLayout* grid) override;
    void rowTexts(int r) override;
    void loadRow(int r, int n) override;
    void storeRow(int r, int n) override;
    void enableRow(int r, bool enabled) override;
    bool& enabledOf(int n) override { return store().MonthlyTimers[n].Enabled; }
    ActionList& actionsOf(int n) override { return store().MonthlyTimers[n].Actions; }
};
