#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class SerialPort;
class LinkClock;
class UserPrompts;
struct DeviceState;
struct ModelState;

// What the general page shows of the device information, as texts ready for
// its labels and the value of its signal bar.
struct DeviceInfoLabels {
    QString firmText;   // FirmText: "2.15"
    QString serialText; // SerialText
    QString vbatText;   // VBatText: " 3.6V"
    QString maxHText;   // MaxHText: " 20000 Registros"
    QString usedHText;  // UsedHText
    QString rssiText;   // Label9: "(18)"
    int rssiBar = 0;    // RSSIBar, 0..32
};

// The program's one path to the datalogger: the serial port, the framing of
// device lines and modem lines, the waits, opening and closing a link and the
// device information request. Everything runs on the thread that owns it
// (the window thread); every wait keeps that thread's events running.
class Comms : public QObject {
    Q_OBJECT
public:
    Comms(SerialPort& port, LinkClock& clock, UserPrompts& prompts, DeviceState& device,
          const ModelState& model, QObject* parent = nullptr);
    ~Comms() override;

    // Texts shown to the user pass through this (the translation table);
    // unset, they are shown as they are.
    void setTranslator(std::function<QString(const QString&)> translate);

    // ---- link state -------------------------------------------------------
    // The last line received: "#" + body after a framed read ("#BF"), the
    // modem's line after a modem read ("OK"), "" after a time-out, a rejected
    // frame or a read on a closed port.
    QString RxBuf;
    // The statement the upload sends next.
    QString TxBuf;
    // True while a composite device operation runs (see CommsBusyScope).
    bool CommsBusy = false;
    // Reply wait of the open link: 1000 ms on a cable, 10000 ms through a
    // modem; 0 until the first link is opened.
    int ReplyTimeout = 0;
    // The number the next numbered answer line must carry.
    int16_t ExpectedLine = 0;
    // Number of the next upload line / the last line number read.
    int16_t LineCount = 0;

    // ---- transport --------------------------------------------------------
    // Sends the request "#" + body as a device frame. With timeOutMs > 0 it
    // first drops lines still arriving (200 ms of silence ends the drain),
    // then sends up to three times until a valid line of any code comes, and
    // leaves that line in RxBuf ("" when none came or the port is closed).
    // With timeOutMs <= 0 it only sends, once, and RxBuf keeps its value.
    void TxSer(const QString& text, int timeOutMs);
    // Reads one device frame into RxBuf within timeOutMs; true when a frame
    // with a valid checksum arrived. Bytes before the "#" are skipped.
    bool RxSer(int timeOutMs);
    // Sends one modem command line (text + CR). It drops modem lines still
    // arriving, then sends up to three times while the answer is missing or
    // is the modem's busy error "+CME ERROR: 515"; with timeOutMs 0 it sends
    // once and reads nothing. The answer is left in RxBuf.
    void TxGsm(const QString& text, int timeOutMs);
    // Reads one modem line into RxBuf (leading CR, LF, blanks and other
    // non-printing characters skipped); true when a line ended with CR.
    bool RxGsm(int timeOutMs);
    // The next received character, or "" when none came within timeOutMs.
    QString GetChar(int timeOutMs);
    // Lets events run for timeOutMs.
    void Delay(int timeOutMs);
    // Waits until every queued byte has left the port; false on time-out or
    // a closed port.
    bool WaitSent(int timeOutMs);
    // The Field-th comma-separated field / brace group of RxBuf.
    QString GetField(int field) const;
    QString GetField1(int field) const;

    // ---- link open and close ---------------------------------------------
    // Probes the system's serial devices (open, then close) and returns the
    // names of those that opened, in ascending order. Shows no message. Does
    // nothing while a link is open.
    QStringList ScanPorts();
    // Opens a link on the port (a system name or a path) over a direct cable
    // (addres "") or through a Hayes modem that dials addres: modem dialogue,
    // hello, and up to three password attempts on a locked device. Device
    // information is reset first. True when the device accepted the link;
    // on every failure the port is closed again. A port that cannot be opened
    // (or is lost while opening) is reported with the system's description.
    bool StartComs(const QString& port, const QString& addres);
    // Leaves the modem's data mode and hangs up ("+++" with guard times, then
    // "ATH") when modem is true, then closes the port.
    void CloseComs(bool modem);
    bool isOpen() const;

    // ---- device information ----------------------------------------------
    // Asks the device who it is ("#44") and fills DeviceState and the labels.
    // Does nothing on a closed port or while another operation runs.
    void ReadInfo();
    const DeviceInfoLabels& infoLabels() const { return m_labels; }

    // Forgets everything read from a device (done when a link opens).
    void resetDeviceInfo();

    // The parts the link is built on, for operations built on top of it.
    SerialPort& port() { return m_port; }
    LinkClock& clock() { return m_clock; }
    DeviceState& device() { return m_device; }
    const ModelState& model() const { return m_model; }
    UserPrompts& prompts() { return m_prompts; }
    QString translate(const QString& text) const;

signals:
    // DeviceState or the labels changed (after ReadInfo, after a reset).
    void deviceInfoChanged();
    // The carrier dropped or the port went away while a link was open: the
    // notice has been shown, the port is closed and ConnectionActive is false.
    void linkLost();

private:
    bool openLink(const QString& addres);
    bool ParseInfoLine();
    void startWatch();
    void stopWatch();
    void watchTick();
    void onLinkLost();
    // "<what><port>: <reason>", translated, titled with the model name.
    void showPortError(const QString& port, const QString& what, const QString& reason);

    SerialPort& m_port;
    LinkClock& m_clock;
    UserPrompts& m_prompts;
    DeviceState& m_device;
    const ModelState& m_model;
    std::function<QString(const QString&)> m_translate;
    DeviceInfoLabels m_labels;

    std::optional<int> m_watchId;       // carrier and port watch while a link is open
    std::optional<bool> m_lastCarrier;  // carrier detect as last seen
};

// Holds CommsBusy for one composite operation and clears it on every way
// out. The operation tests CommsBusy first and fails at once while it is set.
class CommsBusyScope {
public:
    explicit CommsBusyScope(Comms& comms) : m_comms(comms) { m_comms.CommsBusy = true; }
    ~CommsBusyScope() { m_comms.CommsBusy = false; }
    CommsBusyScope(const CommsBusyScope&) = delete;
    CommsBusyScope& operator=(const CommsBusyScope&) = delete;

private:
    Comms& m_comms;
};
