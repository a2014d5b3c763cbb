#include "link/comms.h"

#include "link/framing.h"
#include "link/link_clock.h"
#include "link/reply_lines.h"
#include "link/serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/text_forms.h"

#include <algorithm>

namespace {

// How often the carrier-detect line and the port are looked at while a link
// is open (the port gives no event for a carrier change).
constexpr int kWatchIntervalMs = 200;

// A drain ends with the first quiet wait; a device that never stops talking
// must not keep the link in a drain for ever, so a drain also ends after
// this long and the operation goes on.
constexpr int kDrainLimitMs = 10000;

// Hayes modem dialogue while opening and closing a link.
constexpr int kModemCommandWaitMs = 1000;
constexpr int kDialExtraMs = 30000;
constexpr int kHangUpWaitMs = 5000;
constexpr int kGuardBeforeMs = 1000;
constexpr int kGuardBetweenMs = 200;
constexpr int kGuardAfterMs = 1000;

constexpr int kCableReplyTimeoutMs = 1000;
constexpr int kModemReplyTimeoutMs = 10000;
constexpr int kTxSerDrainMs = 200;
constexpr int kTxGsmDrainMs = 100;
constexpr int kSends = 3;
constexpr int kPasswordAttempts = 3;

const QString kModemBusyError = QStringLiteral("+CME ERROR: 515");

// Reads the port byte by byte, handing each byte to `take`, until `take`
// says the line is complete, the port closes or the wait ends: one wait
// bounds the whole line, so a line still incomplete when it ends is lost.
// True when the line was completed.
template <typename Take>
bool readLine(SerialPort& port, LinkClock& clock, int timeOutMs, Take&& take)
{
    if (!port.isOpen())
        return false;
    bool complete = false;
    clock.waitFor(timeOutMs, [&] {
        if (!port.isOpen())
            return true;
        while (port.bytesAvailable() > 0) {
            const QByteArray byte = port.read(1);
            if (byte.isEmpty())
                break;
            if (take(byte[0])) {
                complete = true;
                return true;
            }
        }
        return false;
    });
    return complete;
}

// Overwrites bytes that may have carried a secret before they are freed.
void wipe(QByteArray& bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

void wipe(QString& text)
{
    text.fill(QChar(u'\0'));
    text.clear();
}

} // namespace

Comms::Comms(SerialPort& port, LinkClock& clock, UserPrompts& prompts, DeviceState& device,
             const ModelState& model, QObject* parent)
    : QObject(parent), m_port(port), m_clock(clock), m_prompts(prompts), m_device(device), m_model(model)
{
}

Comms::~Comms()
{
    stopWatch();
}

void Comms::setTranslator(std::function<QString(const QString&)> translate)
{
    m_translate = std::move(translate);
}

QString Comms::translate(const QString& text) const
{
    return m_translate ? m_translate(text) : text;
}

bool Comms::isOpen() const
{
    return m_port.isOpen();
}

// ---- replies ----------------------------------------------------------------

QString LinkReply::GetField(int field) const
{
    return ::GetField(m_text, field);
}

QString LinkReply::GetField1(int field) const
{
    return ::GetField1(m_text, field);
}

// ---- transport ------------------------------------------------------------

LinkReply Comms::TxSer(const QString& text, int timeOutMs)
{
    if (!m_port.isOpen())
        return LinkReply::failed(LinkFailure::PortClosed);
    QByteArray bytes = text.toLatin1();
    QByteArray frame = DeviceFrame(QByteArrayView(bytes));
    wipe(bytes);
    if (frame.isEmpty())
        return LinkReply::failed(timeOutMs > 0 ? LinkFailure::NoReply : LinkFailure::NotAwaited);
    if (timeOutMs <= 0) {
        m_port.write(frame);
        wipe(frame);
        return LinkReply::failed(LinkFailure::NotAwaited);
    }
    // A request that waits is judged only by a line received after it was
    // sent.
    const qint64 drainEnd = m_clock.nowMs() + kDrainLimitMs;
    while (m_clock.nowMs() < drainEnd && RxSer(kTxSerDrainMs)) {
    }
    LinkReply reply = LinkReply::failed(LinkFailure::NoReply);
    for (int send = 0; send < kSends && m_port.isOpen(); ++send) {
        m_port.write(frame);
        reply = RxSer(timeOutMs);
        if (reply)
            break;
    }
    wipe(frame);
    if (!reply && !m_port.isOpen())
        return LinkReply::failed(LinkFailure::PortClosed);
    return reply;
}

LinkReply Comms::RxSer(int timeOutMs)
{
    QByteArray line;
    bool inLine = false;
    const bool complete = readLine(m_port, m_clock, timeOutMs, [&](char c) {
        if (!inLine) {
            if (c == FrameStart) {
                inLine = true;
                line = QByteArray(1, FrameStart);
            }
            return false;
        }
        if (c == FrameEnd)
            return true;
        line += c;
        return false;
    });
    if (!complete)
        return LinkReply::failed(m_port.isOpen() ? LinkFailure::NoReply : LinkFailure::PortClosed);
    const std::optional<QByteArray> held = DecodeReplyLine(line);
    if (!held)
        return LinkReply::failed(LinkFailure::Rejected);
    return LinkReply::line(QString::fromLatin1(*held));
}

LinkReply Comms::TxGsm(const QString& text, int timeOutMs)
{
    if (!m_port.isOpen())
        return LinkReply::failed(LinkFailure::PortClosed);
    const qint64 drainEnd = m_clock.nowMs() + kDrainLimitMs;
    while (m_clock.nowMs() < drainEnd && RxGsm(kTxGsmDrainMs)) {
    }
    QByteArray line = text.toLatin1();
    line += '\r';
    LinkReply reply = LinkReply::failed(timeOutMs > 0 ? LinkFailure::NoReply : LinkFailure::NotAwaited);
    for (int send = 0; send < kSends && m_port.isOpen(); ++send) {
        m_port.write(line);
        if (timeOutMs <= 0)
            break;
        reply = RxGsm(timeOutMs);
        if (reply && reply.text() != kModemBusyError)
            break;
    }
    if (!reply && !m_port.isOpen())
        return LinkReply::failed(LinkFailure::PortClosed);
    return reply;
}

LinkReply Comms::RxGsm(int timeOutMs)
{
    QByteArray line;
    bool started = false;
    const bool complete = readLine(m_port, m_clock, timeOutMs, [&](char byte) {
        const auto c = static_cast<unsigned char>(byte);
        if (!started) {
            // CR, LF, blanks, control and 8-bit characters before a line.
            if (c <= 32 || c >= 127)
                return false;
            started = true;
        } else if (c == '\r') {
            return true;
        }
        line += static_cast<char>(c);
        return false;
    });
    if (!complete)
        return LinkReply::failed(m_port.isOpen() ? LinkFailure::NoReply : LinkFailure::PortClosed);
    return LinkReply::line(QString::fromLatin1(line));
}

QString Comms::GetChar(int timeOutMs)
{
    QString got;
    m_clock.waitFor(timeOutMs, [&] {
        if (!m_port.isOpen())
            return true;
        if (m_port.bytesAvailable() <= 0)
            return false;
        const QByteArray byte = m_port.read(1);
        if (byte.isEmpty())
            return false;
        got = QString::fromLatin1(byte);
        return true;
    });
    return got;
}

void Comms::Delay(int timeOutMs)
{
    m_clock.sleep(timeOutMs);
}

bool Comms::WaitSent(int timeOutMs)
{
    m_clock.waitFor(timeOutMs, [&] { return !m_port.isOpen() || m_port.bytesToWrite() == 0; });
    return m_port.isOpen() && m_port.bytesToWrite() == 0;
}

// ---- link open and close ----------------------------------------------------

QStringList Comms::ScanPorts()
{
    QStringList usable;
    // Probing reopens the link's one port: never while a link is open.
    if (m_ended || m_port.isOpen())
        return usable;
    for (const QString& name : m_port.systemPortNames()) {
        if (m_port.open(name))
            usable << name;
        m_port.close();
    }
    return usable;
}

bool Comms::StartComs(const QString& port, const QString& addres)
{
    if (m_ended)
        return false;
    stopWatch();
    m_port.close();
    // Nothing read from an earlier device may steer this one.
    resetDeviceInfo();
    ++m_device.LinkNumber;

    if (!m_port.open(port)) {
        showPortError(port, QStringLiteral("No se puede abrir el puerto "), m_port.errorString());
        return false;
    }
    if (!openLink(addres)) {
        // A port that went away while opening is reported like one that
        // failed to open; any other refusal is reported by the caller.
        const bool lost = !m_port.isOpen() && !m_port.errorString().isEmpty();
        m_port.close();
        if (lost)
            showPortError(port, QStringLiteral("Se ha perdido el puerto "), m_port.errorString());
        return false;
    }
    clearBusy();
    startWatch();
    return true;
}

bool Comms::openLink(const QString& addres)
{
    if (!addres.isEmpty()) {
        ReplyTimeout = kModemReplyTimeoutMs;
        TxGsm(QStringLiteral("ATE0"), kModemCommandWaitMs);
        if (!TxGsm(QStringLiteral("AT"), kModemCommandWaitMs).text().startsWith(QLatin1String("OK")))
            return false;
        TxGsm(QStringLiteral("AT+IFC=2,2"), kModemCommandWaitMs);
        if (!TxGsm(QStringLiteral("ATD") + addres, ReplyTimeout + kDialExtraMs).text().startsWith(QLatin1String("CONNECT")))
            return false;
    } else {
        ReplyTimeout = kCableReplyTimeoutMs;
        const qint64 drainEnd = m_clock.nowMs() + kDrainLimitMs;
        while (m_clock.nowMs() < drainEnd && RxSer(kCableReplyTimeoutMs)) {
        }
    }

    const LinkReply hello = TxSer(QStringLiteral("#40"), ReplyTimeout);
    if (hello.text().startsWith(QLatin1String("#BF")))
        return true;
    if (!hello.text().startsWith(QLatin1String("#PASSWORD?")))
        return false;

    for (int attempt = 0; attempt < kPasswordAttempts && m_port.isOpen(); ++attempt) {
        std::optional<QString> password = m_prompts.askPassword();
        if (!password || password->isEmpty())
            continue;   // cancelled: the attempt is used up, nothing is sent
        QString request = QStringLiteral("#11") + *password;
        wipe(*password);
        const LinkReply answer = TxSer(request, ReplyTimeout);
        wipe(request);
        if (answer.text() == QLatin1String("#PassWord=1"))
            return true;
    }
    return false;
}

void Comms::CloseComs(bool modem)
{
    stopWatch();
    if (modem && m_port.isOpen()) {
        // Guard time, "+++" as single characters, guard time: the modem
        // leaves data mode and takes commands again.
        Delay(kGuardBeforeMs);
        m_port.write(QByteArrayLiteral("+"));
        Delay(kGuardBetweenMs);
        m_port.write(QByteArrayLiteral("+"));
        Delay(kGuardBetweenMs);
        m_port.write(QByteArrayLiteral("+"));
        Delay(kGuardAfterMs);
        TxGsm(QStringLiteral("ATH"), kHangUpWaitMs);
    }
    m_port.close();
}

void Comms::endForExit()
{
    m_ended = true;
    stopWatch();
    m_port.setDtr(false);
    m_port.close();
    m_device.ConnectionActive = false;
    m_clock.endWaits();
}

void Comms::showPortError(const QString& port, const QString& what, const QString& reason)
{
    // Which port, and why, in the program's language.
    QString text = translate(what) + port;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + translate(reason);
    m_prompts.message(m_model.CurrentModelName, text);
}

// ---- carrier watch ----------------------------------------------------------

void Comms::startWatch()
{
    stopWatch();
    m_lastCarrier = m_port.carrierDetect();
    m_watchId = m_clock.startRepeating(kWatchIntervalMs, [this] { watchTick(); });
}

void Comms::stopWatch()
{
    if (m_watchId) {
        m_clock.stopRepeating(*m_watchId);
        m_watchId.reset();
    }
    m_lastCarrier.reset();
}

void Comms::watchTick()
{
    if (!m_watchId)
        return;
    if (!m_port.isOpen()) {
        onLinkLost();
        return;
    }
    const std::optional<bool> carrier = m_port.carrierDetect();
    const bool dropped = carrier.has_value() && !*carrier && m_lastCarrier.value_or(false);
    m_lastCarrier = carrier;
    if (dropped)
        onLinkLost();
}

void Comms::onLinkLost()
{
    // Watch no more first: the notice runs the event loop, and the next tick
    // must not show it again.
    stopWatch();
    m_prompts.message(m_model.CurrentModelName, translate(QStringLiteral("Se corto la comunicacion")));
    // Then close the link, so an operation in progress fails at once and the
    // window no longer shows a device as connected.
    m_port.close();
    m_device.ConnectionActive = false;
    emit linkLost();
}

// ---- device information ---------------------------------------------------

void Comms::resetDeviceInfo()
{
    m_device.resetDeviceInfo();
    m_device.FlowTotals = {};
    m_device.DeviceClock = {};
    m_labels = {};
    emit deviceInfoChanged();
}

void Comms::clearBusy()
{
    if (m_busy)
        releaseBusy();
}

void Comms::takeBusy()
{
    m_busy = true;
    m_busyByUser = m_refreshes == 0;
    if (m_busyByUser)
        emit userExchangeChanged(true);
}

void Comms::releaseBusy()
{
    const bool wasUser = UserExchange();
    m_busy = false;
    m_busyByUser = false;
    if (wasUser)
        emit userExchangeChanged(false);
}

void Comms::ReadInfo()
{
    const LinkRefreshScope refresh(*this);
    const CommsBusyScope busy(*this);
    ReadInfo(busy);
}

void Comms::ReadInfo(const CommsBusyScope& held)
{
    if (!m_port.isOpen() || !held.holds(*this))
        return;
    m_device.ProductId = -1;
    bool whole = false;
    for (int attempt = 0; attempt < kSends && !whole; ++attempt) {
        ExpectedLine = 0;
        m_pendingFeatures.reset();
        m_featuresUnreadable = false;
        LinkReply reply = TxSer(QStringLiteral("#44"), ReplyTimeout);
        bool accepted = false;
        if (reply.text().startsWith(QLatin1String("#BB"))) {
            while (reply && reply.text() != QLatin1String("#BB")) {
                accepted = ParseInfoLine(reply);
                if (!accepted)
                    break;
                reply = RxSer(ReplyTimeout);
            }
        }
        // Good only when the end line followed accepted lines. A line lost
        // or damaged on the way (ordinary through a modem) or a silence
        // before the end line leaves the answer partial: it is asked for
        // again, and the values already taken from it stay.
        whole = accepted && reply && reply.text() == QLatin1String("#BB");
    }
    // The mask is the device's report only from an answer that came whole:
    // one refused or cut short sets nothing that anything could follow.
    if (whole && !m_featuresUnreadable) {
        m_device.DeviceFeatures = m_pendingFeatures.value_or(0);
        m_device.FeaturesKnown = true;
    }
    m_pendingFeatures.reset();
    emit deviceInfoChanged();
}

bool Comms::ParseInfoLine(const LinkReply& reply)
{
    const std::optional<NumberedReplyLine> line = ParseNumberedReplyLine(reply.text(), u"#BB");
    if (!line || line->number != ExpectedLine)
        return false;
    ++ExpectedLine;

    const QString& key = line->key;
    const QString value = reply.GetField(2);
    const double number = LeadingNumber(value);
    // A value that does not fit its variable is not stored; the rest of
    // the answer goes on.
    if (key == QLatin1String("PRODUCT_ID")) {
        if (const auto id = RoundToInt16(number))
            m_device.ProductId = *id;
    } else if (key == QLatin1String("VERSION")) {
        m_device.FirmwareVersion = static_cast<float>(number);
        m_labels.firmText = QString::number(static_cast<double>(m_device.FirmwareVersion) / 100.0, 'f', 2);
    } else if (key == QLatin1String("FEATURES")) {
        // Held until the answer has come whole (ReadInfo commits it).
        if (const auto features = RoundToInt32(number))
            m_pendingFeatures = *features;
        else
            m_featuresUnreadable = true;
    } else if (key == QLatin1String("SERIAL")) {
        m_device.SerialNumber = value;
        m_labels.serialText = value;
    } else if (key == QLatin1String("VBAT")) {
        m_device.BatteryVoltage = static_cast<float>(number);
        m_labels.vbatText = BlankNumber(m_device.BatteryVoltage) + QLatin1Char('V');
    } else if (key == QLatin1String("RSSI")) {
        if (const auto level = RoundToInt16(number)) {
            m_device.SignalLevel = *level;
            // The bar runs from 0 to 32; the label shows the value as read.
            m_labels.rssiBar = std::clamp<int>(*level, 0, 32);
            m_labels.rssiText = QLatin1Char('(') + PlainNumber(*level) + QLatin1Char(')');
        }
    } else if (key == QLatin1String("LOG.SIZE")) {
        m_device.LogSize = number;
        m_labels.maxHText = BlankNumber(m_device.LogSize) + QStringLiteral(" Registros");
    } else if (key == QLatin1String("LOG.USE")) {
        m_device.LogUsed = number;
        m_labels.usedHText = BlankNumber(m_device.LogUsed) + QStringLiteral(" Registros");
    }
    return true;
}
