#include "link/device_requests.h"

#include "link/comms.h"
#include "link/pc_clock.h"
#include "link/reply_lines.h"
#include "link/request_support.h"
#include "link/serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/text_forms.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace {

// A request that checks its answer's code is made this often at most.
constexpr int kRequests = 3;

// A whole number of two characters as the device writes it; not a number
// reads 0.
int twoDigits(QStringView line, qsizetype from)
{
    const double value = LeadingNumber(line.mid(from, 2));
    return RoundToInt16(value).value_or(0);
}

// Sends a request (with its drain and its three sends) until an answer with
// the expected code comes, kRequests times at most. That answer, or nothing
// when it did not come.
std::optional<LinkReply> askUntil(Comms& comms, const QString& request, QStringView replyCode)
{
    for (int i = 0; i < kRequests && comms.port().isOpen(); ++i) {
        LinkReply reply = comms.TxSer(request, comms.ReplyTimeout);
        if (HasReplyPrefix(reply.text(), replyCode))
            return reply;
    }
    return std::nullopt;
}

// One request whose answer must be exactly `expected`.
bool askExactly(Comms& comms, const QString& request, QStringView expected)
{
    return comms.TxSer(request, comms.ReplyTimeout).text() == expected;
}

// One request whose answer is not examined; true when some answer came.
bool askAnswered(Comms& comms, const QString& request)
{
    return comms.TxSer(request, comms.ReplyTimeout).ok();
}

} // namespace

QString OutputRequest(int output, bool on)
{
    return (on ? QStringLiteral("#47") : QStringLiteral("#48")) + PlainNumber(output);
}

QString SetTotalRequest(int16_t index, int32_t newVal)
{
    return QStringLiteral("#41CNT") + PlainNumber(index) + QLatin1Char('=') + PlainNumber(newVal);
}

QString SetExpValueRequest(int16_t index, int32_t newVal)
{
    return QStringLiteral("#41EXP") + PlainNumber(index) + QLatin1Char('=') + PlainNumber(newVal);
}

QString WriteClockRequest(const QDateTime& pcTime)
{
    const QDate d = pcTime.date();
    const QTime t = pcTime.time();
    auto two = [](int v) { return PlainNumber(v, 2); };
    return QStringLiteral("#5C") + two(d.year() % 100) + two(d.month()) + two(d.day()) + two(t.hour())
        + two(t.minute()) + two(t.second());
}

std::optional<QDateTime> ParseDeviceClock(QStringView line)
{
    if (!line.startsWith(u"#A2"))
        return std::nullopt;
    const int year = 2000 + twoDigits(line, 3);
    const int month = twoDigits(line, 5);
    const int day = twoDigits(line, 7);
    const int hour = twoDigits(line, 9);
    const int minute = twoDigits(line, 11);
    const int second = twoDigits(line, 13);
    // Calendar arithmetic: every part may run over into the next unit.
    QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    const qint64 seconds = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    const qint64 days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const qint64 rest = seconds - days * 86400;
    date = date.addDays(days);
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(rest)));
}

bool ReadTotalCount(Comms& comms)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    const std::optional<LinkReply> reply = askUntil(comms, QStringLiteral("#20"), u"#DF");
    if (!reply)
        return false;
    std::array<int32_t, 10>& totals = comms.device().FlowTotals;
    for (int k = 0; k <= 8; ++k) {
        // A count the variable cannot hold keeps the value it had.
        if (const std::optional<int32_t> count = RoundToInt32(LeadingNumber(reply->GetField(k + 2))))
            totals[k] = *count;
    }
    return true;
}

bool ReadDeviceRTC(Comms& comms)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    const std::optional<LinkReply> reply = askUntil(comms, QStringLiteral("#5D"), u"#A2");
    if (!reply)
        return false;
    const std::optional<QDateTime> clock = ParseDeviceClock(reply->text());
    if (!clock || !clock->isValid())
        return false;
    comms.device().DeviceClock = *clock;
    return true;
}

bool WriteDeviceRTC(Comms& comms, const PcClock& pc)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    return askExactly(comms, WriteClockRequest(pc.now()), u"#A3");
}

bool SetOutput(Comms& comms, int outputMask)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    bool allAnswered = comms.port().isOpen();
    // Every output gets its request even when an earlier one went
    // unanswered: each is a setting of its own.
    for (int i = 0; i < comms.model().OutputCount && i < 16; ++i) {
        const bool on = (outputMask & (1 << i)) != 0;
        if (!askAnswered(comms, OutputRequest(i, on)))
            allAnswered = false;
    }
    return allAnswered;
}

bool SetSingleOutput(Comms& comms, int16_t output, bool value)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    return askAnswered(comms, OutputRequest(output, value));
}

bool SetTotalCNT(Comms& comms, int16_t index, int32_t newVal)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    return askExactly(comms, SetTotalRequest(index, newVal), u"#BE1");
}

bool SetExpValue(Comms& comms, int16_t index, int32_t newVal)
{
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    return askExactly(comms, SetExpValueRequest(index, newVal), u"#BE1");
}
