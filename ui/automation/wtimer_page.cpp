/*
 * Builds and fills the four schedule frames of the weekly timer page: a run time and seven day
 * boxes per row. The base class drives it through the virtual methods, and the row index r picks
 * the controls in weekly while n picks the record in the store's WeeklyTimers.
 */
#include "automation/wtimer_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

WTimerPage::WTimerPage(ApplicationShell& shell, QWidget* parent) : TimerPage(TimerKind::Weekly, shell, parent)
{
    // Called here and not in the base constructor, because virtual calls made there would not
    // reach this class and weekly would not exist yet.
    buildRows();
}

void WTimerPage::buildRow(int r, QGridLayout* grid)
{
    Row& row = rows[r];
    WeeklyRow& w = weekly[r];
    w.Label5 = new QLabel(row.FrameHorario);
    w.HoraInicio = NewTimePicker(row.FrameHorario);
    w.Days = NewWeekdayBoxes(row.FrameHorario);
    auto* schedule = new QGridLayout(row.FrameHorario);
    schedule->setContentsMargins(6, 2, 6, 4);
    schedule->setVerticalSpacing(2);
    auto* time = new QHBoxLayout;
    time->addWidget(w.Label5);
    time->addWidget(w.HoraInicio);
    time->addStretch(1);
    // The time line spans all seven columns, so that its width does not stretch the Monday column
    // of the day boxes below.
    schedule->addLayout(time, 0, 0, 1, 7);
    for (int d = 0; d < 7; ++d)
        schedule->addWidget(w.Days[d], 1, d);

    // The enabling box above the schedule, so that the days have the
    // row's width beside the actions.
    grid->addWidget(row.TimerHabil, 0, 0);
    grid->addWidget(row.FrameHorario, 1, 0);
    // Spans both grid rows, beside the enable box and the schedule.
    grid->addWidget(row.FrameAcciones, 0, 1, 2, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
}

void WTimerPage::rowTexts(int r)
{
    rows[r].FrameHorario->setTitle(caption(QStringLiteral("Hora de ejecucion")));
    weekly[r].Label5->setText(caption(QStringLiteral("Ejecutar a las:")));
    for (int d = 0; d < 7; ++d)
        weekly[r].Days[d]->setText(caption(WeekdayCaption(d)));
}

void WTimerPage::loadRow(int r, int n)
{
    const WeeklyTimerConfig& t = store().WeeklyTimers[n];
    ShowTime(weekly[r].HoraInicio, t.RunTime);
    ShowWeekdays(weekly[r].Days, t.Weekdays);
}

void WTimerPage::storeRow(int r, int n)
{
    WeeklyTimerConfig& t = store().WeeklyTimers[n];
    t.RunTime = PickerTime(weekly[r].HoraInicio);
    // The mask already stored is passed in too, so it must still hold the old value when the boxes
    // are read.
    t.Weekdays = ReadWeekdays(weekly[r].Days, t.Weekdays);
}

void WTimerPage::enableRow(int r, bool enabled)
{
    weekly[r].HoraInicio->setEnabled(enabled);
    for (QCheckBox* day : weekly[r].Days)
        day->setEnabled(enabled);
}
