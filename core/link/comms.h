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
class CommsBusyScope;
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

// Why a read or a request of the link brought no line.
enum class LinkFailure {
    PortClosed,   // the port is closed (or was lost during the wait)
    NoReply,      // the wait ended before a complete line came
    Rejected,     // a line came but its frame was not valid
    NotAwaited,   // sent without waiting: the answer is read later
};

// What a read or a request of the link brought: the line received, or why
// none came. Device lines are held as "#" + body without checksum and
// separator ("#BF", "#DF,120,0"); modem lines as the modem wrote them ("OK").
// A line received is never empty, and a failure has the text "".
class LinkReply {
public:
    static LinkReply line(QString text) { return LinkReply(std::move(text), std::nullopt); }
    static LinkReply failed(LinkFailure why) { return LinkReply(QString(), why); }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString& text() const { return m_text; }
    // Empty when a line came.
    std::optional<LinkFailure> failure() const { return m_failure; }

    // The Field-th comma-separated field / brace group of the line.
    QString GetField(int field) const;
    QString GetField1(int field) const;

private:
    LinkReply(QString text, std::optional<LinkFailure> failure) : m_text(std::move(text)), m_failure(failure) {}

    QString m_text;
    std::optional<LinkFailure> m_failure;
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
    // Reply wait of the open link: 1000 ms on a cable, 10000 ms through a
    // modem; 0 until the first link is opened.
    int ReplyTimeout = 0;
    // The number the next numbered answer line must carry.
    int16_t ExpectedLine = 0;

    // True while a composite device operation runs. Operations take it with
    // a CommsBusyScope; the raw routines below neither test nor set it.
    bool CommsBusy() const { return m_busy; }
    // Forgets a flag left by an operation that never finished, so it cannot
    // block a new link (done before a link is opened).
    void clearBusy();
    // True while the busy flag is held by an exchange the user started (a
    // tool, a page's request, a transfer): one taken while no refresh runs
    // (LinkRefreshScope). The window's file actions rest meanwhile.
    bool UserExchange() const { return m_busy && m_busyByUser; }

    // Numbering of upload lines: the number the next upload line carries,
    // and after an upload the count its closing request sent.
    int16_t LineCount() const { return m_lineCount; }
    void restartLineCount() { m_lineCount = 0; }
    // The number of the upload line being sent; the count moves past it.
    int16_t takeLineNumber() { return m_lineCount++; }

    // ---- transport --------------------------------------------------------
    // Sends the request "#" + body as a device frame. With timeOutMs > 0 it
    // first drops lines still arriving (200 ms of silence ends the drain),
    // then sends up to three times until a valid line of any code comes, and
    // returns that line (PortClosed when the port is closed or lost, else
    // why the last send got no line). With timeOutMs <= 0 it only sends,
    // once, and returns NotAwaited (PortClosed on a closed port): the answer
    // is read later with RxSer.
    LinkReply TxSer(const QString& text, int timeOutMs);
    // Reads one device frame within timeOutMs: the line when a frame with a
    // valid checksum arrived. Bytes before the "#" are skipped.
    LinkReply RxSer(int timeOutMs);
    // Sends one modem command line (text + CR). It drops modem lines still
    // arriving, then sends up to three times while the answer is missing or
    // is the modem's busy error "+CME ERROR: 515" (which is returned when
    // all three got it); with timeOutMs 0 it sends once and reads nothing
    // (NotAwaited).
    LinkReply TxGsm(const QString& text, int timeOutMs);
    // Reads one modem line (leading CR, LF, blanks and other non-printing
    // characters skipped); the line when it ended with CR.
    LinkReply RxGsm(int timeOutMs);
    // The next received character, or "" when none came within timeOutMs.
    QString GetChar(int timeOutMs);
    // Lets events run for timeOutMs.
    void Delay(int timeOutMs);
    // Waits until every queued byte has left the port; false on time-out or
    // a closed port.
    bool WaitSent(int timeOutMs);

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
    // The program is closing: drops DTR and closes the port at once, without
    // a word to the device or the modem (a dialled line drops with DTR), and
    // ends every wait on the link for good. Whatever waits on the device
    // then unwinds at once and fails; no port is opened again, so nothing
    // more is sent.
    void endForExit();

    // ---- device information ----------------------------------------------
    // Asks the device who it is ("#44") and fills DeviceState and the labels.
    // An attempt is good only when its answer came whole, up to the end line;
    // a line refused, damaged or missing before it asks again from line 000
    // (three requests at most), and the values of lines already accepted
    // stay. The feature mask is held back while the answer is read and is
    // committed only by a good attempt (0 when it had no FEATURES line): it
    // makes the features known (DeviceState::FeaturesKnown) until the next
    // link opens. Does nothing on a closed port or while another operation
    // runs. A refresh (LinkRefreshScope), as the hub makes it every second.
    void ReadInfo();
    // The same inside an operation that already holds the busy flag with
    // `held` (does nothing when `held` does not hold this link's flag).
    void ReadInfo(const CommsBusyScope& held);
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
    // UserExchange() changed.
    void userExchangeChanged(bool running);
    // DeviceState or the labels changed (after ReadInfo, after a reset).
    void deviceInfoChanged();
    // The carrier dropped or the port went away while a link was open: the
    // notice has been shown, the port is closed and ConnectionActive is false.
    void linkLost();

private:
    friend class CommsBusyScope;
    friend class LinkRefreshScope;

    void takeBusy();
    void releaseBusy();

    bool openLink(const QString& addres);
    bool ParseInfoLine(const LinkReply& reply);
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
    bool m_busy = false;
    bool m_busyByUser = false;          // the flag was taken outside a refresh
    int m_refreshes = 0;                // LinkRefreshScopes open
    bool m_ended = false;               // endForExit() ran
    // The FEATURES line of the information answer being read, until the
    // answer has come whole; unreadable: a FEATURES value that does not fit.
    std::optional<int32_t> m_pendingFeatures;
    bool m_featuresUnreadable = false;
    int16_t m_lineCount = 0;
};

// Takes the link's busy flag for one composite operation, when no other
// operation holds it, and lets it go on every way out. An operation that did
// not get it fails at once:
//     CommsBusyScope busy(comms);
//     if (!busy)
//         return false;
class CommsBusyScope {
public:
    explicit CommsBusyScope(Comms& comms) : m_comms(comms), m_held(!comms.m_busy)
    {
        if (m_held)
            m_comms.takeBusy();
    }
    ~CommsBusyScope()
    {
        if (m_held)
            m_comms.releaseBusy();
    }
    CommsBusyScope(const CommsBusyScope&) = delete;
    CommsBusyScope& operator=(const CommsBusyScope&) = delete;

    // True when this scope took the flag (and so holds it).
    bool held() const { return m_held; }
    explicit operator bool() const { return m_held; }
    bool holds(const Comms& comms) const { return m_held && &comms == &m_comms; }

private:
    Comms& m_comms;
    const bool m_held;
};

// Marks the work of its scope as a refresh the program makes on its own (the
// hub's device information request, the live view's values): the busy flag
// it takes is no exchange of the user's, and the window's file actions stay
// available. A refresh asked for while another operation holds the flag
// changes nothing of that operation.
class LinkRefreshScope {
public:
    explicit LinkRefreshScope(Comms& comms) : m_comms(comms) { ++m_comms.m_refreshes; }
    ~LinkRefreshScope() { --m_comms.m_refreshes; }
    LinkRefreshScope(const LinkRefreshScope&) = delete;
    LinkRefreshScope& operator=(const LinkRefreshScope&) = delete;

private:
    Comms& m_comms;
};
