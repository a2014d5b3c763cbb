/*
 * Runs the part common to the timer pages: a window of TimerRowsPerPage rows over the store's
 * timers, starting at m_base. Row r shows timer m_base + r; the virtual hooks buildRow, rowTexts,
 * loadRow, storeRow and enableRow add what differs per kind. StoreData carries the widget contents
 * to the store, while the action lists are edited in the store directly. The free functions at the
 * end convert between widgets and stored times, weekday masks and number texts.
 */
#include "automation/timer_page.h"

#include "automation/action_editor.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"
#include "shell/text_forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

TimerPage::TimerPage(TimerKind kind, ApplicationShell& shell, QWidget* parent)
    : ConfigPage(parent), m_shell(shell), m_kind(kind)
{
    setObjectName(QString::fromLatin1(TimerPageOf(kind).sectionPrefix));
}

// Must run once, from the derived constructor, since it calls the virtual buildRow; LoadText and
// the data methods use the widgets it creates.
void TimerPage::buildRows()
{
    QVBoxLayout* page =
        AddPageHeading(this, m_shell, QString::fromLatin1(TimerPageOf(m_kind).helpTopic), Titulo, Help);
    page->setSpacing(2);

    for (int r = 0; r < TimerRowsPerPage; ++r) {
        Row& row = rows[r];
        row.FrameTimer = new QGroupBox(this);
        row.TimerHabil = new QCheckBox(row.FrameTimer);
        row.FrameHorario = new QGroupBox(row.FrameTimer);
        row.FrameAcciones = new QGroupBox(row.FrameTimer);
        row.BotonEditar = new QPushButton(row.FrameAcciones);
        auto* actions = new QHBoxLayout(row.FrameAcciones);
        actions->setContentsMargins(6, 2, 6, 4);
        actions->addWidget(row.BotonEditar);
        auto* grid = new QGridLayout(row.FrameTimer);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setVerticalSpacing(2);
        grid->setHorizontalSpacing(2);
        buildRow(r, grid);
        page->addWidget(row.FrameTimer);
        // Connected after buildRow, so enableRow finds the row's own widgets in place.
        connect(row.TimerHabil, &QCheckBox::toggled, this, [this, r] { applyEnabling(r); });
        connect(row.BotonEditar, &QPushButton::clicked, this, [this, r] { BotonEditar_Click(r); });
    }
    page->addStretch(1);
}

ConfigStore& TimerPage::store()
{
    return m_shell.store();
}

QString TimerPage::caption(const QString& spanish) const
{
    return TranslateWith(m_shell.translator(), spanish);
}

TranslateFn TimerPage::translator() const
{
    return m_shell.translator();
}

void TimerPage::LoadText()
{
    Titulo->setText(TimerPageTitle(m_kind, m_base, m_shell.translator()));
    for (int r = 0; r < TimerRowsPerPage; ++r) {
        Row& row = rows[r];
        row.FrameTimer->setTitle(TimerRowCaption(m_base + r, m_shell.translator()));
        row.FrameAcciones->setTitle(caption(QStringLiteral("Acciones a ejecutar")));
        row.TimerHabil->setText(caption(QStringLiteral("Habilitar temporiz.")));
        row.BotonEditar->setText(caption(QStringLiteral("Editar")));
        rowTexts(r);
    }
}

// The order matters: StoreData must still see the old m_base, or the shown values would land on
// the wrong timers. With base 0 and newIndex 4, row 1 is saved to timer 1 and then shows timer 5.
void TimerPage::ChangeIndex(int16_t newIndex)
{
    StoreData();
    m_base = newIndex;
    LoadText();
    LoadData();
}

void TimerPage::LoadData()
{
    for (int r = 0; r < TimerRowsPerPage; ++r) {
        const int n = m_base + r;
        rows[r].TimerHabil->setChecked(enabledOf(n));
        loadRow(r, n);
        // setChecked emits toggled only on a change, so a row whose box keeps its state needs this
        // call.
        applyEnabling(r);
    }
}

void TimerPage::StoreData()
{
    for (int r = 0; r < TimerRowsPerPage; ++r) {
        const int n = m_base + r;
        enabledOf(n) = rows[r].TimerHabil->isChecked();
        storeRow(r, n);
    }
}

void TimerPage::applyEnabling(int r)
{
    const bool on = rows[r].TimerHabil->isChecked();
    rows[r].BotonEditar->setEnabled(on);
    enableRow(r, on);
}

// The editor works on the stored list itself, so an accepted edit needs no StoreData afterwards.
void TimerPage::BotonEditar_Click(int row)
{
    EditActionList(actionsOf(m_base + row), store(), m_shell.core().model(), m_shell.translator(),
                   m_shell.core().prompts(), this);
}

QTimeEdit* NewTimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return picker;
}

TimeOfDay PickerTime(const QTimeEdit* picker)
{
    const QTime t = picker->time();
    return TimeOfDay::fromHms(t.hour(), t.minute(), t.second());
}

void ShowTime(QTimeEdit* picker, TimeOfDay time)
{
    picker->setTime(QTime(time.hour(), time.minute(), time.second()));
}

void ShowNumberText(QLineEdit* box, const QString& text, int typedLength)
{
    // Set before the text, because QLineEdit cuts text to the limit. A typedLength of 4 with a
    // 6-character text gives a limit of 6, so a long stored value is shown whole.
    box->setMaxLength(std::max(typedLength, int(text.size())));
    box->setText(text);
}

WeekdayRow NewWeekdayBoxes(QWidget* parent)
{
    WeekdayRow boxes{};
    for (int d = 0; d < 7; ++d) {
        boxes[d] = new QCheckBox(parent);
        boxes[d]->setObjectName(QStringLiteral("Check") + WeekdayCaption(d));
    }
    return boxes;
}

void ShowWeekdays(const WeekdayRow& boxes, uint8_t mask)
{
    const std::array<bool, 7> ticked = WeekdayBoxes(mask);
    for (int d = 0; d < 7; ++d)
        boxes[d]->setChecked(ticked[d]);
}

// The stored mask is passed along with the ticks, so WeekdaysToStore can take the old value into
// account.
uint8_t ReadWeekdays(const WeekdayRow& boxes, uint8_t stored)
{
    std::array<bool, 7> ticked{};
    for (int d = 0; d < 7; ++d)
        ticked[d] = boxes[d]->isChecked();
    return WeekdaysToStore(stored, ticked);
}
