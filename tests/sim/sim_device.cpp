/*
 * Runs the simulated device as a byte-driven state machine without a clock of its own: the caller
 * passes the time in with every call. receive() steers each byte to the modem's command mode or to
 * the device, where bytes gather into a frame, the frame becomes a SimRequest, and the handler
 * found by its code answers through reply(), replyNumbered() or sendRaw(). All output, modem echo
 * included, ends up in one time-ordered queue that takeOutput() drains. The modem's "+++" escape
 * completes only in tick(), so a caller using the modem has to keep calling it.
 */
#include "sim/sim_device.h"

#include "link/framing.h"
#include "sim/sim_handlers.h"

#include <algorithm>

SimHandlerTable DefaultSimHandlers()
{
    // add() overwrites an earlier entry with the same code, so the order of these calls decides
    // which handler a shared code ends up with.
    SimHandlerTable table;
    AddHelloHandlers(table);
    AddInfoHandlers(table);
    // The configuration upload first: the voice list passes the upload lines
    // that are not its own on to it.
    AddConfigHandlers(table);
    AddRequestHandlers(table);
    AddVoiceListHandlers(table);
    AddToolHandlers(table);
    AddFactoryTestHandlers(table);
    return table;
}

SimDevice::SimDevice(SimOptions options, SimHandlerTable handlers)
    : m_options(std::move(options)), m_handlers(std::move(handlers))
{
    // Reads m_options because the parameter has already been moved from.
    m_locked = !m_options.password.isEmpty();
    m_echo = m_options.modem.echo;
}

// ---- input ---------------------------------------------------------------------

void SimDevice::receive(const QByteArray& bytes, qint64 nowMs)
{
    // Time never runs backwards here, even if a caller passes an older value; reply due times are
    // counted from m_now.
    m_now = std::max(m_now, nowMs);
    for (char c : bytes) {
        if (m_options.modem.enabled && !m_dataMode) {
            modemByte(c, nowMs);
            continue;
        }
        // Inside a frame a '+' is ordinary data, as in a "+TLF=" statement, so it counts towards
        // the escape only between frames.
        if (m_options.modem.enabled && c == '+' && !m_inLine) {
            ++m_pluses;
            m_lastPlusAt = nowMs;
            continue;
        }
        // Any other byte breaks the run, so "++" followed by a frame does not count towards a
        // later escape.
        m_pluses = 0;
        deviceByte(c, nowMs);
    }
}

void SimDevice::tick(qint64 nowMs)
{
    m_now = std::max(m_now, nowMs);
    // With the default guard of 800 ms, a third '+' at 5000 lets the escape through from 5800 on.
    // The call stays up, so "ATO" can return to it.
    if (m_options.modem.enabled && m_dataMode && m_pluses >= 3 && nowMs - m_lastPlusAt >= m_options.modem.guardMs) {
        m_pluses = 0;
        m_dataMode = false;
        note(QStringLiteral("modem escape"));
        modemReply("OK");
    }
}

void SimDevice::deviceByte(char c, qint64 nowMs)
{
    if (m_raw) {
        m_now = std::max(m_now, nowMs);
        if (m_raw(*this, c))
            return;
        m_raw = nullptr;   // the raw transfer is over: this byte is framing's
    }
    // Between frames everything but FrameStart is dropped. FrameEnd is never stored in m_line,
    // while the FrameStart is.
    if (!m_inLine) {
        if (c == FrameStart) {
            m_inLine = true;
            m_line = QByteArray(1, FrameStart);
        }
        return;
    }
    if (c == FrameEnd) {
        m_inLine = false;
        deviceLine(m_line, nowMs);
        m_line.clear();
        return;
    }
    m_line += c;
}

void SimDevice::deviceLine(const QByteArray& raw, qint64 nowMs)
{
    const std::optional<QByteArray> held = DecodeReplyLine(raw);
    if (!held) {
        note(QStringLiteral("! bad frame"));
        return;
    }
    SimRequest request;
    request.line = *held;
    // "#41CNT3=1500" splits into code "41" and data "CNT3=1500". Only the code is upper-cased; the
    // data keeps its case.
    request.code = held->mid(1, 2).toUpper();
    request.data = held->mid(3);
    // Counted after decoding, so a bad frame does not shift the request number that silentRequest
    // refers to.
    request.index = ++m_requests;
    request.atMs = nowMs;

    // The password never goes into the log.
    const QString shown = request.code == "11" ? QStringLiteral("#11****") : QString::fromLatin1(request.line);
    note(QStringLiteral("< ") + shown);

    if (m_options.faults.silentRequest == request.index) {
        note(QStringLiteral("! silent ") + shown);
        return;
    }
    // Tested before the handler lookup, so a locked device answers "#PASSWORD?" even to a code it
    // does not know.
    if (m_options.faults.passwordForever || (m_locked && request.code != "11")) {
        reply("#PASSWORD?");
        return;
    }
    const SimHandler* handler = m_handlers.find(request.code);
    if (!handler) {
        note(QStringLiteral("! unknown ") + shown);
        return;
    }
    (*handler)(*this, request);
}

// ---- modem -------------------------------------------------------------------------

void SimDevice::modemByte(char c, qint64 nowMs)
{
    // The echo comes before the command is run, so "ATE0" and its '\r' are still echoed.
    if (m_echo)
        queue(QByteArray(1, c), nowMs);
    if (c == '\r') {
        const QByteArray command = m_command.trimmed();
        m_command.clear();
        if (!command.isEmpty())
            modemCommand(command, nowMs);
    } else if (c != '\n') {
        m_command += c;
    }
}

void SimDevice::modemCommand(const QByteArray& command, qint64 nowMs)
{
    note(QStringLiteral("modem< ") + QString::fromLatin1(command));
    ++m_commands;
    // Every non-empty command counts, whatever it says: with cmeBusy 2 the first two fail and the
    // third is carried out.
    if (m_commands <= m_options.modem.cmeBusy) {
        modemReply("+CME ERROR: 515");
        return;
    }
    const QByteArray upper = command.toUpper();
    if (upper == "ATE0" || upper == "ATE1") {
        m_echo = upper == "ATE1";
        modemReply("OK");
    } else if (upper == "AT") {
        modemReply(m_options.modem.atReply);
    } else if (upper.startsWith("ATD")) {
        const QByteArray answer = m_options.modem.dialReply;
        if (answer.startsWith("CONNECT")) {
            // The state changes at once although the answer is due only after dialDelayMs. A new
            // call drops a half-received frame and locks the device again if it has a password.
            m_callUp = true;
            m_dataMode = true;
            m_inLine = false;
            m_locked = !m_options.password.isEmpty();
        }
        modemReply(answer, m_options.modem.dialDelayMs);
    } else if (upper == "ATH" || upper == "ATH0") {
        m_callUp = false;
        m_dataMode = false;
        modemReply("OK");
    } else if (upper == "ATO" && m_callUp) {
        // Unlike a dial, this leaves m_locked alone, so a session already unlocked stays so.
        // Without a call up, "ATO" falls through to the plain "OK" below.
        m_dataMode = true;
        modemReply("CONNECT 9600");
    } else if (upper.startsWith("AT")) {
        modemReply("OK");
    } else {
        modemReply("ERROR");
    }
    Q_UNUSED(nowMs);
}

void SimDevice::modemReply(const QByteArray& text, int delayMs)
{
    note(QStringLiteral("modem> ") + QString::fromLatin1(text));
    queue("\r\n" + text + "\r\n", m_now + delayMs);
}

// ---- output ------------------------------------------------------------------------

void SimDevice::reply(const QByteArray& line, bool damaged)
{
    ++m_replies;
    QByteArray frame = DeviceFrame(QByteArrayView(line));
    if (frame.isEmpty())
        return;
    QString entry = QStringLiteral("> ") + QString::fromLatin1(line);
    if (damaged || m_options.faults.corruptReply == m_replies) {
        // The sum is taken without the leading '#'. The cast wraps it, so a right value of FF is
        // sent as 00, and the padding keeps two digits: 0A, not A.
        const uint8_t wrong = static_cast<uint8_t>(FrameChecksum(QByteArrayView(line).sliced(1)) + 1);
        frame.replace(1, 2, QByteArray::number(wrong, 16).toUpper().rightJustified(2, '0'));
        entry += QStringLiteral(" (bad checksum)");
    }
    if (!m_options.faults.noise.isEmpty()
        && (m_options.faults.noiseReply == 0 || m_options.faults.noiseReply == m_replies)) {
        frame.prepend(m_options.faults.noise);
        entry += QStringLiteral(" (noise first)");
    }
    note(entry);
    queue(frame, m_now + m_options.replyDelayMs);
}

void SimDevice::replyNumbered(const QByteArray& replyCode, const QList<QByteArray>& lines)
{
    // Each line goes through reply() and takes a reply number of its own: three lines use up four,
    // with the end line. An empty list sends just the end line.
    int number = 0;
    for (const QByteArray& line : lines)
        reply("#" + replyCode + QByteArray::number(number++).rightJustified(3, '0') + line);
    reply("#" + replyCode);
}

void SimDevice::sendRaw(const QByteArray& bytes, int delayMs)
{
    queue(bytes, m_now + delayMs);
}

void SimDevice::queue(const QByteArray& bytes, qint64 dueMs)
{
    // Output leaves in the order it was queued.
    m_lastDue = std::max(m_lastDue, dueMs);
    // m_lastDue never falls, so an echo due at 1050 behind a dial answer due at 1200 waits until
    // 1200 and joins that entry. Due times therefore rise strictly along the queue.
    if (!m_out.empty() && m_out.back().dueMs == m_lastDue)
        m_out.back().bytes += bytes;
    else
        m_out.push_back(Out{m_lastDue, bytes});
}

QByteArray SimDevice::takeOutput(qint64 nowMs)
{
    QByteArray out;
    // Because due times rise along the queue, the first entry that is not yet due ends the search.
    while (!m_out.empty() && m_out.front().dueMs <= nowMs) {
        out += m_out.front().bytes;
        m_out.pop_front();
    }
    return out;
}

std::optional<qint64> SimDevice::nextOutputAt() const
{
    if (m_out.empty())
        return std::nullopt;
    return m_out.front().dueMs;
}
