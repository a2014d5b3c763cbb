#include "link/live_values.h"

#include "link/comms.h"
#include "link/device_features.h"
#include "link/framing.h"
#include "link/link_clock.h"
#include "link/reply_lines.h"
#include "link/request_support.h"
#include "link/serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store_settings.h"

#include <QLocale>
#include <algorithm>
#include <type_traits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

using Store = std::function<void(const QString& line, RealTimeRecord& live)>;

struct Answer {
    LiveRequest request;
    Store store;
};

QString field(const QString& line, int n)
{
    return GetField(line, n);
}

double number(const QString& line, int n)
{
    return LeadingNumber(field(line, n));
}

// A value as a single-precision float; beyond its range the value becomes
// an infinity of the same sign rather than an undefined conversion.
float single(double value)
{
    constexpr double largest = std::numeric_limits<float>::max();
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// A bit mask of `bits` bits: a whole number (halves to the even neighbour)
// that is either a signed or an unsigned value of that width keeps its bit
// pattern (65535 is all sixteen bits); anything else gives no value.
template <typename T>
std::optional<T> mask(double value)
{
    using U = std::make_unsigned_t<T>;
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<U>::max()))
        return std::nullopt;
    const auto whole = static_cast<long long>(r);
    return static_cast<T>(static_cast<U>(whole));
}

// A number written as the user's regional settings write it: no group
// separators, the regional decimal separator, up to 15 significant digits.
QString regionalNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'G', 15);
}

QString hex2(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

bool isJ400(const ModelState& model)
{
    return model.IsJ400 || model.IsJ400Modbus;
}

bool hasMath(int32_t features)
{
    return HasFeature(features, DeviceFeature::MathChannels);
}

// Names and units that come in groups of `width` fields: name at field
// width * i + nameAt, unit right after it.
void storeNames(const QString& line, int count, int width, int nameAt, QString* names, QString* units)
{
    for (int i = 0; i < count; ++i) {
        names[i] = field(line, width * i + nameAt);
        if (units)
            units[i] = field(line, width * i + nameAt + 1);
    }
}

template <typename T, std::size_t N>
void storeValues(const QString& line, int count, std::array<T, N>& values, std::size_t first = 0)
{
    for (int i = 0; i < count && first + i < N; ++i) {
        const double v = number(line, i + 2);
        if constexpr (std::is_same_v<T, float>)
            values[first + i] = single(v);
        else
            values[first + i] = v;
    }
}

int boundedCount(int count, int capacity)
{
    return std::clamp(count, 0, capacity);
}

QList<Answer> ioParameterBatch(const ModelState& model, int32_t features)
{
    QList<Answer> batch;
    if (isJ400(model)) {
        for (int group = 0; group < 12; ++group) {
            const int first = group * 8;
            const QString request = QStringLiteral("#2B") + hex2(J400ChannelCode(first)) + hex2(J400ChannelCode(first + 7));
            batch << Answer{{request, QStringLiteral("#D4")}, [first](const QString& line, RealTimeRecord& live) {
                                for (int j = 0; j < 8; ++j) {
                                    live.ChannelNames[first + j] = field(line, 2 * j + 2);
                                    live.ChannelUnits[first + j] = field(line, 2 * j + 3);
                                }
                            }};
        }
    }
    if (model.IsPVA410) {
        const int count = boundedCount(model.ModbusCount, 97);
        batch << Answer{{QStringLiteral("#2C"), QStringLiteral("#D3")}, [count](const QString& line, RealTimeRecord& live) {
                            storeNames(line, count, 4, 4, live.ModbusNames.data(), live.ModbusUnits.data());
                        }};
    }
    if (model.IsRX6 || model.IsRX5) {
        batch << Answer{{QStringLiteral("#35"), QStringLiteral("#CA")}, [](const QString& line, RealTimeRecord& live) {
                            storeNames(line, 4, 4, 4, live.ProbeNames.data(), live.ProbeUnits.data());
                        }};
    }
    batch << Answer{{QStringLiteral("#26"), QStringLiteral("#D9")}, [](const QString& line, RealTimeRecord& live) {
                        storeNames(line, 9, 1, 2, live.CounterNames.data(), nullptr);
                    }};
    batch << Answer{{QStringLiteral("#27"), QStringLiteral("#D8")}, [](const QString& line, RealTimeRecord& live) {
                        storeNames(line, 9, 2, 2, live.FlowNames.data(), live.FlowUnits.data());
                    }};
    batch << Answer{{QStringLiteral("#25"), QStringLiteral("#DA")}, [](const QString& line, RealTimeRecord& live) {
                        storeNames(line, 4, 6, 6, live.AnalogNames.data(), live.AnalogUnits.data());
                    }};
    if (hasMath(features)) {
        const int count = boundedCount(model.MathCount, 17);
        batch << Answer{{QStringLiteral("#2A"), QStringLiteral("#D5")}, [count](const QString& line, RealTimeRecord& live) {
                            storeNames(line, count, 4, 4, live.MathNames.data(), live.MathUnits.data());
                        }};
    }
    return batch;
}

QList<Answer> realTimeBatch(const ModelState& model, int32_t features)
{
    QList<Answer> batch;
    if (isJ400(model)) {
        const QString requests[3] = {QStringLiteral("#2F1D3D"), QStringLiteral("#2F7595"), QStringLiteral("#2F95B5")};
        for (int part = 0; part < 3; ++part) {
            const std::size_t first = 32 * part;
            batch << Answer{{requests[part], QStringLiteral("#D0")}, [first](const QString& line, RealTimeRecord& live) {
                                storeValues(line, 32, live.ChannelValues, first);
                            }};
        }
    }
    if (model.IsPVA410) {
        const int count = boundedCount(model.ModbusCount, 97);
        batch << Answer{{QStringLiteral("#2D"), QStringLiteral("#D2")}, [count](const QString& line, RealTimeRecord& live) {
                            storeValues(line, count, live.ModbusValues);
                        }};
    }
    batch << Answer{{QStringLiteral("#20"), QStringLiteral("#DF")}, [](const QString& line, RealTimeRecord& live) {
                        storeValues(line, 9, live.CounterTotals);
                    }};
    batch << Answer{{QStringLiteral("#22"), QStringLiteral("#DD")}, [](const QString& line, RealTimeRecord& live) {
                        storeValues(line, 9, live.FlowRates);
                    }};
    batch << Answer{{QStringLiteral("#23"), QStringLiteral("#DC")}, [](const QString& line, RealTimeRecord& live) {
                        // A state the mask cannot hold keeps the value it had.
                        if (const auto inputs = mask<int16_t>(number(line, 2)))
                            live.InputStates = *inputs;
                        if (const auto outputs = mask<int16_t>(number(line, 3)))
                            live.OutputStates = *outputs;
                        if (const auto flags = mask<int32_t>(number(line, 4)))
                            live.FlagStates = *flags;
                        for (int a = 0; a < 4; ++a)
                            live.AnalogValues[a] = single(number(line, a + 5));
                    }};
    if (hasMath(features)) {
        const int count = boundedCount(model.MathCount, 17);
        batch << Answer{{QStringLiteral("#29"), QStringLiteral("#D6")}, [count](const QString& line, RealTimeRecord& live) {
                            storeValues(line, count, live.MathValues);
                        }};
        batch << Answer{{QStringLiteral("#28"), QStringLiteral("#D7")}, [](const QString& line, RealTimeRecord& live) {
                            for (int r = 0; r < 8; ++r)
                                live.MathResults[r] = regionalNumber(number(line, r + 2));
                        }};
    }
    if (model.IsRX6 || model.IsRX5) {
        batch << Answer{{QStringLiteral("#36"), QStringLiteral("#C9")}, [](const QString& line, RealTimeRecord& live) {
                            storeValues(line, 4, live.ProbeValues);
                        }};
    }
    return batch;
}

QList<LiveRequest> requestsOf(const QList<Answer>& batch)
{
    QList<LiveRequest> out;
    for (const Answer& a : batch)
        out << a.request;
    return out;
}

QStringView replyCodeOf(const QString& line)
{
    return QStringView(line).left(3);
}

// Expected reply codes taken in order: a line takes the first expected entry
// at or after the cursor that carries its code; the entries it passes over
// are answers that did not come.
struct InOrder {
    QStringList codes;
    qsizetype next = 0;

    qsizetype take(QStringView code)
    {
        for (qsizetype j = next; j < codes.size(); ++j) {
            if (codes[j] == code) {
                next = j + 1;
                return j;
            }
        }
        return -1;
    }
    void skipOne()
    {
        if (next < codes.size())
            ++next;
    }
    bool done() const { return next >= codes.size(); }
};

// Sends the batch and stores the answers that come. Empty when the batch
// was refused (busy, closed port); else which answers came.
std::optional<QList<bool>> runBatch(Comms& comms, const QList<Answer>& batch, RealTimeRecord& live)
{
    CommsBusyScope busy(comms);
    if (!busy || !comms.port().isOpen())
        return std::nullopt;

    // Lines that came before this batch was sent answer something else: late
    // answers of an earlier batch, or what is left of another exchange.
    PendingReplies& pending = PendingReplies::of(comms);
    InOrder waiting{pending.codes};
    DropWaitingLines(comms, [&](const QString& line) { waiting.take(replyCodeOf(line)); });
    const QStringList owed = pending.codes.mid(waiting.next);
    pending.codes.clear();

    for (const Answer& a : batch)
        comms.TxSer(a.request.request, 0);

    // The device answers in order: what it still owed an earlier batch comes
    // first, then the answers to this one.
    InOrder expected{owed};
    const qsizetype first = owed.size();
    for (const Answer& a : batch)
        expected.codes << a.request.reply;
    const int wait = comms.ReplyTimeout;
    QList<bool> got(batch.size(), false);
    bool tookLate = false;
    qsizetype strays = 0;
    while (!expected.done()) {
        const qint64 start = comms.clock().nowMs();
        const LinkReply reply = comms.RxSer(wait);
        if (!reply) {
            if (!comms.port().isOpen() || comms.clock().nowMs() - start >= wait)
                break;   // silence: the rest is not coming in time
            // A corrupted line came: most likely the answer expected next.
            expected.skipOne();
            continue;
        }
        const qsizetype j = expected.take(replyCodeOf(reply.text()));
        if (j < 0) {
            // Not an answer this batch still expects.
            if (++strays > expected.codes.size())
                break;
            continue;
        }
        if (j < first) {
            tookLate = true;   // a late answer of an earlier batch: dropped
            continue;
        }
        batch[j - first].store(reply.text(), live);
        got[j - first] = true;
    }

    if (!expected.done()) {
        // Ended short: answers may still be on their way. Let them come and
        // go until the device falls quiet.
        DrainLateLines(comms, wait, [&](const QString& line) { expected.take(replyCodeOf(line)); });
        // What is still owed after that may yet come ahead of the next
        // batch's answers. A batch that met late answers itself hands nothing
        // on, so a batch the device never answered holds up one more at most.
        if (!tookLate && !expected.done())
            pending.codes = expected.codes.mid(std::max(expected.next, first));
    }
    return got;
}

} // namespace

int J400ChannelCode(int channel)
{
    return channel < 32 ? 29 + channel : 85 + channel;
}

QList<LiveRequest> IoParameterRequests(const ModelState& model, int32_t features)
{
    return requestsOf(ioParameterBatch(model, features));
}

QList<LiveRequest> RealTimeRequests(const ModelState& model, int32_t features)
{
    return requestsOf(realTimeBatch(model, features));
}

bool ReadIOParameter(Comms& comms, RealTimeRecord& live)
{
    // No math request goes to a device that has not reported the math channels.
    const QList<Answer> batch = ioParameterBatch(comms.model(), comms.device().ReportedFeatures().value_or(0));
    const std::optional<QList<bool>> got = runBatch(comms, batch, live);
    return got && !got->contains(false);
}

bool ReadRealTime(Comms& comms, RealTimeRecord& live)
{
    const QList<Answer> batch = realTimeBatch(comms.model(), comms.device().ReportedFeatures().value_or(0));
    const std::optional<QList<bool>> got = runBatch(comms, batch, live);
    if (!got)
        return false;
    for (qsizetype i = 0; i < batch.size(); ++i)
        if (batch[i].request.reply == QLatin1String("#DC"))
            return (*got)[i];
    return false;
}
