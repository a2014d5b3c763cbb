#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "sim/sim_transfer_faults.h"

// A simulated datalogger: the device side of the link protocol, without any
// I/O. Bytes from the program go in with receive(); the bytes to send back,
// each with the time it is due, come out of takeOutput(). SimPty serves it
// on a pseudo-terminal; tests may also drive it directly.

// Faults the device can be told to make.
struct SimFaults {
    int corruptReply = 0;     // the Nth framed reply (from 1) goes out with its checksum off by one
    int silentRequest = 0;    // the Nth valid framed request (from 1) gets no answer
    QByteArray noise;         // bytes sent ahead of a framed reply ...
    int noiseReply = 0;       // ... ahead of the Nth reply only (0: ahead of every reply)
    bool rejectPassword = false;   // every password is wrong
    bool passwordForever = false;  // every request, a password too, is answered "#PASSWORD?"
};

// A Hayes modem in front of the device: command mode until a dial connects,
// data mode after it, "+++" with a guard time back to command mode.
struct SimModem {
    bool enabled = false;
    QByteArray atReply = "OK";             // answer to "AT"
    QByteArray dialReply = "CONNECT 9600"; // answer to "ATD..." ("BUSY", "NO CARRIER" ...)
    int dialDelayMs = 200;                 // time the dial takes
    int cmeBusy = 0;                       // the first N commands get "+CME ERROR: 515"
    bool echo = true;                      // echo commands until "ATE0"
    int guardMs = 800;                     // quiet time after "+++" before the escape counts
};

// The firmware update ("#F0", the image, "#F1", the loader) and the console
// of the terminal ("#01", "#04").
struct SimToolOptions {
    int eraseMs = 50;                       // "#DWLD_READY" comes this long after "#DWLD_ERASING"
    QByteArray eraseReply = "#DWLD_ERASING"; // answer to "#F0"
    bool neverReady = false;                // "#DWLD_READY" never comes
    int dotsEvery = 4096;                   // "..." after every so many image bytes (0: never)
    int consoleRejects = 0;                 // the first N console commands get "#PARSE_ERR"
};

// Faults of the answer to "#44", the device information.
struct SimInfoFaults {
    QByteArray damagedKey;    // the line of this key goes out with its checksum off by one
    QByteArray loseAfterKey;  // the line after this key's is never sent: the next keeps its own number
    bool silent = false;      // no answer at all
    int times = -1;           // how many answers to "#44" carry the faults (-1: every one)
};

struct SimOptions {
    QList<QByteArray> infoLines;    // answer to "#44": "KEY,value" lines, numbered when sent
    QList<QByteArray> configLines;  // answer to "#42", for the configuration download
    QString password;               // empty: the device is not locked
    SimFaults faults;
    SimTransferFaults transfer;     // faults of the configuration download and upload
    SimInfoFaults info;             // faults of the device information answer
    SimModem modem;
    SimToolOptions tools;
    int replyDelayMs = 0;           // time the device takes before answering
    bool pace = false;              // 9600 baud: about 1.04 ms per byte each way (SimPty)
    int maxRunMs = 20000;           // SimPty stops by itself after this long
};

// Reads a fixture file: "[info]" and "[config]" sections of device lines,
// one a line; blank lines and lines starting with "#" are skipped.
bool LoadSimFixture(const QString& path, SimOptions& options, QString* error = nullptr);

// A framed request as the device received it.
struct SimRequest {
    QByteArray line;     // "#" + body, e.g. "#41CNT3=1500"
    QByteArray code;     // the command code, e.g. "41"
    QByteArray data;     // the body after the code, e.g. "CNT3=1500"
    int index = 0;       // 1 for the first valid request
    qint64 atMs = 0;
};

class SimDevice;
using SimHandler = std::function<void(SimDevice&, const SimRequest&)>;

// Request handlers by command code ("40", "44"). Each group of requests
// registers its handlers from a file of its own (sim_handlers.h).
class SimHandlerTable {
public:
    void add(const QByteArray& code, SimHandler handler) { m_handlers[code.toUpper()] = std::move(handler); }
    const SimHandler* find(const QByteArray& code) const
    {
        auto it = m_handlers.find(code.toUpper());
        return it == m_handlers.end() ? nullptr : &it->second;
    }

private:
    std::map<QByteArray, SimHandler> m_handlers;
};

// Every handler the simulator knows.
SimHandlerTable DefaultSimHandlers();

class SimDevice {
public:
    explicit SimDevice(SimOptions options, SimHandlerTable handlers = DefaultSimHandlers());

    // Bytes from the program, received at nowMs.
    void receive(const QByteArray& bytes, qint64 nowMs);
    // Time passes (the modem's escape guard time).
    void tick(qint64 nowMs);
    // Output due by nowMs, in order.
    QByteArray takeOutput(qint64 nowMs);
    // When the next output is due, if any is queued.
    std::optional<qint64> nextOutputAt() const;

    // ---- for handlers --------------------------------------------------------
    // Sends a device line ("#BF") framed, after the reply delay, faults
    // applied; damaged: its checksum off by one.
    void reply(const QByteArray& line, bool damaged = false);
    // Sends a numbered transfer: "#" + code + "000" + first line, ... then the
    // end line "#" + code ("#BB000PRODUCT_ID,4" ... "#BB").
    void replyNumbered(const QByteArray& replyCode, const QList<QByteArray>& lines);
    // Sends bytes as they are.
    void sendRaw(const QByteArray& bytes, int delayMs = 0);
    // From now on every received byte goes to `sink` instead of the device
    // framing, for as long as it returns true (a raw file transfer); the
    // byte it refuses goes to the framing. The sink must not set another
    // one itself.
    void setRawInput(std::function<bool(SimDevice&, char)> sink) { m_raw = std::move(sink); }

    // Whatever a handler wants kept for the test to look at, by name
    // (statements received by an upload, a clock that was set ...).
    QMap<QByteArray, QList<QByteArray>> records;

    const SimOptions& options() const { return m_options; }
    SimOptions& options() { return m_options; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }

    // ---- what happened --------------------------------------------------------
    // "< #40" received, "> #BF" sent, "modem< AT", "modem> OK", "! bad frame",
    // "! silent #44"; password text is never written here.
    const QStringList& log() const { return m_log; }
    void note(const QString& entry) { m_log << entry; }
    int requestCount() const { return m_requests; }
    int replyCount() const { return m_replies; }
    int passwordTries() const { return m_passwordTries; }
    void countPasswordTry() { ++m_passwordTries; }
    bool modemCallUp() const { return m_callUp; }

private:
    void deviceByte(char c, qint64 nowMs);
    void deviceLine(const QByteArray& raw, qint64 nowMs);
    void modemByte(char c, qint64 nowMs);
    void modemCommand(const QByteArray& command, qint64 nowMs);
    void modemReply(const QByteArray& text, int delayMs = 0);
    void queue(const QByteArray& bytes, qint64 dueMs);

    SimOptions m_options;
    SimHandlerTable m_handlers;
    qint64 m_now = 0;
    bool m_locked = false;
    std::function<bool(SimDevice&, char)> m_raw;

    // device framing
    QByteArray m_line;
    bool m_inLine = false;

    // modem
    bool m_callUp = false;     // a dial connected and no hang-up since
    bool m_dataMode = false;   // bytes go to the device, not to the modem
    bool m_echo = true;
    QByteArray m_command;
    int m_commands = 0;
    int m_pluses = 0;
    qint64 m_lastPlusAt = 0;

    struct Out {
        qint64 dueMs;
        QByteArray bytes;
    };
    std::deque<Out> m_out;
    qint64 m_lastDue = 0;

    QStringList m_log;
    int m_requests = 0;
    int m_replies = 0;
    int m_passwordTries = 0;
};
