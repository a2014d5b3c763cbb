/*
 * Provides the factory test windows, one per test kind, and registers them with the shell. A
 * window starts or cancels its test object, which reports back through hooks that write to the
 * status line, the serial display and the signal bar. While the window is visible, a one-second
 * timer refreshes the readings and decides whether the start button is enabled. The windows share
 * one serial counter and one callback that works the link.
 */
#include "tools/factory_test_form.h"

#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/device_state.h"
#include "shell/settings_store.h"
#include "shell/text_forms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kTimerMs = 1000;

// The jig's jumper: a three-pin header with the cap on the first two pins.
class JumperPicture : public QWidget {
public:
    explicit JumperPicture(QWidget* parent) : QWidget(parent) { setFixedSize(90, 50); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // An outline one pixel wide is drawn one pixel beyond the rectangle's size, so it is
        // shrunk to keep the right and bottom edges inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setBrush(QColor(40, 40, 40));
        // The cap spans x 10 to 56 and so covers the pins at 18 and 42, but not the one at 66. The
        // pins are painted after it to stay visible.
        p.drawRoundedRect(QRectF(10, 14, 46, 22), 3, 3);
        p.setBrush(QColor(200, 170, 60));
        for (int pin = 0; pin < 3; ++pin)
            p.drawRect(QRectF(18 + pin * 24, 21, 8, 8));
    }
};

QLCDNumber* Display(QWidget* parent, int digits)
{
    auto* lcd = new QLCDNumber(digits, parent);
    lcd->setSegmentStyle(QLCDNumber::Flat);
    // The width follows the digit count: 10 digits give 230 pixels, 6 give 142.
    lcd->setFixedSize(digits * 22 + 10, 40);
    return lcd;
}

} // namespace

FactoryTestForm::FactoryTestForm(FactoryTestKind kind, Comms& comms, SettingsStore& counter, const PcClock& pcClock,
                                 std::function<void()> iniCom, QWidget* parent)
    : QWidget(parent), m_comms(comms), m_test(kind, comms, counter, comms.prompts(), pcClock), m_iniCom(std::move(iniCom))
{
    auto* layout = new QVBoxLayout(this);
    Titulo = new QLabel(QStringLiteral("TEST"), this);
    QFont big = Titulo->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Titulo->setFont(big);
    layout->addWidget(Titulo);

    Frame3 = new QGroupBox(QStringLiteral("Test"), this);
    auto* grid = new QGridLayout(Frame3);
    Command1 = new QPushButton(QStringLiteral("Iniciar Test"), Frame3);
    Command2 = new QPushButton(QStringLiteral("Iniciar/ Parar Comunicacion"), Frame3);
    // Stays disabled until Timer1_Timer or lockChanged finds that canStart holds.
    Command1->setEnabled(false);
    grid->addWidget(Command1, 0, 0);
    grid->addWidget(Command2, 0, 1);
    // Counts the grid rows, since some exist for one kind only: the status line is in row 2 for
    // RX6 and VF, and in row 1 for the others.
    int row = 1;
    if (kind == FactoryTestKind::RX6) {
        Label1 = new QLabel(QStringLiteral("Iniciar el test con la bateria desconectada."), Frame3);
        grid->addWidget(Label1, row++, 0, 1, 2);
    }
    if (kind == FactoryTestKind::VF) {
        Check1 = new QCheckBox(QStringLiteral("No probar ED"), Frame3);
        grid->addWidget(Check1, row++, 0, 1, 2);
    }
    LabelTest = new QLabel(QStringLiteral("Preparado"), Frame3);
    LabelTest->setWordWrap(true);
    LabelTest->setMinimumHeight(40);
    QFont status = LabelTest->font();
    status.setPointSize(status.pointSize() + 2);
    status.setBold(true);
    LabelTest->setFont(status);
    grid->addWidget(LabelTest, row++, 0, 1, 2);

    DigitSerial = Display(Frame3, 10);
    DigitVin = Display(Frame3, 6);
    ProgressBar1 = new QProgressBar(Frame3);
    ProgressBar1->setRange(0, 32);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(230);
    grid->addWidget(new QLabel(QStringLiteral("Serial:"), Frame3), row, 0);
    grid->addWidget(DigitSerial, row++, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("VIn:"), Frame3), row, 0);
    grid->addWidget(DigitVin, row++, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Gsm:"), Frame3), row, 0);
    grid->addWidget(ProgressBar1, row++, 1, Qt::AlignLeft);
    if (kind == FactoryTestKind::VE) {
        Picture1 = new JumperPicture(Frame3);
        grid->addWidget(new QLabel(QStringLiteral("Posicion jumper para prueba:"), Frame3), row, 0);
        grid->addWidget(Picture1, row++, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);
    Frame3->setMaximumWidth(560);
    layout->addWidget(Frame3);
    layout->addStretch(1);

    m_test.hooks.status = [this](const QString& text) { LabelTest->setText(text); };
    m_test.hooks.serialShown = [this](const QString& serial) { DigitSerial->display(serial); };
    // QProgressBar ignores a value outside its range and would keep the old one, so the level is
    // clamped first: 40 shows as 32, -1 as 0.
    m_test.hooks.signalLevel = [this](int level) { ProgressBar1->setValue(qBound(0, level, 32)); };
    // The callback may be empty, and calling an empty std::function throws.
    m_test.hooks.closeLink = [this] {
        if (m_iniCom)
            m_iniCom();
    };

    Timer1 = new QTimer(this);
    Timer1->setInterval(kTimerMs);
    connect(Timer1, &QTimer::timeout, this, &FactoryTestForm::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &FactoryTestForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FactoryTestForm::Command2_Click);
}

FactoryTestForm::~FactoryTestForm() = default;

// The one condition for starting, used both to enable the button and to check the click.
bool FactoryTestForm::canStart() const
{
    // A port that went away counts as closed before the hub has noticed.
    return m_comms.device().ConnectionActive && m_comms.isOpen() && !m_test.running()
           && DeviceRequestsAllowed(hubLock);
}

void FactoryTestForm::lockChanged()
{
    Command1->setEnabled(canStart());
}

void FactoryTestForm::Command1_Click()
{
    // The link or the lock may have changed since the button was last refreshed.
    if (!canStart())
        return;
    Command1->setEnabled(false);
    // Check1 exists only in the VF window; for the other kinds the null pointer makes this false.
    m_test.skipKeys = Check1 && Check1->isChecked();
    m_test.run();
    // Brings the button and the readings up to date at once instead of at the next tick.
    Timer1_Timer();
}

void FactoryTestForm::Command2_Click()
{
    // A running test is cancelled before the link is touched. The callback is then called whether
    // or not a test was running.
    if (m_test.running())
        m_test.cancel();
    if (m_iniCom)
        m_iniCom();
}

void FactoryTestForm::Timer1_Timer()
{
    const DeviceState& device = m_comms.device();
    // Set before the early return, so that the button is also disabled when the link is lost; the
    // displays then keep their last readings.
    Command1->setEnabled(canStart());
    if (!device.ConnectionActive || !m_comms.isOpen())
        return;
    DigitVin->display(BlankNumber(device.BatteryVoltage));
    // The RX6 window shows the serial number only at the end of a run.
    if (m_test.kind() != FactoryTestKind::RX6)
        DigitSerial->display(device.SerialNumber);
}

void FactoryTestForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Fills the window immediately, as the timer's first tick comes a second later.
    Timer1_Timer();
    Timer1->start();
}

void FactoryTestForm::hideEvent(QHideEvent* event)
{
    Timer1->stop();
    QWidget::hideEvent(event);
}

FactoryTestForms InstallFactoryTests(ApplicationShell& shell, Comms& comms, const PcClock& pcClock,
                                     SettingsStore* counter, std::function<void()> iniCom)
{
    MainWindow& window = shell.window();
    if (!counter) {
        // The program's serial counter lives as long as the main window.
        auto* owner = new QObject(&window);
        // The store is deleted when owner is destroyed, and owner goes with the window as its
        // child.
        auto* store = new QtSettingsStore(QtSettingsStore::factorySerial());
        QObject::connect(owner, &QObject::destroyed, [store] { delete store; });
        counter = store;
    }
    FactoryTestForms forms;
    const std::pair<NavPage, FactoryTestKind> kinds[] = {{NavPage::Test, FactoryTestKind::VE},
                                                         {NavPage::TestRX6, FactoryTestKind::RX6},
                                                         {NavPage::TestVF, FactoryTestKind::VF},
                                                         {NavPage::TestJ400, FactoryTestKind::J400}};
    // Runs parallel to kinds: entry k receives the form built from kinds[k], so k = 1 fills
    // TestRX6. A new kind needs an entry in both arrays and a higher loop bound.
    FactoryTestForm** out[] = {&forms.Test, &forms.TestRX6, &forms.TestVF, &forms.TestJ400};
    for (int k = 0; k < 4; ++k) {
        auto* form = new FactoryTestForm(kinds[k].second, comms, *counter, pcClock, iniCom);
        // canStart consults this lock, and the connection below refreshes the button when the
        // shell reports a change, without waiting for the timer.
        form->hubLock = [&shell] { return shell.lock(); };
        QObject::connect(&shell, &ApplicationShell::lockChanged, form, &FactoryTestForm::lockChanged);
        window.addPage(form);
        MainWindow* w = &window;
        shell.pages().setPage(kinds[k].first, {[w, form] { w->hidePage(form); }, {}, [w, form] { w->showPage(form); }});
        *out[k] = form;
    }
    return forms;
}
