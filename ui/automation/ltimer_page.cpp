/*
 * Fills the rows that TimerPage lays out with a single day-count box. Typed text goes through
 * LongPeriodField twice, once for its verdict while editing and once for its value when the row is
 * stored, so both rest on the same rules.
 */
#include "automation/ltimer_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int PeriodBoxLength = 4;
}

LTimerPage::LTimerPage(ApplicationShell& shell, QWidget* parent) : TimerPage(TimerKind::Long, shell, parent)
{
    // Called here and not in the base constructor, where the virtual buildRow would not yet reach
    // this class.
    buildRows();
}

void LTimerPage::buildRow(int r, QGridLayout* grid)
{
    Row& row = rows[r];
    LongRow& l = longRows[r];
    l.LabelCada = new QLabel(row.FrameHorario);
    l.Period = new QLineEdit(row.FrameHorario);
    l.Period->setMaxLength(PeriodBoxLength);
    l.Period->setFixedWidth(60);
    l.LabelDias = new QLabel(row.FrameHorario);
    auto* period = new QHBoxLayout(row.FrameHorario);
    period->setContentsMargins(6, 2, 6, 4);
    period->addWidget(l.LabelCada);
    period->addWidget(l.Period);
    period->addWidget(l.LabelDias);
    period->addStretch(1);
    WatchField(l.Period, [](QStringView text) { return LongPeriodField(text).verdict; });

    grid->addWidget(row.TimerHabil, 0, 0);
    grid->addWidget(row.FrameHorario, 0, 1);
    grid->addWidget(row.FrameAcciones, 0, 2);
    grid->setColumnStretch(1, 1);
}

void LTimerPage::rowTexts(int r)
{
    rows[r].FrameHorario->setTitle(caption(QStringLiteral("Periodo")));
    longRows[r].LabelCada->setText(caption(QStringLiteral("Ejecutar cada:")));
    longRows[r].LabelDias->setText(caption(QStringLiteral("Dias")));
    longRows[r].Period->setAccessibleName(caption(QStringLiteral("Periodo")));
    // pageBase() + r is the timer's number: base 4 and row 1 end the name in 5. It goes stale when
    // the base changes, so ChangeIndex runs LoadText again.
    longRows[r].Period->setProperty("fieldElement", caption(QStringLiteral("Temporizador largo")) + QLatin1Char(' ')
                                                        + QString::number(pageBase() + r));
}

void LTimerPage::loadRow(int r, int n)
{
    ShowNumberText(longRows[r].Period, PeriodText(store().LongTimers[n].PeriodDays), PeriodBoxLength);
}

void LTimerPage::storeRow(int r, int n)
{
    // Text without a valid value leaves the stored days as they were.
    if (const std::optional<int16_t> days = LongPeriodField(longRows[r].Period->text()).value)
        store().LongTimers[n].PeriodDays = *days;
}

void LTimerPage::enableRow(int r, bool enabled)
{
    longRows[r].Period->setEnabled(enabled);
}
