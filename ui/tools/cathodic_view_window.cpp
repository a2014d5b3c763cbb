/*
 * Lays out a live view of measurements, lights, math values and a clock, and refreshes it from a
 * timer that runs between Form_Activate and Form_Deactivate. Each tick sets the captions again and
 * asks the poller for new data; after a successful poll the window reads the record it shares with
 * the poller and fills the displays. Channel names and units are copied once per link, which
 * m_namesLoaded keeps track of.
 */
#include "tools/cathodic_view_window.h"

#include "link/comms.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store_settings.h"
#include "tools/tool_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLCDNumber>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kPollMs = 500;

struct AuxChannel {
    const char* caption;
    const char* unit;
};
// The captions are the Spanish keys that LoadText translates; the units are shown as they stand.
// Entry i belongs to AuxValues[i], so the order matters.
constexpr AuxChannel kAux[4] = {{"Canal 0 (15VCC):", "V"},
                                {"Canal 1 (150mVCC):", "mV"},
                                {"Canal 2 (100VCA):", "V"},
                                {"Canal 3 (100VCC):", "V"}};

} // namespace

CathodicViewWindow::CathodicViewWindow(Comms& comms, RealTimeRecord& live, TranslateFn translate, QWidget* parent)
    : QWidget(parent), m_comms(comms), m_live(live), m_translate(std::move(translate)), m_poller(comms, live)
{
    setObjectName(QStringLiteral("T_Real_Zentaro"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(PageMargins);
    Titulo = NewToolTitle(QStringLiteral("Tiempo real"), this);
    layout->addWidget(Titulo, 0, 0, 1, 2);

    Frame1 = new QGroupBox(QStringLiteral("Entradas analogicas"), this);
    auto* analog = new QGridLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        Label_AN_Name << new QLabel(QStringLiteral("Analogica %1:").arg(i));
        Digit_AN << NewDigitBox(Frame1);
        Label_AN_Unit << new QLabel(QStringLiteral("Unidad %1").arg(i));
        AddValueRow(analog, i, 0, Label_AN_Name[i], Digit_AN[i], Label_AN_Unit[i]);
    }
    // The auxiliary channels share the grid of the analog inputs and take rows 4 to 7 below them.
    for (int i = 0; i < 4; ++i) {
        Label_AUX_Name << new QLabel(QString::fromLatin1(kAux[i].caption));
        Digit_AUX << NewDigitBox(Frame1);
        Label_AUX_Unit << new QLabel(QString::fromLatin1(kAux[i].unit));
        AddValueRow(analog, 4 + i, 0, Label_AUX_Name[i], Digit_AUX[i], Label_AUX_Unit[i]);
    }
    layout->addWidget(Frame1, 1, 0);

    auto* right = new QVBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("Entradas digitales"), this);
    auto* digital = new QGridLayout(Frame2);
    for (int i = 0; i < 8; ++i) {
        Led_D << new LedLight(Frame2);
        Label1 << new QLabel(QStringLiteral("D%1").arg(i), Frame2);
        digital->addWidget(Led_D[i], 0, i, Qt::AlignHCenter);
        digital->addWidget(Label1[i], 1, i, Qt::AlignHCenter);
    }
    right->addWidget(Frame2);
    Frame4 = new QGroupBox(QStringLiteral("Flags"), this);
    auto* flags = new QGridLayout(Frame4);
    for (int i = 0; i < 16; ++i) {
        Led_F << new LedLight(Frame4);
        Label4 << new QLabel(QStringLiteral("F%1").arg(i), Frame4);
        // Each group of eight takes two grid rows, lights above labels: flag 11 has its light in
        // row 2, column 3, and its label in row 3.
        const int row = (i / 8) * 2;
        flags->addWidget(Led_F[i], row, i % 8, Qt::AlignHCenter);
        flags->addWidget(Label4[i], row + 1, i % 8, Qt::AlignHCenter);
    }
    right->addWidget(Frame4);
    right->addStretch(1);
    layout->addLayout(right, 1, 1);

    FrameCMat = new QGroupBox(QStringLiteral("Canales matematicos"), this);
    auto* cmat = new QGridLayout(FrameCMat);
    for (int i = 0; i < 4; ++i) {
        Label_MAT_Name << new QLabel(QStringLiteral("Matematico %1:").arg(i));
        Digit_MAT << NewDigitBox(FrameCMat);
        Label_MAT_Unit << new QLabel(QStringLiteral("Unidad %1").arg(i));
        AddValueRow(cmat, i, 0, Label_MAT_Name[i], Digit_MAT[i], Label_MAT_Unit[i]);
    }
    layout->addWidget(FrameCMat, 2, 0);
    FrameRMat = new QGroupBox(QStringLiteral("Registros matematicos"), this);
    auto* rmat = new QGridLayout(FrameRMat);
    for (int i = 0; i < 8; ++i) {
        Label_RMAT_Name << new QLabel(QStringLiteral("M%1:").arg(i));
        Digit_RMAT << NewDigitBox(FrameRMat);
        // Four registers to a column pair: M5 goes to row 1, with its name in column 2 and its
        // display in column 3.
        rmat->addWidget(Label_RMAT_Name[i], i % 4, (i / 4) * 2);
        rmat->addWidget(Digit_RMAT[i], i % 4, (i / 4) * 2 + 1);
    }
    layout->addWidget(FrameRMat, 2, 1);
    RTCText = new QLabel(this);
    layout->addWidget(RTCText, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);

    Timer1 = new QTimer(this);
    // The timer is only set up here; nothing is polled until Form_Activate starts it.
    Timer1->setInterval(kPollMs);
    connect(Timer1, &QTimer::timeout, this, &CathodicViewWindow::Timer1_Timer);
}

QString CathodicViewWindow::text(const char* spanish) const
{
    return TranslateWith(m_translate, QString::fromUtf8(spanish));
}

// Leaves the analog names and units alone, as those come from the device and a translation here
// would overwrite them at every tick.
void CathodicViewWindow::LoadText()
{
    Titulo->setText(text("Tiempo real"));
    Frame1->setTitle(text("Entradas analogicas"));
    Frame2->setTitle(text("Entradas/ Salidas digitales"));
    Frame4->setTitle(text("Flags"));
    for (int i = 0; i < 4; ++i) {
        Label_AUX_Name[i]->setText(text(kAux[i].caption));
        Label_AUX_Unit[i]->setText(QString::fromLatin1(kAux[i].unit));
    }
}

void CathodicViewWindow::Form_Activate()
{
    m_poller.ViewActive = true;
    LoadText();
    Timer1->start();
}

void CathodicViewWindow::Form_Deactivate()
{
    m_poller.ViewActive = false;
    Timer1->stop();
}

void CathodicViewWindow::Timer1_Timer()
{
    // Done before any early return, so the captions follow the translator even while no device is
    // connected.
    LoadText();
    // A tick that arrives while a poll is still under way must not begin a second one.
    if (m_poller.polling())
        return;
    const LivePoller::Tick tick = m_poller.Poll();
    // Without a poll the displays keep their last values. The names are dropped only when the link
    // is down, so a tick that merely skipped its poll does not reload them.
    if (!tick.polled) {
        // Names are taken again from the next link, which may be another
        // device's.
        if (!m_comms.device().ConnectionActive)
            m_namesLoaded = false;
        return;
    }
    const RealTimeRecord& r = m_live;
    if (!m_namesLoaded) {
        m_namesLoaded = true;
        for (int i = 0; i < 4; ++i) {
            Label_AN_Name[i]->setText(r.AnalogNames[i]);
            Label_AN_Unit[i]->setText(r.AnalogUnits[i]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        SetDigitText(Digit_AN[i], LiveNumber(r.AnalogValues[i]));
        SetDigitText(Digit_AUX[i], LiveNumber(r.AuxValues[i]));
    }
    for (int i = 0; i < 8; ++i)
        Led_D[i]->setState(LedState(uint16_t(r.InputStates), i));
    for (int i = 0; i < 16; ++i)
        Led_F[i]->setState(LedState(uint32_t(r.FlagStates), i));
    // The window has four math displays, so the count is capped: a model with 6 channels gives 4,
    // one with 2 gives 2.
    ShowMathValues(r, m_comms.device(), std::min<int>(m_comms.model().MathCount, 4), Digit_MAT, Digit_RMAT);
    ShowDeviceClock(tick, m_comms.device(), RTCText);
}
