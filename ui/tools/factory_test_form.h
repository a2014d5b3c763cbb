#pragma once

#include "shell/hub_lock.h"
#include "tools/factory_test.h"

#include <QWidget>
#include <functional>
#include <memory>

class ApplicationShell;
class Comms;
class PcClock;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QProgressBar;
class QPushButton;
class QTimer;
class SettingsStore;

// A factory test window ("Test", "TestRX6", "TestVF", "TestJ400"): starts the
// family's test sequence on the connected board and shows its steps, the
// board's serial number, battery voltage and GSM level, and the verdict. The
// sequence itself is FactoryTest.
class FactoryTestForm : public QWidget {
    Q_OBJECT
public:
    // counter: the factory serial counter; iniCom: the hub's connect button.
    FactoryTestForm(FactoryTestKind kind, Comms& comms, SettingsStore& counter, const PcClock& pcClock,
                    std::function<void()> iniCom, QWidget* parent = nullptr);
    ~FactoryTestForm() override;

    FactoryTest& test() { return m_test; }

    // "Iniciar Test": runs the sequence (the button stays disabled meanwhile).
    void Command1_Click();
    // "Iniciar/ Parar Comunicacion": stops a running sequence, then asks the
    // hub to open or close the link.
    void Command2_Click();
    // Start button and displays; every second while the window is shown.
    void Timer1_Timer();

    // The window's lock (none when empty): "Iniciar Test" rests while it
    // holds, and a click does nothing.
    HubLockFn hubLock;
    // The lock changed: the start button follows it at once.
    void lockChanged();

    QLabel* Titulo = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* LabelTest = nullptr;
    QLCDNumber* DigitSerial = nullptr;
    QLCDNumber* DigitVin = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QCheckBox* Check1 = nullptr;   // VF only: "No probar ED"
    QLabel* Label1 = nullptr;      // RX6 only
    QWidget* Picture1 = nullptr;   // VE only: the jumper position
    QTimer* Timer1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool canStart() const;

    Comms& m_comms;
    FactoryTest m_test;
    std::function<void()> m_iniCom;
};

// The four factory test windows, by family.
struct FactoryTestForms {
    FactoryTestForm* Test = nullptr;
    FactoryTestForm* TestRX6 = nullptr;
    FactoryTestForm* TestVF = nullptr;
    FactoryTestForm* TestJ400 = nullptr;
};

// Creates the four windows, puts them into the main window and registers
// them for the hidden key "TEST", which shows the selected model's own.
// counter: the factory serial counter; null for the program's settings
// (QSettings "TestBravik"/"NS"), which then live as long as the windows.
FactoryTestForms InstallFactoryTests(ApplicationShell& shell, Comms& comms, const PcClock& pcClock,
                                     SettingsStore* counter, std::function<void()> iniCom);
