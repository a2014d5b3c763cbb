#pragma once

#include <QWidget>
#include <optional>

class ApplicationShell;
class HubController;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// The connection controls of the general page: the port and modem choice,
// opening and closing the link, reading and writing the configuration, the
// status and progress, the device information and the alert button. The
// hub (HubController, held by the application shell) does the work; this
// widget sets its requests, ticks it every second while it is shown on the
// page it stands on, and redraws when the hub reports a change.
class ConnectionPanel : public QWidget {
    Q_OBJECT
public:
    // page: the window the controls stand on; the hub serves its requests
    // only while that window is the current one.
    ConnectionPanel(ApplicationShell& shell, QWidget* page);

    void LoadText();
    // The first load: ports searched, the port used last time offered again,
    // the controls drawn and the timers started.
    void Form_Load();

    // Button handlers (also driven by the tests and the tools).
    void IniCom_Click();
    void Leer_Click();
    void Escribir_Click();
    void SearchBut_Click();
    // One tick of the connection timer (the timer calls it every second).
    void TimerComms_Timer();
    // The alert button's caption and weight (every 500 ms).
    void Timer1_Timer();

    QComboBox* Puerto = nullptr;
    QPushButton* SearchBut = nullptr;
    QCheckBox* ModemCheck = nullptr;
    QLineEdit* CallNum = nullptr;
    QPushButton* IniCom = nullptr;
    QPushButton* Leer = nullptr;
    QPushButton* Escribir = nullptr;
    QLabel* ComStat = nullptr;
    QProgressBar* PBar = nullptr;
    QLabel* FirmText = nullptr;
    QLabel* SerialText = nullptr;
    QLabel* VBatText = nullptr;
    QLabel* MaxHText = nullptr;
    QLabel* UsedHText = nullptr;
    QProgressBar* RSSIBar = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* AlertBut = nullptr;
    QTimer* TimerComms = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void refresh();
    // The hub's connection target follows the port and modem controls.
    void syncTarget();
    void ModemCheck_Click();
    QString tr(const QString& text) const;

    ApplicationShell& m_shell;
    HubController& m_hub;
    QWidget* m_page;
    QGroupBox* m_framePort = nullptr;
    QGroupBox* m_frameInfo = nullptr;
    QLabel* m_infoLabels[6] = {};   // Label1, Label2, Label4, Label5, Label6, Label7
};
