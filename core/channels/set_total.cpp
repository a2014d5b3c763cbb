/*
 * Runs the device side of the totalizer dialog: reading the totals, checking a typed count and
 * writing it. Device calls are made only with an active link, between busy(true) and busy(false),
 * while setStatus reports progress. A write is followed by a new reading, and countText takes its
 * number from the device state. CheckNewCount needs no session object, so another dialog can run
 * the same check.
 */
#include "channels/set_total.h"

#include "link/comms.h"
#include "link/device_requests.h"
#include "link/numbers.h"
#include "shell/device_state.h"
#include "shell/store_fit.h"
#include "shell/text_forms.h"

TotalizerSession::TotalizerSession(Comms& comms, DeviceState& device, UserPrompts& prompts, TranslateFn translate)
    : m_comms(comms), m_device(device), m_prompts(prompts), m_translate(std::move(translate))
{
}

void TotalizerSession::setStatus(const char* spanish)
{
    // Kept even when no callback is set, so status() is current either way.
    m_status = TranslateWith(m_translate, QString::fromUtf8(spanish));
    if (onStatus)
        onStatus(m_status);
}

void TotalizerSession::busy(bool on)
{
    if (onBusy)
        onBusy(on);
}

void TotalizerSession::open()
{
    if (!m_device.ConnectionActive) {
        setStatus(NoLinkStatus);
        return;
    }
    busy(true);
    setStatus(ReadingStatus);
    const bool read = ReadTotalCount(m_comms);
    busy(false);
    setStatus(read ? ReadyStatus : ReadFailedStatus);
}

std::optional<int32_t> TotalizerSession::NewCount(QStringView text, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    // A text refused here leaves outOfRange false, which is how a caller tells "abc" from
    // 3000000000, a whole number too large for 32 bits.
    if (!IsValidInteger(text))
        return std::nullopt;
    const std::optional<int32_t> count = FitNumber<int32_t>(LeadingNumber(text));
    if (!count && outOfRange)
        *outOfRange = true;
    return count;
}

std::optional<int32_t> CheckNewCount(QStringView text, bool connected, UserPrompts& prompts,
                                     const TranslateFn& translate, const QString& title)
{
    // Returns nullopt so that each refusal can show its message and leave in one statement.
    auto tell = [&](const char* spanish) {
        prompts.message(title, TranslateWith(translate, QString::fromUtf8(spanish)));
        return std::nullopt;
    };
    bool outOfRange = false;
    const std::optional<int32_t> count = TotalizerSession::NewCount(text, &outOfRange);
    if (!count && !outOfRange)
        return tell(TotalizerSession::NotANumberMessage);
    // The link outranks the range: 3000000000 typed without a link gives the no-link message, not
    // the range one.
    if (!connected)
        return tell(TotalizerSession::NoLinkMessage);
    if (!count)
        return tell(TotalizerSession::OutOfRangeMessage);
    return count;
}

void TotalizerSession::write(QStringView text, const QString& title)
{
    const std::optional<int32_t> count = CheckNewCount(text, m_device.ConnectionActive, m_prompts, m_translate, title);
    if (!count)
        return;
    busy(true);
    setStatus(WritingStatus);
    // The result is held until after the read-back, so the final status tells of the write and not
    // of the reading.
    const bool written = SetTotalCNT(m_comms, m_index, *count);
    // The totals are read back whatever the outcome: the label then shows
    // what the device holds now.
    ReadTotalCount(m_comms);
    busy(false);
    setStatus(written ? WrittenStatus : WriteFailedStatus);
}

QString TotalizerSession::countText() const
{
    // An index outside the table gives an empty text in place of an out-of-bounds access.
    if (m_index < 0 || m_index >= int(m_device.FlowTotals.size()))
        return QString();
    return BlankNumber(m_device.FlowTotals[m_index]);
}
