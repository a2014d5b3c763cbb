#pragma once

#include "link/serial_port.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class VirtualClock;

// A serial port with a scripted device behind it, on virtual time. Every line
// the program writes (bytes up to a CR) is matched against the scripted
// rules in order; the first live rule that matches answers with its replies
// after its delay. A line no rule matches gets no answer. Single "+" writes
// (the modem escape) are counted, not added to a line.
class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(VirtualClock& clock);

    // ---- script -------------------------------------------------------------
    // A device request ("#40") answered by device lines ("#BF"), framed both
    // ways. times < 0: for ever; otherwise the rule answers that many times.
    void onRequest(const QString& request, const QStringList& replies, int delayMs = 0, int times = -1);
    // A raw line (without CR, e.g. "AT") answered by raw bytes ("\r\nOK\r\n").
    void onLine(const QByteArray& line, const QList<QByteArray>& replies, int delayMs = 0, int times = -1);
    // Any line whose text starts with prefix.
    void onLinePrefix(const QByteArray& prefix, const QList<QByteArray>& replies, int delayMs = 0, int times = -1);
    // A handler for every line no rule matched.
    std::function<void(const QByteArray& line)> otherLine;

    // Bytes arriving from the device delayMs from now.
    void deliver(const QByteArray& bytes, int delayMs = 0);
    // A device line ("#BF") arriving framed delayMs from now.
    void deliverFrame(const QString& line, int delayMs = 0);

    // ---- the port's surroundings ------------------------------------------
    QStringList portNames;               // what systemPortNames() lists
    QMap<QString, QString> openErrors;   // name -> error text of a failing open
    std::optional<bool> carrier;         // carrier detect; empty: not available
    int msPerByte = 0;                   // > 0: written bytes take this long to leave
    // The device goes away: the port closes with this description.
    void vanish(const QString& description = QStringLiteral("Input/output error"));

    // ---- what happened --------------------------------------------------------
    struct Write {
        qint64 atMs;
        QByteArray bytes;
    };
    QList<Write> writes;                 // every write, in order
    QByteArray written() const;          // all bytes written
    QList<QByteArray> lines;             // every line written, without CR
    QStringList requests() const;        // framed lines as "#" + body (invalid ones as "?")
    int countLines(const QByteArray& prefix) const;   // lines written that start with prefix
    int escapes = 0;                     // single "+" writes
    QStringList opened;                  // names opened, in order
    int closeCount = 0;
    QString openName;                    // name of the open port

    // ---- SerialPort ---------------------------------------------------------
    bool open(const QString& nameOrPath) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QString errorString() const override { return m_error; }
    bool write(const QByteArray& bytes) override;
    qint64 bytesToWrite() const override;
    qint64 bytesAvailable() const override { return m_open ? m_rx.size() : 0; }
    QByteArray read(qint64 maxSize) override;
    bool setDtr(bool on) override;
    std::optional<bool> carrierDetect() const override { return m_open ? carrier : std::nullopt; }
    QStringList systemPortNames() const override { return portNames; }

    bool dtr = false;                    // set on opening, as the real port does

private:
    struct Rule {
        QByteArray line;
        bool prefix = false;
        QList<QByteArray> replies;
        int delayMs = 0;
        int times = -1;
    };
    void lineWritten(const QByteArray& line);

    VirtualClock& m_clock;
    QList<Rule> m_rules;
    QByteArray m_lineBuf;
    QByteArray m_rx;
    bool m_open = false;
    QString m_error;
    qint64 m_sentAt = 0;     // when the last queued byte has left
    quint64 m_session = 0;   // replies scheduled for an earlier opening are dropped
};
