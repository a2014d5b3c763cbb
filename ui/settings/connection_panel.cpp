/*
 * Passes the user's connection choices and button presses to the hub and draws what the hub
 * reports back. syncTarget copies port, modem and number into the hub's target whenever one of
 * them changes and again before each tick; refresh redraws the status, the buttons, the progress
 * and the device information on hubChanged and lockChanged. The panel holds no link state of its
 * own. The timers are created stopped, so nothing ticks until Form_Load has filled the port list
 * and started them.
 */
#include "settings/connection_panel.h"

#include "settings/hub_controller.h"
#include "settings/phone_list.h"
#include "shell/alert_window.h"
#include "shell/application_shell.h"
#include "shell/config_page.h"
#include "shell/page_parts.h"
#include "shell/startup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int CommsIntervalMs = 1000;
constexpr int AlertIntervalMs = 500;
// Upper end of the signal bar's range; refresh clamps the hub's value to it.
constexpr int SignalBarMax = 32;

} // namespace

ConnectionPanel::ConnectionPanel(ApplicationShell& shell, QWidget* page)
    : QWidget(page), m_shell(shell), m_hub(shell.hub()), m_page(page)
{
    setObjectName(QStringLiteral("ConnectionPanel"));
    m_framePort = Named(new QGroupBox(this), "FramePort");
    auto* port = new QGridLayout(m_framePort);
    Puerto = Named(new QComboBox(m_framePort), "Puerto");
    // The system's serial devices by name; a path (a pseudo-terminal) can be
    // typed as well.
    Puerto->setEditable(true);
    // Enter in the edit field does not add the typed path to the list, which keeps holding just
    // what the last search found.
    Puerto->setInsertPolicy(QComboBox::NoInsert);
    Puerto->setMinimumWidth(130);
    SearchBut = Named(new QPushButton(m_framePort), "SearchBut");
    ModemCheck = Named(new QCheckBox(QStringLiteral("Modem"), m_framePort), "ModemCheck");
    ModemCheck->setToolTip(QStringLiteral("Conectar mediante modem"));
    CallNum = Named(new QLineEdit(m_framePort), "CallNum");
    CallNum->setMaxLength(PhoneNumberMaxLength);
    CallNum->setToolTip(QStringLiteral("Numero del BRAVIK a llamar"));
    IniCom = Named(new QPushButton(m_framePort), "IniCom");
    Leer = Named(new QPushButton(m_framePort), "Leer");
    Escribir = Named(new QPushButton(m_framePort), "Escribir");
    // Both stay off until refresh asks the hub whether a transfer is possible.
    Leer->setEnabled(false);
    Escribir->setEnabled(false);
    ComStat = Named(new QLabel(m_framePort), "ComStat");
    ComStat->setWordWrap(true);
    PBar = Named(new QProgressBar(m_framePort), "PBar");
    PBar->setTextVisible(false);
    PBar->setRange(0, 100);
    PBar->setValue(0);
    port->addWidget(Puerto, 0, 0);
    port->addWidget(SearchBut, 0, 1);
    port->addWidget(ModemCheck, 1, 0);
    port->addWidget(CallNum, 1, 1);
    port->addWidget(IniCom, 2, 0, 1, 2);
    port->addWidget(Leer, 3, 0);
    port->addWidget(Escribir, 3, 1);
    port->addWidget(ComStat, 4, 0, 1, 2);
    port->addWidget(PBar, 5, 0, 1, 2);
    // The port list keeps its full height and most of the row's width; a
    // typed path longer than the box shows whole in its tooltip.
    for (QWidget* w : {static_cast<QWidget*>(Puerto), static_cast<QWidget*>(SearchBut),
                       static_cast<QWidget*>(ModemCheck), static_cast<QWidget*>(CallNum),
                       static_cast<QWidget*>(IniCom), static_cast<QWidget*>(Leer), static_cast<QWidget*>(Escribir)})
        w->setMinimumHeight(w->sizeHint().height());
    port->setColumnStretch(0, 3);
    port->setColumnStretch(1, 2);
    PBar->setMaximumHeight(12);
    connect(Puerto, &QComboBox::currentTextChanged, Puerto, [this](const QString& text) { Puerto->setToolTip(text); });

    m_frameInfo = Named(new QGroupBox(this), "FrameInfo");
    auto* info = new QGridLayout(m_frameInfo);
    // The names skip Label3, so index 2 is Label4 and index 5 is Label7; code that uses
    // m_infoLabels must go by row and not by the number in the name.
    const char* labelNames[6] = {"Label1", "Label2", "Label4", "Label5", "Label6", "Label7"};
    for (int i = 0; i < 6; ++i) {
        m_infoLabels[i] = Named(new QLabel(m_frameInfo), labelNames[i]);
        info->addWidget(m_infoLabels[i], i, 0);
    }
    FirmText = Named(new QLabel(m_frameInfo), "FirmText");
    SerialText = Named(new QLabel(m_frameInfo), "SerialText");
    VBatText = Named(new QLabel(m_frameInfo), "VBatText");
    RSSIBar = Named(new QProgressBar(m_frameInfo), "RSSIBar");
    RSSIBar->setRange(0, SignalBarMax);
    RSSIBar->setValue(0);
    RSSIBar->setTextVisible(false);
    RSSIBar->setMaximumHeight(14);
    Label9 = Named(new QLabel(m_frameInfo), "Label9");
    MaxHText = Named(new QLabel(m_frameInfo), "MaxHText");
    UsedHText = Named(new QLabel(m_frameInfo), "UsedHText");
    info->addWidget(FirmText, 0, 1, 1, 2);
    info->addWidget(SerialText, 1, 1, 1, 2);
    info->addWidget(VBatText, 2, 1, 1, 2);
    info->addWidget(RSSIBar, 3, 1);
    info->addWidget(Label9, 3, 2);
    info->addWidget(MaxHText, 4, 1, 1, 2);
    info->addWidget(UsedHText, 5, 1, 1, 2);

    AlertBut = Named(new QPushButton(QStringLiteral("Alertas (0)"), this), "AlertBut");

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_framePort);
    column->addWidget(m_frameInfo);
    column->addWidget(AlertBut);
    column->addStretch(1);

    TimerComms = Named(new QTimer(this), "TimerComms");
    TimerComms->setInterval(CommsIntervalMs);
    connect(TimerComms, &QTimer::timeout, this, &ConnectionPanel::TimerComms_Timer);
    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(AlertIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &ConnectionPanel::Timer1_Timer);

    connect(IniCom, &QPushButton::clicked, this, &ConnectionPanel::IniCom_Click);
    connect(Leer, &QPushButton::clicked, this, &ConnectionPanel::Leer_Click);
    connect(Escribir, &QPushButton::clicked, this, &ConnectionPanel::Escribir_Click);
    connect(SearchBut, &QPushButton::clicked, this, &ConnectionPanel::SearchBut_Click);
    connect(ModemCheck, &QCheckBox::toggled, this, &ConnectionPanel::ModemCheck_Click);
    // The lambda holds the shell by reference, so the shell must outlive this panel.
    connect(AlertBut, &QPushButton::clicked, this, [&shell] { shell.alerts().showWindow(); });
    // These three controls make up the whole target, and a change in one of them copies all three
    // to the hub.
    connect(Puerto, &QComboBox::currentTextChanged, this, &ConnectionPanel::syncTarget);
    connect(ModemCheck, &QCheckBox::toggled, this, &ConnectionPanel::syncTarget);
    connect(CallNum, &QLineEdit::textChanged, this, &ConnectionPanel::syncTarget);
    connect(&shell, &ApplicationShell::hubChanged, this, &ConnectionPanel::refresh);
    // Another exchange of the user's on the link rests the transfer buttons.
    connect(&shell, &ApplicationShell::lockChanged, this, &ConnectionPanel::refresh);
}

// Hides QObject::tr inside this class, so the texts go through the shell's translator and not
// through Qt's own.
QString ConnectionPanel::tr(const QString& text) const
{
    return TranslateWith(m_shell.translator(), text);
}

void ConnectionPanel::LoadText()
{
    m_framePort->setTitle(tr(QStringLiteral("Puerto")));
    SearchBut->setText(tr(QStringLiteral("Buscar puertos")));
    // The hub supplies this caption, here and in refresh, so a change of language does not put a
    // fixed text over the current one.
    IniCom->setText(m_hub.iniComCaption());
    Leer->setText(tr(QStringLiteral("Leer conf.")));
    Escribir->setText(tr(QStringLiteral("Escribir conf.")));
    m_frameInfo->setTitle(tr(QStringLiteral("Informacion del dispositivo")));
    const char* infoCaptions[6] = {"Firm. Version:",         "Numero de serie:",    "VBat:", "GSM:",
                                   "Profundidad historico:", "Registros ocupados:"};
    // The captions stand in the row order of m_infoLabels: row 3, "GSM:", sits beside the signal
    // bar.
    for (int i = 0; i < 6; ++i)
        m_infoLabels[i]->setText(tr(QString::fromLatin1(infoCaptions[i])));
    CallNum->setAccessibleName(tr(QStringLiteral("Modem")));
}

// The order matters: the search fills the list first, then the remembered port is picked from it
// or typed over it, and the target is copied to the hub before the first tick can use it.
void ConnectionPanel::Form_Load()
{
    SearchBut_Click();
    // toggled has not fired for the box's starting state, so the number field is set to match it
    // by hand.
    ModemCheck_Click();
    if (Puerto->count() > 0)
        Puerto->setCurrentIndex(0);
    // The port used last time is offered again, a typed path included.
    if (const std::optional<QString> last =
            PortToShow(m_shell.core().settings().value(QLatin1String(SettingComPort)))) {
        // findText gives -1 for a port that is not in the list, such as a typed path or an
        // unplugged adapter; it is then shown as edit text without becoming a list entry.
        const int row = Puerto->findText(*last);
        if (row >= 0)
            Puerto->setCurrentIndex(row);
        else
            Puerto->setEditText(*last);
        // Shows the start of a path longer than the box; the cursor would otherwise sit at its
        // end.
        Puerto->lineEdit()->setCursorPosition(0);
    }
    // Called directly because the change signals stay silent when a control already had its value,
    // for example when no port was found.
    syncTarget();
    refresh();
    // Run once by hand, so the alert caption is right at once and not after the first 500 ms.
    Timer1_Timer();
    TimerComms->start();
    Timer1->start();
}

void ConnectionPanel::IniCom_Click()
{
    m_hub.IniCom_Click();
}

void ConnectionPanel::Leer_Click()
{
    m_hub.Leer_Click();
}

void ConnectionPanel::Escribir_Click()
{
    m_hub.Escribir_Click();
}

void ConnectionPanel::SearchBut_Click()
{
    if (!m_hub.canSearchPorts())
        return;
    // Off while the hub searches, and on again below whether or not a list came back.
    SearchBut->setEnabled(false);
    const std::optional<QStringList> ports = m_hub.SearchPorts();
    // No result leaves the list and the chosen port alone. A result, even an empty one, replaces
    // the list and clears the edit text, so a typed path gives way to the first port found.
    if (ports) {
        Puerto->clear();
        Puerto->addItems(*ports);
        if (Puerto->count() > 0)
            Puerto->setCurrentIndex(0);
    }
    SearchBut->setEnabled(true);
}

void ConnectionPanel::ModemCheck_Click()
{
    CallNum->setEnabled(ModemCheck->isChecked());
}

void ConnectionPanel::syncTarget()
{
    // Blanks around a typed path are dropped, while the number is passed on as typed, also when
    // the modem box is off.
    m_hub.target.port = Puerto->currentText().trimmed();
    m_hub.target.modem = ModemCheck->isChecked();
    m_hub.target.number = CallNum->text();
}

void ConnectionPanel::TimerComms_Timer()
{
    // The target and the active flag are set before Tick, so each tick works with what the
    // controls and the current page show now.
    syncTarget();
    m_hub.setFormActive(IsCurrentPage(m_shell.window(), m_page));
    m_hub.Tick();
}

void ConnectionPanel::Timer1_Timer()
{
    const AlertButtonState state = AlertButton(m_shell.alerts().log(), m_shell.translator());
    AlertBut->setText(state.caption);
    QFont font = AlertBut->font();
    // The font is set only when the weight changes, which spares the button a new layout on every
    // half-second tick.
    if (font.bold() != state.bold) {
        font.setBold(state.bold);
        AlertBut->setFont(font);
    }
}

void ConnectionPanel::refresh()
{
    ComStat->setText(m_hub.status());
    IniCom->setText(m_hub.iniComCaption());
    Leer->setEnabled(m_hub.transferButtonsEnabled());
    Escribir->setEnabled(m_hub.transferButtonsEnabled());
    // The range goes before the value, because QProgressBar ignores a value outside its range. The
    // value is clamped as well: 120 with a maximum of 100 is drawn as 100.
    if (PBar->maximum() != m_hub.progressMax())
        PBar->setRange(0, m_hub.progressMax());
    PBar->setValue(qBound(0, m_hub.progressValue(), m_hub.progressMax()));

    const DeviceInfoLabels& info = m_hub.infoLabels();
    FirmText->setText(info.firmText);
    SerialText->setText(info.serialText);
    VBatText->setText(info.vbatText);
    MaxHText->setText(info.maxHText);
    UsedHText->setText(info.usedHText);
    Label9->setText(info.rssiText);
    // Clamped for the same reason: 40 is drawn as 32 and -1 as 0, where QProgressBar would
    // otherwise keep the old bar.
    RSSIBar->setValue(qBound(0, info.rssiBar, SignalBarMax));
}
