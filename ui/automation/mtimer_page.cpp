/*
 * Fills each row of the monthly page with a run time and 32 day boxes, and moves their values
 * between widgets and store. Box index k stands for day k + 1, and index 31 for the last day of
 * the month; layout, loading and storing all rely on that one order. TimerPage decides when the
 * overrides run, passing the visible row r and, for data, the timer index n.
 */
#include "automation/mtimer_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

namespace {
constexpr int DaysPerLine = 11;
}

MTimerPage::MTimerPage(ApplicationShell& shell, QWidget* parent) : TimerPage(TimerKind::Monthly, shell, parent)
{
    buildRows();
}

void MTimerPage::buildRow(int r, QGridLayout* grid)
{
    Row& row = rows[r];
    MonthlyRow& m = monthly[r];
    m.Label5 = new QLabel(row.FrameTimer);
    m.HoraInicio = NewTimePicker(row.FrameTimer);
    // The run time and the last day of the month, with its longer caption,
    // on the first line; days 1..11, 12..22 and 23..31 on three lines below.
    auto* days = new QGridLayout(row.FrameHorario);
    days->setContentsMargins(4, 0, 4, 0);
    days->setHorizontalSpacing(0);
    days->setVerticalSpacing(0);
    for (int k = 0; k < 32; ++k) {
        m.Days[k] = new QCheckBox(k < 31 ? QString::number(k + 1) : QStringLiteral("Ultimo del mes"),
                                  row.FrameHorario);
        m.Days[k]->setObjectName(QStringLiteral("Check") + QString::number(k + 1));
        if (k < 31)
            days->addWidget(m.Days[k], 1 + k / DaysPerLine, k % DaysPerLine);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(m.Label5);
    top->addWidget(m.HoraInicio);
    top->addSpacing(12);
    top->addWidget(m.Days[31]);
    top->addStretch(1);
    // Joining this layout to the frame's own makes Qt move the label and the time picker, created
    // under FrameTimer, into FrameHorario.
    days->addLayout(top, 0, 0, 1, DaysPerLine);

    // The enabling box and the actions at the right of the schedule; the
    // page's four rows take the height of the smallest window.
    grid->setContentsMargins(2, 0, 2, 0);
    grid->addWidget(row.FrameHorario, 0, 0, 3, 1);
    grid->addWidget(row.TimerHabil, 0, 1);
    grid->addWidget(row.FrameAcciones, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
}

void MTimerPage::rowTexts(int r)
{
    rows[r].FrameHorario->setTitle(caption(QStringLiteral("Dias / Hora de ejecucion")));
    monthly[r].Label5->setText(caption(QStringLiteral("Ejecutar a las:")));
}

void MTimerPage::loadRow(int r, int n)
{
    const MonthlyTimerConfig& t = store().MonthlyTimers[n];
    ShowTime(monthly[r].HoraInicio, t.RunTime);
    const std::array<bool, 32> ticked = DayOfMonthBoxes(t.DaysOfMonth);
    for (int k = 0; k < 32; ++k)
        monthly[r].Days[k]->setChecked(ticked[k]);
}

void MTimerPage::storeRow(int r, int n)
{
    MonthlyTimerConfig& t = store().MonthlyTimers[n];
    t.RunTime = PickerTime(monthly[r].HoraInicio);
    std::array<bool, 32> ticked{};
    for (int k = 0; k < 32; ++k)
        ticked[k] = monthly[r].Days[k]->isChecked();
    // The old value goes in with the ticks, so the conversion can take it into account.
    t.DaysOfMonth = DaysOfMonthToStore(t.DaysOfMonth, ticked);
}

void MTimerPage::enableRow(int r, bool enabled)
{
    monthly[r].HoraInicio->setEnabled(enabled);
    for (QCheckBox* day : monthly[r].Days)
        day->setEnabled(enabled);
}
