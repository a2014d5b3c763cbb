#include "link/voice_list.h"

#include "link/comms.h"
#include "link/framing.h"
#include "link/link_clock.h"
#include "link/reply_lines.h"
#include "link/request_support.h"
#include "link/serial_port.h"
#include "link/upload_driver.h"
#include "link/upload_statements.h"
#include "shell/store_settings.h"
#include "shell/text_forms.h"

#include <algorithm>

namespace {

constexpr int kAttempts = 3;
// Clearing the device's list takes a while: its answer may come this much
// later than an ordinary one.
constexpr int kClearExtraMs = 10000;
// Pause after every list line, for the device to store the number.
constexpr int kLinePauseMs = 50;
// Quiet that ends the drain before a new attempt.
constexpr int kRetryQuietMs = 200;
// The read's progress bar runs up to this.
constexpr int kReadProgressMax = 250;

static_assert(VoiceListCapacity == VoiceListEntries);

bool startsWith(const QString& line, const char* prefix)
{
    return line.startsWith(QLatin1String(prefix));
}

// The CRC of a "#B1" answer: characters 4 to 7 read as hexadecimal (leading
// digits of either case; no digit reads 0), compared as 16 bits.
bool crcAnswerMatches(const QString& line, int32_t crc)
{
    if (!startsWith(line, "#B1"))
        return false;
    uint32_t value = 0;
    for (QChar c : QStringView(line).mid(3, 4)) {
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0)
            break;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value == (static_cast<uint32_t>(crc) & 0xFFFF);
}

// The answer to the end of the list upload. Line answers that came after
// their window ("#BA...") are read on the way: a refusal among them fails
// the upload, the others are passed over.
bool endOfListAccepted(Comms& comms)
{
    const qint64 deadline = comms.clock().nowMs() + comms.ReplyTimeout;
    for (;;) {
        const qint64 left = deadline - comms.clock().nowMs();
        if (left <= 0)
            return false;
        const LinkReply reply = comms.RxSer(static_cast<int>(left));
        if (!reply)
            return false;
        if (!startsWith(reply.text(), "#BA"))
            return reply.text().startsWith(QLatin1String(UploadAcceptedReply));
        if (reply.text().contains(QLatin1String(LineRejectedReply)))
            return false;
    }
}

bool writeAttempt(Comms& comms, const VoiceAuthConfig& list, int count, ProgressBar& bar)
{
    comms.restartLineCount();
    comms.TxSer(QStringLiteral("#41CLRTEL"), 0);
    if (comms.RxSer(comms.ReplyTimeout + kClearExtraMs).text().left(4) != QLatin1String("#BE1"))
        return false;

    for (int i = 0; i < count; ++i) {
        if (list.TelList[i].isEmpty())
            continue;
        // The window opens as the line is queued; a refusal that comes
        // later is still read by the end of the list.
        if (!SendConfigLine(comms, QStringLiteral("+TEL=") + list.TelList[i], bar))
            return false;
        comms.Delay(kLinePauseMs);
    }

    comms.TxSer(UploadEndRequest(comms.LineCount()), 0);
    if (!endOfListAccepted(comms))
        return false;

    comms.TxSer(QStringLiteral("#4E"), 0);
    if (!crcAnswerMatches(comms.RxSer(comms.ReplyTimeout).text(), list.TelCrc))
        return false;

    comms.TxSer(list.TelMacro < 0 ? QStringLiteral("#41CLRVCAUTMACRO")
                                  : QStringLiteral("#41VCAUTMACRO=") + PlainNumber(list.TelMacro),
                0);
    return comms.RxSer(comms.ReplyTimeout).text().left(4) == QLatin1String("#BE1");
}

// One read of the device's list into `out` (a copy of the store).
bool readAttempt(Comms& comms, VoiceAuthConfig& out, const VoiceListProgress& progress)
{
    comms.TxSer(QStringLiteral("#4F"), 0);
    if (comms.RxSer(comms.ReplyTimeout).text().left(4) != QLatin1String("#B00"))
        return false;

    std::array<QString, VoiceListCapacity> numbers;
    int n = 0;
    QString line;
    for (;;) {
        if (progress)
            progress(std::min(n, kReadProgressMax), kReadProgressMax);
        line = comms.RxSer(comms.ReplyTimeout).text();
        if (!startsWith(line, "#B01"))
            break;
        // More numbers than the list can hold: this is not a list we can
        // keep whole.
        if (n == VoiceListCapacity)
            return false;
        // A number that could not travel back in a list statement is a
        // garbled answer.
        if (HasControlCharacter(line))
            return false;
        numbers[n++] = line.mid(4);
    }
    if (!startsWith(line, "#B02"))
        return false;

    line = comms.RxSer(comms.ReplyTimeout).text();
    if (line.left(4) != QLatin1String("#B03"))
        return false;
    int16_t macro = -1;
    if (line != QLatin1String("#B03")) {
        const std::optional<int16_t> value = RoundToInt16(LeadingNumber(QStringView(line).mid(4)));
        if (!value)
            return false;
        macro = *value;
    }

    for (int i = 0; i < VoiceListCapacity; ++i)
        out.TelList[i] = i < n ? numbers[i] : QString();
    out.TelCount = static_cast<int16_t>(n);
    out.TelMacro = macro;
    out.TelCrc = VoiceListCrc(out);

    comms.TxSer(QStringLiteral("#4E"), 0);
    return crcAnswerMatches(comms.RxSer(comms.ReplyTimeout).text(), out.TelCrc);
}

// Before an attempt: lines still on their way from an earlier one are not
// answers to this one.
void clearLine(Comms& comms, int attempt)
{
    if (attempt == 0)
        DropWaitingLines(comms);
    else
        DrainLateLines(comms, kRetryQuietMs);
}

} // namespace

int32_t VoiceListCrc(const VoiceAuthConfig& list)
{
    int16_t crc = -1;   // 0xFFFF
    const int count = std::clamp<int>(list.TelCount, 0, VoiceListCapacity);
    for (int i = 0; i < count; ++i)
        for (QChar c : list.TelList[i])
            Crc16Update(crc, static_cast<uint8_t>(c.unicode() & 0xFF));
    return crc;
}

bool VoiceNumberFitsStatement(const QString& number)
{
    // The rule of every statement field, and one byte per character on the
    // line.
    return IsStatementFieldText(number)
        && std::none_of(number.begin(), number.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

bool WriteAutVoz(Comms& comms, const VoiceAuthConfig& list, const VoiceListProgress& progress)
{
    CommsBusyScope busy(comms);
    if (!busy || !comms.port().isOpen())
        return false;
    const int count = std::clamp<int>(list.TelCount, 0, VoiceListCapacity);
    for (int i = 0; i < count; ++i)
        if (!VoiceNumberFitsStatement(list.TelList[i]))
            return false;

    // An empty list still shows a bar that fills when the write succeeds.
    ProgressBar bar;
    bar.Max = std::max(count, 1);
    if (progress)
        bar.onChange = [&progress](const ProgressBar& b) { progress(b.Value, b.Max); };
    bar.setValue(0);
    for (int attempt = 0; attempt < kAttempts && comms.port().isOpen(); ++attempt) {
        clearLine(comms, attempt);
        if (writeAttempt(comms, list, count, bar)) {
            bar.setValue(bar.Max);
            return true;
        }
    }
    return false;
}

bool ReadAutVozList(Comms& comms, VoiceAuthConfig& list, const VoiceListProgress& progress)
{
    CommsBusyScope busy(comms);
    if (!busy || !comms.port().isOpen())
        return false;
    if (progress)
        progress(0, kReadProgressMax);
    for (int attempt = 0; attempt < kAttempts && comms.port().isOpen(); ++attempt) {
        clearLine(comms, attempt);
        VoiceAuthConfig read = list;
        if (readAttempt(comms, read, progress)) {
            list = read;
            if (progress)
                progress(kReadProgressMax, kReadProgressMax);
            return true;
        }
    }
    return false;
}
