/*
 * Plays the device end of a serial link in virtual time. Written bytes collect until a CR
 * completes a line, the line is tried against the rules in the order they were added, and the
 * reply is scheduled on the clock, whose callback puts it in the receive buffer. A successful
 * open, a close and a vanish each advance the session number, which ties a scheduled reply to the
 * opening it was made for.
 */
#include "support/fake_serial_port.h"

#include "link/framing.h"
#include "support/virtual_clock.h"

#include <algorithm>

FakeSerialPort::FakeSerialPort(VirtualClock& clock) : m_clock(clock) {}

void FakeSerialPort::onRequest(const QString& request, const QStringList& replies, int delayMs, int times)
{
    QByteArray line = DeviceFrame(request);
    line.chop(1);   // rules match lines without their CR
    QList<QByteArray> framed;
    for (const QString& reply : replies)
        framed << DeviceFrame(reply);
    m_rules << Rule{line, false, framed, delayMs, times};
}

void FakeSerialPort::onLine(const QByteArray& line, const QList<QByteArray>& replies, int delayMs, int times)
{
    m_rules << Rule{line, false, replies, delayMs, times};
}

void FakeSerialPort::onLinePrefix(const QByteArray& prefix, const QList<QByteArray>& replies, int delayMs, int times)
{
    m_rules << Rule{prefix, true, replies, delayMs, times};
}

void FakeSerialPort::deliver(const QByteArray& bytes, int delayMs)
{
    const quint64 session = m_session;
    // Checking m_open alone is not enough: a reply scheduled in session 1 finds the port open
    // again in session 3 after a close and a reopen, and must still be dropped.
    m_clock.scheduleIn(delayMs, [this, bytes, session] {
        if (m_open && session == m_session)
            m_rx += bytes;
    });
}

void FakeSerialPort::deliverFrame(const QString& line, int delayMs)
{
    deliver(DeviceFrame(line), delayMs);
}

// Unlike close(), this leaves closeCount and openName alone, so a lost device can be told from a
// port the program closed.
void FakeSerialPort::vanish(const QString& description)
{
    m_error = description;
    m_open = false;
    m_rx.clear();
    ++m_session;
}

QByteArray FakeSerialPort::written() const
{
    QByteArray all;
    for (const Write& w : writes)
        all += w.bytes;
    return all;
}

QStringList FakeSerialPort::requests() const
{
    QStringList out;
    for (const QByteArray& line : lines) {
        const std::optional<QByteArray> held = DecodeReplyLine(line);
        out << (held ? QString::fromLatin1(*held) : QStringLiteral("?"));
    }
    return out;
}

int FakeSerialPort::countLines(const QByteArray& prefix) const
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith(prefix); }));
}

bool FakeSerialPort::open(const QString& nameOrPath)
{
    opened << nameOrPath;
    if (openErrors.contains(nameOrPath)) {
        m_error = openErrors.value(nameOrPath);
        return false;
    }
    m_error.clear();
    m_open = true;
    dtr = true;   // as the real port opens
    openName = nameOrPath;
    m_rx.clear();
    // close() and vanish() keep a half-written line, which would otherwise become the start of the
    // first line of this opening.
    m_lineBuf.clear();
    ++m_session;
    return true;
}

void FakeSerialPort::close()
{
    if (m_open)
        ++closeCount;
    m_open = false;
    m_rx.clear();
    openName.clear();
    ++m_session;
}

bool FakeSerialPort::write(const QByteArray& bytes)
{
    if (!m_open)
        return false;
    writes << Write{m_clock.nowMs(), bytes};
    // New bytes queue behind those still leaving: at 2 ms a byte, 5 bytes written at 100 are out
    // at 110, and 3 more written at 104 are out at 116.
    m_sentAt = std::max(m_sentAt, m_clock.nowMs()) + qint64(msPerByte) * bytes.size();
    if (msPerByte > 0)
        m_clock.schedule(m_sentAt, [] {});   // lets a wait look again when the bytes have left
    // Only a write of exactly one "+" counts as an escape; "+++" in a single write goes into the
    // line buffer.
    if (bytes == "+") {
        ++escapes;
        return true;
    }
    for (char c : bytes) {
        if (c == '\r') {
            // The buffer is emptied before the line is handled, because otherLine may write to the
            // port again and would otherwise extend this line.
            const QByteArray line = m_lineBuf;
            m_lineBuf.clear();
            lines << line;
            lineWritten(line);
        } else {
            m_lineBuf += c;
        }
    }
    return true;
}

qint64 FakeSerialPort::bytesToWrite() const
{
    if (!m_open || msPerByte <= 0)
        return 0;
    const qint64 left = m_sentAt - m_clock.nowMs();
    // Rounds up so that a partly sent byte still counts: 5 ms left at 2 ms a byte gives 3.
    return left <= 0 ? 0 : (left + msPerByte - 1) / msPerByte;
}

QByteArray FakeSerialPort::read(qint64 maxSize)
{
    if (!m_open || maxSize <= 0)
        return {};
    const QByteArray out = m_rx.left(maxSize);
    m_rx.remove(0, out.size());
    return out;
}

bool FakeSerialPort::setDtr(bool on)
{
    if (!m_open)
        return false;
    dtr = on;
    return true;
}

void FakeSerialPort::lineWritten(const QByteArray& line)
{
    for (Rule& rule : m_rules) {
        // A used-up rule is passed over, so a rule with times 1 can give the first answer and a
        // later rule for the same line the following ones.
        if (rule.times == 0)
            continue;
        const bool match = rule.prefix ? line.startsWith(rule.line) : line == rule.line;
        if (!match)
            continue;
        if (rule.times > 0)
            --rule.times;
        QByteArray reply;
        for (const QByteArray& part : rule.replies)
            reply += part;
        // A matching rule without reply bytes still takes the line: nothing arrives, and otherLine
        // is not called.
        if (!reply.isEmpty())
            deliver(reply, rule.delayMs);
        return;
    }
    if (otherLine)
        otherLine(line);
}
