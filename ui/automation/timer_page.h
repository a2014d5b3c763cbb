#pragma once

#include "automation/timer_rows.h"
#include "shell/config_page.h"
#include "shell/store.h"

#include <array>

class ApplicationShell;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTime;
class QTimeEdit;

// The page of one kind of timer: four rows, one per timer base .. base + 3
// (base 0, 4, 8 or 12, as the tree node says). Every row has its frame, the
// enable box, the schedule frame of its kind and the button that edits the
// timer's action list; the kinds add their schedule controls. A row's
// controls other than the enable box follow it.
class TimerPage : public ConfigPage {
    Q_OBJECT
public:
    TimerPage(TimerKind kind, ApplicationShell& shell, QWidget* parent = nullptr);

    void LoadText() override;
    // At start-up the captions are written again with the data.
    void Form_Load() override { LoadText(); LoadData(); }
    // Stores the four timers shown, then shows base newIndex (0, 4, 8, 12).
    void ChangeIndex(int16_t newIndex) override;
    void LoadData() override;
    void StoreData() override;

    TimerKind kind() const { return m_kind; }
    int16_t pageBase() const { return m_base; }

    // The action list of the row's timer through the action-list editor,
    // written into the store at once (OK) or left as it was (Cancel).
    void BotonEditar_Click(int row);

    struct Row {
        QGroupBox* FrameTimer = nullptr;
        QCheckBox* TimerHabil = nullptr;
        QGroupBox* FrameAcciones = nullptr;
        QPushButton* BotonEditar = nullptr;
        QGroupBox* FrameHorario = nullptr;
    };
    std::array<Row, TimerRowsPerPage> rows;
    QLabel* Titulo = nullptr;
    QPushButton* Help = nullptr;

protected:
    // Builds the four rows; the kinds call it at the end of their
    // constructor, since it asks them for their controls.
    void buildRows();

    // The kind's controls of row r, placed in the row's grid with the shared
    // ones (TimerHabil, FrameHorario, FrameAcciones).
    virtual void buildRow(int r, QGridLayout* grid) = 0;
    // The kind's captions of row r (the shared ones are set already).
    virtual void rowTexts(int r) = 0;
    // Record of timer n to row r and back; Enabled and Actions are shared.
    virtual void loadRow(int r, int n) = 0;
    virtual void storeRow(int r, int n) = 0;
    // The kind's controls of row r follow the enable box (checked: enabled).
    virtual void enableRow(int r, bool enabled) = 0;
    virtual bool& enabledOf(int n) = 0;
    virtual ActionList& actionsOf(int n) = 0;

    ConfigStore& store();
    QString caption(const QString& spanish) const;
    TranslateFn translator() const;
    void applyEnabling(int r);

    ApplicationShell& m_shell;

private:
    TimerKind m_kind;
    int16_t m_base = 0;
};

// Helpers for the kinds' controls.
QTimeEdit* NewTimePicker(QWidget* parent);
TimeOfDay PickerTime(const QTimeEdit* picker);
void ShowTime(QTimeEdit* picker, TimeOfDay time);

// Shows a stored number in a box that takes `typedLength` typed characters:
// a longer text from the store (a blank and four digits, a float in full
// digits) is shown whole, never cut to a different number.
void ShowNumberText(QLineEdit* box, const QString& text, int typedLength);

// The seven weekday boxes of a row, Monday first.
using WeekdayRow = std::array<QCheckBox*, 7>;
WeekdayRow NewWeekdayBoxes(QWidget* parent);
void ShowWeekdays(const WeekdayRow& boxes, uint8_t mask);
// The mask to store over `stored` (WeekdaysToStore).
uint8_t ReadWeekdays(const WeekdayRow& boxes, uint8_t stored);

// Creates the page of that kind, puts it into the main window and registers
// it for the tree nodes of its kind (ChangeIndex 0, 4, 8, 12).
TimerPage* InstallTimerPage(TimerKind kind, ApplicationShell& shell);
