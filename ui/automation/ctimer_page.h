/*
 * Declares the cyclic page: per-row widgets plus the overrides through which TimerPage builds,
 * captions, loads, stores and enables them. In the overrides r is the row on the page and n the
 * timer's index in the store.
 */
#pragma once

#include "automation/timer_page.h"

class QComboBox;
class QLineEdit;

// Cyclic timers: every Period seconds, inside a daily window on the ticked
// weekdays unless "Siempre", optionally only while an equation flag holds.
class CTimerPage : public TimerPage {
    Q_OBJECT
public:
    explicit CTimerPage(ApplicationShell& shell, QWidget* parent = nullptr);

    struct CyclicRow {
        QGroupBox* FramePeriodo = nullptr;
        QLineEdit* Period = nullptr;
        QLabel* LabelSeg = nullptr;
        QCheckBox* HorarioHabil = nullptr;
        QLabel* Label5 = nullptr;
        QLabel* Label6 = nullptr;
        QTimeEdit* HoraInicio = nullptr;
        QTimeEdit* HoraFinal = nullptr;
        WeekdayRow Days{};
        QLabel* LabelFlag = nullptr;
        QComboBox* FlagCombo = nullptr;
        QLabel* LabelTrue = nullptr;
    };
    // Indexed by r, side by side with the base class's rows.
    std::array<CyclicRow, TimerRowsPerPage> cyclic;

protected:
    void buildRow(int r, QGridLayout* grid) override;
    void rowTexts(int r) override;
    void loadRow(int r, int n) override;
    void storeRow(int r, int n) override;
    void enableRow(int r, bool enabled) override;
    // Returned by reference because TimerPage::StoreData assigns through it.
    bool& enabledOf(int n) override { return store().CyclicTimers[n].Enabled; }
    ActionList& actionsOf(int n) override { return store().CyclicTimers[n].Actions; }
};
