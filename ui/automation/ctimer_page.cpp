#include "automation/ctimer_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
constexpr int PeriodBoxLength = 10;
}

CTimerPage::CTimerPage(ApplicationShell& shell, QWidget* parent) : TimerPage(TimerKind::Cyclic, shell, parent)
{
    buildRows();
}

void CTimerPage::buildRow(int r, QGridLayout* grid)
{
    Row& row = rows[r];
    CyclicRow& c = cyclic[r];

    c.FramePeriodo = new QGroupBox(row.FrameTimer);
    c.Period = new QLineEdit(c.FramePeriodo);
    c.Period->setMaxLength(PeriodBoxLength);
    c.Period->setFixedWidth(64);
    c.LabelSeg = new QLabel(c.FramePeriodo);
    auto* period = new QHBoxLayout(c.FramePeriodo);
    period->setContentsMargins(6, 2, 6, 4);
    period->addWidget(c.Period);
    period->addWidget(c.LabelSeg);
    // A fractional period (from a device, or typed) is marked red and
    // stored as it is; only a text that is no period is refused.
    WatchField(c.Period, [](QStringView text) { return CyclicPeriodField(text).verdict; });

    c.HorarioHabil = new QCheckBox(row.FrameHorario);
    c.Label5 = new QLabel(row.FrameHorario);
    c.Label6 = new QLabel(row.FrameHorario);
    c.HoraInicio = NewTimePicker(row.FrameHorario);
    c.HoraFinal = NewTimePicker(row.FrameHorario);
    c.Days = NewWeekdayBoxes(row.FrameHorario);
    auto* window = new QGridLayout(row.FrameHorario);
    window->setContentsMargins(2, 2, 2, 2);
    window->setVerticalSpacing(2);
    window->setHorizontalSpacing(0);
    auto* times = new QHBoxLayout;
    times->setSpacing(4);
    times->addWidget(c.HorarioHabil);
    times->addWidget(c.Label5);
    times->addWidget(c.HoraInicio);
    times->addWidget(c.Label6);
    times->addWidget(c.HoraFinal);
    times->addStretch(1);
    window->addLayout(times, 0, 0, 1, 7);
    for (int d = 0; d < 7; ++d)
        window->addWidget(c.Days[d], 1, d);
    connect(c.HorarioHabil, &QCheckBox::toggled, this, [this, r] { applyEnabling(r); });

    c.LabelFlag = new QLabel(row.FrameTimer);
    c.FlagCombo = new QComboBox(row.FrameTimer);
    c.FlagCombo->addItems(ConditionItems());
    c.LabelTrue = new QLabel(QStringLiteral("= TRUE"), row.FrameTimer);
    // "Habilitar sí" above the flag and "= TRUE", so the row stays narrow.
    auto* condition = new QGridLayout;
    condition->setVerticalSpacing(0);
    condition->addWidget(c.LabelFlag, 0, 0, 1, 2);
    condition->addWidget(c.FlagCombo, 1, 0);
    condition->addWidget(c.LabelTrue, 1, 1);

    // The enabling box on a line of its own, so that the period and the
    // time window below it keep the row narrow; the actions and the
    // condition at the right.
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(row.FrameAcciones);
    right->addLayout(condition);
    right->addStretch(1);
    grid->addWidget(row.TimerHabil, 0, 0, 1, 2);
    grid->addWidget(c.FramePeriodo, 1, 0, Qt::AlignTop);
    grid->addWidget(row.FrameHorario, 1, 1);
    grid->addLayout(right, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
}

void CTimerPage::rowTexts(int r)
{
    Row& row = rows[r];
    CyclicRow& c = cyclic[r];
    row.FrameHorario->setTitle(caption(QStringLiteral("Rango horario de habilitacion")));
    c.FramePeriodo->setTitle(caption(QStringLiteral("Periodo")));
    c.LabelSeg->setText(caption(QStringLiteral("Seg.")));
    c.HorarioHabil->setText(caption(QStringLiteral("Siempre")));
    c.Label5->setText(caption(QStringLiteral("Inicio:")));
    c.Label6->setText(caption(QStringLiteral("Final:")));
    c.LabelFlag->setText(caption(QStringLiteral("Habilitar sí")));
    for (int d = 0; d < 7; ++d)
        c.Days[d]->setText(caption(WeekdayCaption(d)));
    c.Period->setAccessibleName(caption(QStringLiteral("Periodo")));
    c.Period->setProperty("fieldElement", caption(QStringLiteral("Temporizador ciclico")) + QLatin1Char(' ')
                                              + QString::number(pageBase() + r));
}

void CTimerPage::loadRow(int r, int n)
{
    const CyclicTimerConfig& t = store().CyclicTimers[n];
    CyclicRow& c = cyclic[r];
    ShowNumberText(c.Period, PeriodText(t.Period), PeriodBoxLength);
    c.HorarioHabil->setChecked(t.Always);
    ShowTime(c.HoraInicio, t.StartTime);
    ShowTime(c.HoraFinal, t.EndTime);
    ShowWeekdays(c.Days, t.Weekdays);
    // A condition no item shows (from a file or a download) shows none and
    // is kept until an item is picked.
    c.FlagCombo->setCurrentIndex(ConditionRow(t.Condition).value_or(-1));
}

void CTimerPage::storeRow(int r, int n)
{
    CyclicTimerConfig& t = store().CyclicTimers[n];
    const CyclicRow& c = cyclic[r];
    // A box that still shows the stored period keeps it exactly (a float
    // shown with 7 digits does not come back rounded).
    if (c.Period->text() != PeriodText(t.Period))
        if (const std::optional<float> period = CyclicPeriodField(c.Period->text()).value)
            t.Period = *period;
    t.Always = c.HorarioHabil->isChecked();
    t.StartTime = PickerTime(c.HoraInicio);
    t.EndTime = PickerTime(c.HoraFinal);
    t.Weekdays = ReadWeekdays(c.Days, t.Weekdays);
    if (c.FlagCombo->currentIndex() >= 0)
        t.Condition = static_cast<int16_t>(c.FlagCombo->currentIndex());
}

void CTimerPage::enableRow(int r, bool enabled)
{
    CyclicRow& c = cyclic[r];
    for (QWidget* w : {static_cast<QWidget*>(c.Period), static_cast<QWidget*>(c.HorarioHabil),
                       static_cast<QWidget*>(c.LabelFlag), static_cast<QWidget*>(c.FlagCombo),
                       static_cast<QWidget*>(c.LabelTrue)})
        w->setEnabled(enabled);
    // The window itself only matters when the timer is not "Siempre".
    const bool window = enabled && !c.HorarioHabil->isChecked();
    c.HoraInicio->setEnabled(window);
    c.HoraFinal->setEnabled(window);
    for (QCheckBox* day : c.Days)
        day->setEnabled(window);
}
