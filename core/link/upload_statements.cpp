/*
 * Turns single settings and alarm slots into the text of upload statements by plain concatenation.
 * A ConfigStatement starts from a key and grows in call order, so the order of the chained calls
 * is the order on the wire. The alarm functions build on it and take their shared pieces from
 * NotifyFlags, TimeWindow and ActionCodeText; AlarmSlotStatement picks among them by enabled state
 * and flavour. Since nothing is escaped, callers test texts with the checks at the end before the
 * texts travel. No state is kept between calls.
 */
#include "link/upload_statements.h"

#include "shell/text_forms.h"

#include <algorithm>

namespace {

constexpr int LineNumberDigits = 3;
constexpr int SentActionPositions = 8;   // position 8 is never sent

// Glues sign, family and channel into one key: "+", "FLOW" and 2 give "+ALMFLOW2". The result goes
// to the ConfigStatement constructor without an index, as the channel is already in it.
QString alarmStart(QStringView sign, QStringView member, int channel)
{
    return sign.toString() + QStringLiteral("ALM") + member.toString() + PlainNumber(channel);
}

// Tests the Unicode category Cc: U+0000 to U+001F and U+007F to U+009F. Invisible format
// characters belong to another category and pass.
bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

} // namespace

// ---------------------------------------------------------------------------
// Upload lines

QString ConfigUploadLine(int lineNumber, const QString& statement)
{
    return QStringLiteral("#45") + PlainNumber(lineNumber, LineNumberDigits) + statement;
}

QString UploadEndRequest(int lineCount)
{
    return QStringLiteral("#46") + PlainNumber(lineCount, LineNumberDigits);
}

// The separator goes only between statements, so a single one reads the same as from the overload
// below, and an empty list gives a bare "#41".
QString SetCommand(const QStringList& statements)
{
    return QStringLiteral("#41") + statements.join(QLatin1Char(';'));
}

QString SetCommand(const QString& statement)
{
    return QStringLiteral("#41") + statement;
}

// ---------------------------------------------------------------------------
// Statement grammar

ConfigStatement::ConfigStatement(QStringView key) : m_text(key.toString()) {}

ConfigStatement::ConfigStatement(QStringView key, int index) : m_text(key.toString() + PlainNumber(index)) {}

// Call this before named(), flag() or part(): the text is only ever appended to, so a later call
// would put the first value behind those parts.
ConfigStatement& ConfigStatement::value(const QString& first)
{
    m_text += QLatin1Char('=') + first;
    return *this;
}

ConfigStatement& ConfigStatement::named(QStringView name, const QString& value)
{
    m_text += QLatin1Char(',');
    m_text += name;
    m_text += QLatin1Char('=');
    m_text += value;
    return *this;
}

ConfigStatement& ConfigStatement::flag(QStringView name)
{
    m_text += QLatin1Char(',');
    m_text += name;
    return *this;
}

// No comma is added, so the text must bring its own leading one. An empty text changes nothing,
// which is how an omitted time window drops out of a chain.
ConfigStatement& ConfigStatement::part(const QString& wireText)
{
    m_text += wireText;
    return *this;
}

// Codes of 0 or below are skipped without a placeholder, so positions are not kept: 3, 0, 12 gives
// " 3 12".
QString ActionCodeText(const ActionList& actions)
{
    QString text;
    for (int p = 0; p < SentActionPositions; ++p)
        if (actions[p] > 0)
            text += BlankNumber(actions[p]);
    return text;
}

// The flags come out in a fixed order. SMS is visible only beside GPRS: voice with SMS gives
// ",RING", the same as voice alone, while GPRS with SMS gives ",GPRS&SMS". SREST and RESEND do not
// count as notifications, so a slot with only SendRestore gives ",SREST,NOSEND".
QString NotifyFlags(const AlarmConfig& slot)
{
    QString text;
    if (slot.SendRestore)
        text += QStringLiteral(",SREST");
    if (slot.Resend)
        text += QStringLiteral(",RESEND");
    if (slot.NotifyVoice)
        text += QStringLiteral(",RING");
    if (slot.NotifyGprs)
        text += slot.NotifySms ? QStringLiteral(",GPRS&SMS") : QStringLiteral(",GPRS");
    if (!slot.NotifyVoice && !slot.NotifySms && !slot.NotifyGprs)
        text += QStringLiteral(",NOSEND");
    return text;
}

// With always set, the start, stop and weekdays are ignored, whatever they hold.
QString TimeWindow(bool always, TimeOfDay start, TimeOfDay stop, uint8_t weekdays)
{
    if (always)
        return {};
    return QStringLiteral(",START=") + TimeText(start) + QStringLiteral(",STOP=") + TimeText(stop)
        + QStringLiteral(",WEEK=") + WeekBits(weekdays);
}

QString TimeWindow(const AlarmConfig& slot)
{
    return TimeWindow(slot.Always, slot.StartTime, slot.EndTime, slot.Weekdays);
}

// ---------------------------------------------------------------------------
// Alarm statements

QString AnalogAlarmStatement(QStringView member, int channel, int slot, const AlarmConfig& alarm,
                             bool withPersistence)
{
    ConfigStatement s(alarmStart(u"+", member, channel));
    s.value(alarm.AlarmText)
        .named(u"INDEX", BlankNumber(slot))
        .named(u"MAX", BlankNumber(alarm.Maximum))
        .named(u"MIN", BlankNumber(alarm.Minimum))
        .named(u"HIST", BlankNumber(alarm.Hysteresis));
    // The optional persistence sits between HIST and the notification flags, so it has to be added
    // before the chain below.
    if (withPersistence)
        s.named(u"P", BlankNumber(alarm.Persistence));
    s.part(NotifyFlags(alarm))
        .part(TimeWindow(alarm))
        .named(u"EQ", BlankNumber(alarm.Condition))
        .named(u"ACTHI", ActionCodeText(alarm.ActionsHigh))
        .named(u"ACTLO", ActionCodeText(alarm.ActionsLow))
        .named(u"ACTNOM", ActionCodeText(alarm.ActionsNormal));
    return s;
}

// The two action lists go by contact state: ActionsHigh travels as ACTCLOSE and ActionsLow as
// ACTOPEN. Persistence and Rearm are always sent, as PC and PO; the limits, the hysteresis and
// ActionsNormal are not.
QString DigitalAlarmStatement(QStringView member, int channel, int slot, const AlarmConfig& alarm)
{
    ConfigStatement s(alarmStart(u"+", member, channel));
    s.value(alarm.AlarmText)
        .named(u"INDEX", BlankNumber(slot))
        .named(u"PC", BlankNumber(alarm.Persistence))
        .named(u"PO", BlankNumber(alarm.Rearm))
        .part(NotifyFlags(alarm))
        .part(TimeWindow(alarm))
        .named(u"EQ", BlankNumber(alarm.Condition))
        .named(u"ACTCLOSE", ActionCodeText(alarm.ActionsHigh))
        .named(u"ACTOPEN", ActionCodeText(alarm.ActionsLow));
    return s;
}

// The member key is fixed to "F", so AlarmSlotStatement passes no key here. Condition and
// ActionsNormal have no place in this form and are not sent.
QString FlagAlarmStatement(int flag, int slot, const AlarmConfig& alarm, bool withTiming)
{
    ConfigStatement s(alarmStart(u"+", u"F", flag));
    s.value(alarm.AlarmText)
        .named(u"INDEX", BlankNumber(slot))
        .part(NotifyFlags(alarm))
        .part(TimeWindow(alarm))
        .named(u"ACTHI", ActionCodeText(alarm.ActionsHigh))
        .named(u"ACTLO", ActionCodeText(alarm.ActionsLow));
    if (withTiming)
        s.named(u"PC", BlankNumber(alarm.Persistence)).named(u"PO", BlankNumber(alarm.Rearm));
    return s;
}

// There is no value() call, so the index follows the key directly: member "D", channel 3, slot 1
// gives "-ALMD3,INDEX= 1".
QString DisabledAlarmStatement(QStringView member, int channel, int slot)
{
    return ConfigStatement(alarmStart(u"-", member, channel)).named(u"INDEX", BlankNumber(slot));
}

QString AlarmSlotStatement(const AlarmMember& member, int channel, int slot, const AlarmConfig& alarm,
                           bool optionalPart)
{
    const QString key = QString::fromLatin1(member.key);
    // Tested before the flavour, because the disabled form is the same for all of them and carries
    // none of the slot's other settings.
    if (!alarm.Enabled)
        return DisabledAlarmStatement(key, channel, slot);
    switch (member.flavour) {
    case AlarmFlavour::Analog:
        return AnalogAlarmStatement(key, channel, slot, alarm, optionalPart);
    case AlarmFlavour::Digital:
        return DigitalAlarmStatement(key, channel, slot, alarm);
    case AlarmFlavour::Flag:
        return FlagAlarmStatement(channel, slot, alarm, optionalPart);
    }
    // Reached only by a flavour value outside the three cases; the result is then an empty string.
    return {};
}

// ---------------------------------------------------------------------------
// Texts that travel in a statement

bool IsStatementFieldText(QStringView text)
{
    // A comma would start a new part in the statement, as nothing is quoted. An empty text passes.
    for (QChar c : text)
        if (isControl(c) || c == QLatin1Char(','))
            return false;
    return true;
}

bool HasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

bool IsMacroPoolLineText(QStringView text)
{
    if (HasControlCharacter(text))
        return false;
    // The body ends at the first "}": only the line's last character may be one.
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    // A line without any "}" passes too. In "{a}b}" the first one is at index 2 and the last
    // character at 4, so the line is refused.
    return close < 0 || close == text.size() - 1;
}
