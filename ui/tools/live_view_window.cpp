/*
 * Builds the rows for the largest model once, then shows or hides them for the selected model and
 * fills them from a shared RealTimeRecord. Form_Activate picks the layout and starts Timer1; each
 * tick runs LivePoller::Poll, and showValues copies the record into the labels, digits and lights
 * when a poll took place. A click on an output box goes through the poller as a request and is
 * followed by a poll at once. The boxes are then set again from the record, so they show the
 * recorded output state and not merely the click.
 */
#include "tools/live_view_window.h"

#include "link/comms.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store_settings.h"
#include "tools/tool_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLCDNumber>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPollMs = 500;

// The scroll area takes ownership of the content. Being resizable, it stretches the content to the
// free space and scrolls only when the content's minimum size does not fit.
QWidget* scrolled(QWidget* tab, QWidget* content)
{
    auto* area = new QScrollArea(tab);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

// Creates the tabs in a fixed order: general 0, math 1, MODBUS 2, channels 3. LoadText and
// Form_Activate address them by these numbers, so a tab inserted between them shifts both. The
// window keeps references to comms and live, which must outlive it.
LiveViewWindow::LiveViewWindow(Comms& comms, RealTimeRecord& live, TranslateFn translate, QWidget* parent)
    : QWidget(parent), m_comms(comms), m_live(live), m_translate(std::move(translate)), m_poller(comms, live)
{
    setObjectName(QStringLiteral("T_Real_Sorvo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(PageMargins);
    layout->setSpacing(2);
    Titulo = NewToolTitle(QStringLiteral("Tiempo real"), this);
    layout->addWidget(Titulo);

    SSTab1 = new QTabWidget(this);
    layout->addWidget(SSTab1, 1);
    RTCText = new QLabel(this);
    layout->addWidget(RTCText);

    // In a scroll area, so that the largest model's rows are never squeezed
    // onto each other.
    auto* generalTab = new QWidget;
    auto* generalLayout = new QVBoxLayout(generalTab);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    auto* general = new QWidget;
    buildGeneralTab(general);
    generalLayout->addWidget(scrolled(generalTab, general));
    SSTab1->addTab(generalTab, QStringLiteral("General"));

    // Math channels and registers.
    auto* mathTab = new QWidget;
    auto* mathLayout = new QHBoxLayout(mathTab);
    FrameCMat = new QGroupBox(QStringLiteral("Canales matematicos"));
    auto* cmat = new QGridLayout(FrameCMat);
    // The lists are filled in step, so index i means the same row in the name, digit and unit
    // lists. The other groups of rows keep the same rule.
    for (int i = 0; i < MathRowsMax; ++i) {
        Label_MAT_Name << new QLabel(QStringLiteral("Matematico %1:").arg(i));
        Digit_MAT << NewDigitBox(FrameCMat);
        Label_MAT_Unit << new QLabel(QStringLiteral("Unidad %1").arg(i));
        AddValueRow(cmat, i, 0, Label_MAT_Name[i], Digit_MAT[i], Label_MAT_Unit[i]);
    }
    cmat->setRowStretch(MathRowsMax, 1);
    mathLayout->addWidget(scrolled(mathTab, FrameCMat), 3);
    FrameRMat = new QGroupBox(QStringLiteral("Registros matematicos"));
    auto* rmat = new QGridLayout(FrameRMat);
    for (int i = 0; i < 8; ++i) {
        Label_RMAT_Name << new QLabel(QStringLiteral("M%1:").arg(i));
        Digit_RMAT << NewDigitBox(FrameRMat);
        AddValueRow(rmat, i, 0, Label_RMAT_Name[i], Digit_RMAT[i], nullptr);
    }
    rmat->setRowStretch(8, 1);
    mathLayout->addWidget(FrameRMat, 2, Qt::AlignTop);
    SSTab1->addTab(mathTab, QStringLiteral("C. Matematicos"));

    // MODBUS variables.
    auto* modbusTab = new QWidget;
    auto* modbusLayout = new QVBoxLayout(modbusTab);
    FrameModbus = new QGroupBox(QStringLiteral("Variables MODBUS"));
    auto* mb = new QGridLayout(FrameModbus);
    for (int i = 0; i < ModbusRowsMax; ++i) {
        Label_MB_Name << new QLabel(QStringLiteral("MODBUS %1:").arg(i));
        Digit_MB << NewDigitBox(FrameModbus);
        Label_MB_Unit << new QLabel(QStringLiteral("Unidad"));
        // Sixteen rows to a block, and three grid columns to a block for name, value and unit.
        // Variable 20 lands in row 4 from column 3 on.
        AddValueRow(mb, i % 16, (i / 16) * 3, Label_MB_Name[i], Digit_MB[i], Label_MB_Unit[i]);
    }
    modbusLayout->addWidget(scrolled(modbusTab, FrameModbus));
    SSTab1->addTab(modbusTab, QStringLiteral("MODBUS"));

    // Expansion and MODBUS channels of the J400 models.
    auto* channelTab = new QWidget;
    auto* channelLayout = new QVBoxLayout(channelTab);
    auto* lines = new QWidget;
    auto* grid = new QGridLayout(lines);
    for (int i = 0; i < ChannelRowsMax; ++i) {
        LabelModulo << new QLabel(QStringLiteral("Waiting for data..."), lines);
        // Three columns of 32 lines, filled downwards: channel 70 stands in row 6 of column 2.
        grid->addWidget(LabelModulo[i], i % 32, i / 32);
    }
    channelLayout->addWidget(scrolled(channelTab, lines));
    SSTab1->addTab(channelTab, QStringLiteral("Expansiones"));

    // Only set up here. Polling starts with Form_Activate, so a window that was never activated
    // sends nothing from this timer.
    Timer1 = new QTimer(this);
    Timer1->setInterval(kPollMs);
    connect(Timer1, &QTimer::timeout, this, &LiveViewWindow::Timer1_Timer);
}

// Creates the fixed maximum of nine counters and flows, nine inputs, six outputs, four analog rows
// and sixteen flags. Form_Activate later hides those the model lacks, except the flags, which stay
// visible for every model.
void LiveViewWindow::buildGeneralTab(QWidget* tab)
{
    auto* grid = new QGridLayout(tab);
    // Tight rows: the largest model's values show whole in the smallest
    // window.
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);

    Frame3 = new QGroupBox(QStringLiteral("Contadores / Caudalimetros"), tab);
    auto* counters = new QGridLayout(Frame3);
    counters->setVerticalSpacing(1);
    counters->setHorizontalSpacing(6);
    for (int i = 0; i < 9; ++i) {
        Label_CNT_Name << new QLabel(QStringLiteral("TOTAL %1:").arg(i));
        Digit_CNT << NewDigitBox(Frame3);
        Label_FL_Name << new QLabel(QStringLiteral("CAUDAL %1:").arg(i));
        Digit_FL << NewDigitBox(Frame3);
        Label_FL_Unit << new QLabel(QStringLiteral("Unidad %1").arg(i));
        AddValueRow(counters, i, 0, Label_CNT_Name[i], Digit_CNT[i], nullptr);
        AddValueRow(counters, i, 3, Label_FL_Name[i], Digit_FL[i], Label_FL_Unit[i]);
    }
    // The counters pass no unit label, so column 2 is free and serves as a gap of at least 10
    // pixels before the flow rows, which begin in column 3.
    counters->setColumnMinimumWidth(2, 10);
    counters->setRowStretch(9, 1);
    grid->addWidget(Frame3, 0, 0, 1, 2);

    Frame2 = new QGroupBox(QStringLiteral("Entradas digitales"), tab);
    auto* io = new QGridLayout(Frame2);
    io->setVerticalSpacing(1);
    for (int i = 0; i < 9; ++i) {
        Led_D << new LedLight(Frame2);
        Label1 << new QLabel(QStringLiteral("I%1").arg(i), Frame2);
        // The inputs from the first line; the outputs below their header.
        io->addWidget(Led_D[i], i, 0);
        io->addWidget(Label1[i], i, 1);
    }
    Label3 = new QLabel(QStringLiteral("Cambiar estado"), Frame2);
    io->addWidget(Label3, 0, 2, 1, 3);
    for (int i = 0; i < 6; ++i) {
        Led_O << new LedLight(Frame2);
        Label2 << new QLabel(QStringLiteral("O%1").arg(i), Frame2);
        CheckCambiarEstado << new QCheckBox(Frame2);
        // Row 0 holds the header Label3, so output i stands in row i + 1.
        io->addWidget(Led_O[i], i + 1, 2);
        io->addWidget(Label2[i], i + 1, 3);
        io->addWidget(CheckCambiarEstado[i], i + 1, 4);
        // The clicked signal comes from the user and not from setChecked. With toggled instead,
        // showOutputBoxes would send a switch request whenever it corrected a box.
        connect(CheckCambiarEstado[i], &QCheckBox::clicked, this, [this, i] { toggleClicked(i); });
    }
    io->setRowStretch(10, 1);
    grid->addWidget(Frame2, 1, 1);

    Frame1 = new QGroupBox(QStringLiteral("Entradas analogicas"), tab);
    auto* analog = new QGridLayout(Frame1);
    analog->setVerticalSpacing(1);
    for (int i = 0; i < 4; ++i) {
        Label_AN_Name << new QLabel(QStringLiteral("Analogica %1:").arg(i));
        Digit_AN << NewDigitBox(Frame1);
        Label_AN_Unit << new QLabel(QStringLiteral("Unidad"));
        AddValueRow(analog, i, 0, Label_AN_Name[i], Digit_AN[i], Label_AN_Unit[i]);
    }
    analog->setRowStretch(4, 1);
    grid->addWidget(Frame1, 1, 0);

    Frame4 = new QGroupBox(QStringLiteral("Flags"), tab);
    auto* flags = new QGridLayout(Frame4);
    flags->setHorizontalSpacing(4);
    flags->setVerticalSpacing(0);
    // The sixteen flags on one line, each light over its name.
    for (int i = 0; i < 16; ++i) {
        Led_F << new LedLight(Frame4);
        Label4 << new QLabel(QStringLiteral("F%1").arg(i), Frame4);
        flags->addWidget(Led_F[i], 0, i, Qt::AlignHCenter);
        flags->addWidget(Label4[i], 1, i, Qt::AlignHCenter);
    }
    grid->addWidget(Frame4, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
}

QString LiveViewWindow::text(const char* spanish) const
{
    return TranslateWith(m_translate, QString::fromUtf8(spanish));
}

// The title of Frame1 depends on m_layout, so the layout must be chosen before this runs;
// Form_Activate keeps that order. When the language changes later, the layout of the last
// activation still applies.
void LiveViewWindow::LoadText()
{
    Titulo->setText(text("Tiempo real"));
    Frame1->setTitle(m_layout.analogIsProbes ? text("Sondas") : text("Entradas analogicas"));
    Frame2->setTitle(text("Entradas / Salidas digitales"));
    Frame3->setTitle(text("Contadores / Caudalimetros"));
    Frame4->setTitle(text("Flags"));
    FrameModbus->setTitle(text("Variables MODBUS"));
    FrameCMat->setTitle(text("Canales matematicos"));
    FrameRMat->setTitle(text("Registros matematicos"));
    Label3->setText(text("Cambiar estado"));
    SSTab1->setTabText(0, text("General"));
    SSTab1->setTabText(1, text("C.Matematicos"));
    SSTab1->setTabText(2, text("MODBUS"));
}

// Repeats the whole layout on every activation, because the selected model may have changed since
// the last one. Rows are only shown or hidden, never created or deleted, so the indexes used by
// showValues stay valid.
void LiveViewWindow::Form_Activate()
{
    m_layout = LiveLayoutFor(m_comms.model());
    LoadText();
    const LiveViewLayout& l = m_layout;
    for (int i = 0; i < 9; ++i) {
        // The number of labels decides how many inputs show: with six labels, inputs 0 to 5 are
        // visible and 6 to 8 are hidden. The label is read only for a visible row, since reading
        // past the end of the list would be out of range.
        const bool input = i < l.inputLabels.size();
        Led_D[i]->setVisible(input);
        Label1[i]->setVisible(input);
        if (input)
            Label1[i]->setText(l.inputLabels[i]);
        const bool flow = i < l.flowRows;
        for (QWidget* w : {static_cast<QWidget*>(Label_CNT_Name[i]), static_cast<QWidget*>(Digit_CNT[i]),
                           static_cast<QWidget*>(Label_FL_Name[i]), static_cast<QWidget*>(Digit_FL[i]),
                           static_cast<QWidget*>(Label_FL_Unit[i])})
            w->setVisible(flow);
    }
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < l.analogRows;
        Label_AN_Name[i]->setVisible(shown);
        Digit_AN[i]->setVisible(shown);
        Label_AN_Unit[i]->setVisible(shown);
    }
    for (int i = 0; i < 6; ++i) {
        const bool shown = i < l.outputRows;
        Led_O[i]->setVisible(shown);
        Label2[i]->setVisible(shown);
        CheckCambiarEstado[i]->setVisible(shown);
    }
    // The header needs both the layout's consent and at least one output row; otherwise it would
    // stand over an empty column.
    Label3->setVisible(l.toggleHeader && l.outputRows > 0);
    for (int i = 0; i < MathRowsMax; ++i) {
        const bool shown = i < l.mathRows;
        Label_MAT_Name[i]->setVisible(shown);
        Digit_MAT[i]->setVisible(shown);
        Label_MAT_Unit[i]->setVisible(shown);
    }
    for (int i = 0; i < ModbusRowsMax; ++i) {
        const bool shown = i < l.modbusRows;
        Label_MB_Name[i]->setVisible(shown);
        Digit_MB[i]->setVisible(shown);
        Label_MB_Unit[i]->setVisible(shown);
    }
    for (int i = 0; i < ChannelRowsMax; ++i)
        LabelModulo[i]->setVisible(i < l.channelRows);
    // Tabs the model does not have cannot be picked.
    SSTab1->setTabVisible(2, l.modbusRows > 0);
    SSTab1->setTabVisible(3, l.channelRows > 0);
    // The tab that was current for the previous model may just have been hidden. The general tab
    // is never hidden here, so it is the fallback.
    if (!SSTab1->isTabVisible(SSTab1->currentIndex()))
        SSTab1->setCurrentIndex(0);
    // Until the first poll brings news, the boxes show the outputs as last recorded.
    showOutputBoxes();

    // The poller must know that the view is active before the first tick asks it to poll. That
    // tick comes one interval later, after 500 ms.
    m_poller.ViewActive = true;
    Timer1->start();
}

// Clears the poller's flag as well as stopping the timer, because a poll can also be started by
// toggleClicked.
void LiveViewWindow::Form_Deactivate()
{
    m_poller.ViewActive = false;
    Timer1->stop();
}

// Qt has already flipped the box when this runs. An accepted request is carried out by the poll
// started right below, so the user does not wait for the next tick.
void LiveViewWindow::toggleClicked(int index)
{
    if (!m_poller.RequestToggle(index)) {
        // Refused (no link, or a poll is running): nothing is kept, and the
        // box goes back to what the output is.
        showOutputBoxes();
        return;
    }
    Timer1_Timer();
}

// A box is usable only when no poll runs and the lock allows requests. Timer1_Timer and
// lockChanged both come here, so a lock that ends in the middle of a poll does not enable the
// boxes too early.
void LiveViewWindow::showToggleBoxesEnabled()
{
    const bool enabled = !m_poller.polling() && DeviceRequestsAllowed(m_poller.lock);
    for (QCheckBox* box : CheckCambiarEstado)
        box->setEnabled(enabled);
}

void LiveViewWindow::lockChanged()
{
    showToggleBoxesEnabled();
}

void LiveViewWindow::showOutputBoxes()
{
    // Output i is bit i of OutputStates. A value of 5, binary 101, ticks boxes 0 and 2 and clears
    // the other four.
    for (int i = 0; i < 6; ++i)
        CheckCambiarEstado[i]->setChecked((m_live.OutputStates >> i) & 1);
}

// Used by the timer and by toggleClicked. The polling test makes a nested call return at once, for
// instance when a tick arrives from events handled during a poll.
void LiveViewWindow::Timer1_Timer()
{
    if (m_poller.polling())
        return;
    // Resting boxes keep the user from clicking during the poll, when RequestToggle would refuse.
    for (QCheckBox* box : CheckCambiarEstado)
        box->setEnabled(false);
    const LivePoller::Tick tick = m_poller.Poll();
    // Asked afresh after the poll, since the lock may have changed while it ran.
    showToggleBoxesEnabled();
    if (tick.polled)
        showValues(tick);
    // Runs even when nothing was polled, so a box clicked just before goes back to the recorded
    // state if the switch did not happen.
    showOutputBoxes();
}

// Copies the record into the widgets in two passes, first names and units, then values. Hidden
// rows are mostly written too, which does no harm; only the groups tied to a model flag or a count
// are limited. The tick itself is needed only for the device clock.
void LiveViewWindow::showValues(const LivePoller::Tick& tick)
{
    const ModelState& model = m_comms.model();
    const RealTimeRecord& r = m_live;
    // RX5 and RX6 models use the four analog rows for probes. The same flag must choose names,
    // units and values, or a row would mix two sources.
    const bool probes = model.IsRX5 || model.IsRX6;
    const bool j400 = model.IsJ400 || model.IsJ400Modbus;

    // Names and units.
    for (int i = 0; i < 9; ++i) {
        Label_CNT_Name[i]->setText(r.CounterNames[i]);
        Label_FL_Name[i]->setText(r.FlowNames[i]);
        Label_FL_Unit[i]->setText(r.FlowUnits[i]);
    }
    for (int i = 0; i < 4; ++i) {
        Label_AN_Name[i]->setText(probes ? r.ProbeNames[i] : r.AnalogNames[i]);
        Label_AN_Unit[i]->setText(probes ? r.ProbeUnits[i] : r.AnalogUnits[i]);
    }
    if (model.IsPVA410)
        for (int i = 0; i < std::min<int>(model.ModbusCount, ModbusRowsMax); ++i) {
            Label_MB_Name[i]->setText(r.ModbusNames[i]);
            Label_MB_Unit[i]->setText(r.ModbusUnits[i]);
        }
    if (j400)
        for (int i = 0; i < ChannelRowsMax; ++i)
            LabelModulo[i]->setText(ChannelLine(r.ChannelNames[i], r.ChannelValues[i], r.ChannelUnits[i]));
    for (int i = 0; i < std::min<int>(model.MathCount, MathRowsMax); ++i) {
        Label_MAT_Name[i]->setText(r.MathNames[i]);
        Label_MAT_Unit[i]->setText(r.MathUnits[i]);
    }

    // Values and lights.
    for (int i = 0; i < 9; ++i) {
        SetDigitText(Digit_CNT[i], LiveNumber(r.CounterTotals[i]));
        SetDigitText(Digit_FL[i], LiveNumber(r.FlowRates[i]));
    }
    for (int i = 0; i < 4; ++i)
        SetDigitText(Digit_AN[i], LiveNumber(probes ? r.ProbeValues[i] : r.AnalogValues[i]));
    for (int i = 0; i < 9; ++i)
        Led_D[i]->setState(LedState(uint16_t(r.InputStates), i));
    for (int i = 0; i < 6; ++i)
        Led_O[i]->setState(LedState(uint16_t(r.OutputStates), i));
    for (int i = 0; i < 16; ++i)
        Led_F[i]->setState(LedState(uint32_t(r.FlagStates), i));
    if (model.IsPVA410)
        for (int i = 0; i < std::min<int>(model.ModbusCount, ModbusRowsMax); ++i)
            SetDigitText(Digit_MB[i], LiveNumber(r.ModbusValues[i]));
    // The math count is capped at 16 as for the names. The registers in Digit_RMAT are passed
    // whole, since their number does not depend on the model.
    ShowMathValues(r, m_comms.device(), std::min<int>(model.MathCount, MathRowsMax), Digit_MAT, Digit_RMAT);
    ShowDeviceClock(tick, m_comms.device(), RTCText);
}
