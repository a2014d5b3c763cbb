#include "automation/mtimer_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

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
    // Days 1..16 on the first line, 17..31 on the second; the last day of
    // the month, with its longer caption, beside the run time.
    auto* days = new QGridLayout(row.FrameHorario);
    days->setContentsMargins(4, 0, 4, 2);
    days->setHorizontalSpacing(0);
    days->setVerticalSpacing(0);
    for (int k = 0; k < 32; ++k) {
        m.Days[k] = new QCheckBox(k < 31 ? QString::number(k + 1) : QStringLiteral("Ultimo del mes"),
                                  row.FrameHorario);
        m.Days[k]->setObjectName(QStringLiteral("Check") + QString::number(k + 1));
        if (k < 31)
            days->addWidget(m.Days[k], k / 16, k % 16);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(row.TimerHabil);
    top->addSpacing(12);
    top->addWidget(m.Label5);
    top->addWidget(m.HoraInicio);
    top->addSpacing(12);
    top->addWidget(m.Days[31]);
    top->addStretch(1);
    top->addWidget(row.FrameAcciones);
    grid->addLayout(top, 0, 0);
    grid->addWidget(row.FrameHorario, 1, 0);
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
    t.DaysOfMonth = DaysOfMonthToStore(t.DaysOfMonth, ticked);
}

void MTimerPage::enableRow(int r, bool enabled)
{
    monthly[r].HoraInicio->setEnabled(enabled);
    for (QCheckBox* day : monthly[r].Days)
        day->setEnabled(enabled);
}
