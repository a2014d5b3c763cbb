/*
 * Splits one accepted reply line into numbered fields and stores them in the configuration. The
 * conversions return an optional, which Put writes only when it holds a value, so a bad field
 * never disturbs its neighbours. The three line functions at the end each serve a family of keys:
 * the caller supplies the function that finds the target record, and the line's own indexes pick
 * the element and slot.
 */
#include "link/download_line.h"

#include "link/framing.h"
#include "link/numbers.h"
#include "shell/store_fit.h"

#include <cmath>

// The split keeps empty pieces, so "a,,b" is three fields and the numbering after a blank one
// stays right.
DownloadLine::DownloadLine(ConfigStore& s, int32_t features, const QString& raw)
    : store(s), m_features(features), m_raw(raw), m_fields(raw.split(QLatin1Char(',')))
{
}

QString DownloadLine::text(int n) const
{
    if (n < 1 || n > m_fields.size())
        return QString();
    return m_fields[n - 1];
}

double DownloadLine::leading(int n) const
{
    return LeadingNumber(text(n));
}

std::optional<int16_t> DownloadLine::index(int n) const
{
    // Unlike int16, an empty field fails here instead of reading as 0, so a line cut short cannot
    // overwrite element or slot 0.
    const std::optional<double> v = StrictNumber(text(n));
    if (!v)
        return std::nullopt;
    return FitNumber<int16_t>(*v);
}

std::optional<int16_t> DownloadLine::int16(int n) const
{
    return FitNumber<int16_t>(leading(n));
}

std::optional<int32_t> DownloadLine::int32(int n) const
{
    return FitNumber<int32_t>(leading(n));
}

std::optional<float> DownloadLine::single(int n) const
{
    return FitNumber<float>(leading(n));
}

std::optional<double> DownloadLine::real(int n) const
{
    const double v = leading(n);
    // The target is already a double, so only infinity and NaN need refusing.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> DownloadLine::strictSingle(int n) const
{
    const std::optional<double> v = StrictNumber(text(n));
    if (!v)
        return std::nullopt;
    return FitNumber<float>(*v);
}

QString DownloadLine::braceBody() const
{
    // Works on the raw line because m_fields has already been cut at the commas inside the braces.
    return GetField1(m_raw, 2);
}

std::optional<uint8_t> ByteOf(int16_t value)
{
    // Checked before the cast, which would wrap: 256 would become 0 and -1 would become 255.
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

// ---------------------------------------------------------------------------

namespace {

bool isTiming(AlarmValue v)
{
    return v == AlarmValue::Persistence || v == AlarmValue::Rearm;
}

// Slot k of a block when k lies below limit (and inside the block).
AlarmConfig* slotAt(std::span<AlarmConfig> block, std::optional<int16_t> k, int limit)
{
    // An element outside its array gives an empty block, so its size test refuses every k here and
    // callers need no check of their own.
    if (!k || *k < 0 || *k >= limit || *k >= static_cast<int>(block.size()))
        return nullptr;
    return &block[static_cast<std::size_t>(*k)];
}

void storeAlarmField(const DownloadLine& line, int n, const AlarmField& field, AlarmConfig* slot)
{
    // A field skipped here still takes up its place in the line, because the caller advances n
    // regardless.
    if (!slot || (field.onlyWithFeature != 0 && !line.hasFeature(field.onlyWithFeature)))
        return;
    // Condition is the one 16-bit value; the others are floats and share the read below.
    if (field.value == AlarmValue::Condition) {
        Put(slot->Condition, line.int16(n));
        return;
    }
    // The two readings differ on an empty field: Strict leaves the stored value alone, Leading
    // stores 0.
    const std::optional<float> v =
        field.reading == AlarmReading::Strict ? line.strictSingle(n) : line.single(n);
    switch (field.value) {
    case AlarmValue::Minimum: Put(slot->Minimum, v); break;
    case AlarmValue::Maximum: Put(slot->Maximum, v); break;
    case AlarmValue::Hysteresis: Put(slot->Hysteresis, v); break;
    case AlarmValue::Persistence: Put(slot->Persistence, v); break;
    case AlarmValue::Rearm: Put(slot->Rearm, v); break;
    case AlarmValue::Condition: break;
    }
}

} // namespace

void AlarmSlotLine(DownloadLine& line, const AlarmSlotMember& member)
{
    const std::optional<int16_t> element = line.index(2);
    if (!element)
        return;
    const std::span<AlarmConfig> block = member.block(line.store, *element);
    const std::optional<int16_t> k = line.index(3);
    // One index is tested against two limits. With slotCount 2 and timingSlotCount 4, slot 3 gives
    // a null slot but a valid timingSlot, so only Persistence and Rearm are stored.
    AlarmConfig* const slot = slotAt(block, k, member.slotCount);
    AlarmConfig* const timingSlot = slotAt(block, k, member.timingSlotCount);
    const auto slotFor = [&](const AlarmField& f) { return isTiming(f.value) ? timingSlot : slot; };

    if (slot)
        slot->AlarmText = line.text(4);
    // n walks the line, so the window's position depends on the number of type fields. The three
    // analog ones take 5 to 7, the window, weekdays and notify bits 8 to 11, and the tail starts
    // at 12.
    int n = 5;
    for (const AlarmField& f : member.typeFields)
        storeAlarmField(line, n++, f, slotFor(f));

    // The window, weekdays and notify bits; one that fails counts as 0.
    int32_t start = line.int32(n).value_or(0);
    int32_t end = line.int32(n + 1).value_or(0);
    const int16_t week = line.int16(n + 2).value_or(0);
    const int16_t notify = line.int16(n + 3).value_or(0);
    n += 4;
    if (slot) {
        // Computed from the raw seconds: 0, 86400 and weekdays 127 give true.
        slot->Always = CheckSiempreWindow(start, end, week);
        Put(slot->StartTime, SecondsToTime(start));
        Put(slot->EndTime, SecondsToTime(end));
        Put(slot->Weekdays, ByteOf(week));
    }

    for (const AlarmField& f : member.tailFields)
        storeAlarmField(line, n++, f, slotFor(f));

    if (!slot)
        return;
    // A weekday number that is 0, negative or failed to convert turns the alarm off.
    slot->Enabled = week > 0;
    // Cleared first so that this line alone decides the three: notify 17 (16 + 1) leaves SMS and
    // GPRS on and voice off.
    slot->NotifySms = false;
    slot->NotifyGprs = false;
    slot->NotifyVoice = false;
    // A clear bit sets nothing: SendRestore and Resend are never cleared here.
    if (notify & 1)
        slot->NotifySms = true;
    if (notify & 16)
        slot->NotifyGprs = true;
    if (notify & 2)
        slot->NotifyVoice = true;
    if (notify & 8)
        slot->Resend = true;
    if (notify & 4)
        slot->SendRestore = true;
}

void AlarmActionsLine(DownloadLine& line, const AlarmActionsMember& member)
{
    const std::optional<int16_t> element = line.index(2);
    if (!element)
        return;
    AlarmConfig* const slot = slotAt(member.block(line.store, *element), line.index(3), member.slotCount);
    if (!slot)
        return;
    // Position 8 of each list is never written; a missing field stores 0.
    for (int j = 0; j < 8; ++j) {
        // The lists are interleaved by position, so the stride equals their number: the last
        // position (j = 7) is read from fields 18 and 19 with two lists, from 25 to 27 with three.
        if (member.lists == 2) {
            Put(slot->ActionsHigh[j], line.int16(2 * j + 4));
            Put(slot->ActionsLow[j], line.int16(2 * j + 5));
        } else {
            Put(slot->ActionsHigh[j], line.int16(3 * j + 4));
            Put(slot->ActionsNormal[j], line.int16(3 * j + 5));
            Put(slot->ActionsLow[j], line.int16(3 * j + 6));
        }
    }
}

void TimerActionsLine(DownloadLine& line, TimerActionsFn actions)
{
    // The index is passed on unchecked, even when it failed to convert; the supplied function must
    // answer null for one it cannot use.
    ActionList* const list = actions(line.store, line.index(2));
    if (!list)
        return;
    // Codes come from fields 3 to 10; one outside 16 bits keeps its old value.
    for (int j = 0; j < 8; ++j)
        Put((*list)[j], line.int16(j + 3));
}
