/*
 * Declares the long-timer page, which gives TimerPage one day-count box per row and access to the
 * stored timers behind the rows.
 */
#pragma once

#include "automation/timer_page.h"

class QLineEdit;

// Long timers: every so many days.
class LTimerPage : public TimerPage {
    Q_OBJECT
public:
    explicit LTimerPage(ApplicationShell& shell, QWidget* parent = nullptr);

    struct LongRow {
        QLabel* LabelCada = nullptr;
        QLineEdit* Period = nullptr;
        QLabel* LabelDias = nullptr;
    };
    std::array<LongRow, TimerRowsPerPage> longRows;

protected:
    void buildRow(int r, QGridLayout* grid) override;
    void rowTexts(int r) override;
    void loadRow(int r, int n) override;
    void storeRow(int r, int n) override;
    void enableRow(int r, bool enabled) override;
    // A reference, so the base class can both read and set the flag.
    bool& enabledOf(int n) override { return store().LongTimers[n].Enabled; }
    ActionList& actionsOf(int n) override { return store().LongTimers[n].Actions; }
};
