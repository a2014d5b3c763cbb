#pragma once

#include "shell/translate_fn.h"
#include "shell/hub_lock.h"
#include "tools/terminal.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Comms;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class UserPrompts;

// "Terminal": console commands and frames typed by hand, the device's trace
// output, command files and saving the trace.
class TerminalWindow : public QWidget {
    Q_OBJECT
public:
    TerminalWindow(Comms& comms, UserPrompts& prompts, TranslateFn translate, QWidget* parent = nullptr);

    void LoadText();
    void Form_Activate();
    void Form_Deactivate();
    // Takes what the device sent since the last tick (every 100 ms while
    // the terminal is the active window).
    void Timer1_Timer();

    void EnviarBut_Click();
    void TramaBut_Click();
    void FileBut_Click();
    void SaveBut_Click();
    void BorrarBut_Click();
    void CheckTrace_Click();

    // The window's lock (none when empty). While it holds the terminal
    // sends nothing and takes nothing from the port: commands, frames, the
    // trace switch and files rest, and a click does nothing.
    HubLockFn hubLock;
    // True while the connection hub works on the link in its tick (none
    // when empty): the link is the hub's even between two of its requests.
    std::function<bool()> hubWorking;
    // The lock or the link changed: the controls follow it. A trace switch
    // the device is owed is not sent from here (this runs inside the lock's
    // notification, and a send changes the lock again): it goes out once
    // the notification has returned and the link is free.
    void lockChanged();

    bool sendingFile() const { return m_sendingFile; }
    // The trace as kept (TextWin shows it).
    const QString& trace() const { return m_trace; }

    // File dialogs; tests replace them. "" when cancelled.
    std::function<QString(const QString& filter)> askOpenPath;
    std::function<QString(const QString& filter)> askSavePath;
    // Waits of a command file (tests shorten them).
    CommandFileTimings fileTimings;

    QPlainTextEdit* TextWin = nullptr;
    QLineEdit* TextComando = nullptr;
    QLineEdit* TextTrama = nullptr;
    QGroupBox* EnviarFrame = nullptr;
    QPushButton* EnviarBut = nullptr;
    QPushButton* TramaBut = nullptr;
    QPushButton* FileBut = nullptr;
    QPushButton* SaveBut = nullptr;
    QPushButton* BorrarBut = nullptr;
    QCheckBox* CheckTrace = nullptr;
    QProgressBar* PBar = nullptr;
    QTimer* Timer1 = nullptr;

private:
    // Sends one frame as it stands; refused while another operation holds
    // the link.
    bool send(const QString& request);
    // Tells the device to send its trace or not, once the link is free:
    // the switch is owed until then, and only the last one asked for goes.
    void switchTrace(bool on);
    // Sends the owed trace switch when the link is free; while only a
    // refresh or the hub's tick holds it, tries again a moment later; while
    // the lock holds, waits for it to let go (lockChanged). Dropped when no
    // link is open.
    void sendOwedTrace();
    bool linkFree() const { return DeviceRequestsAllowed(hubLock); }
    void showSendControlsEnabled();
    void showTrace();
    QString text(const char* spanish) const;
    void message(const QString& text);

    Comms& m_comms;
    UserPrompts& m_prompts;
    TranslateFn m_translate;
    QString m_trace;
    bool m_active = false;
    bool m_sendingFile = false;
    // The trace switch the device is owed: it could not go out when the
    // terminal was shown or left.
    std::optional<bool> m_traceOwed;
    // Runs sendOwedTrace from the event loop, never from the caller's stack.
    QTimer* m_traceRetry = nullptr;
};
