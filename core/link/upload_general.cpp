// Statement groups of the general settings, the telephone list and the timers.

#include "link/upload_builder.h"

#include "automation/timer_rows.h"
#include "shell/channel_ids.h"
#include "shell/text_forms.h"

#include <cmath>
#include <limits>

namespace {

const QString NotAPhoneNumber = QStringLiteral("no es un numero de telefono correcto");
const QString NegativePeriod = QStringLiteral("no puede ser negativo");
const QString Period = QStringLiteral("Periodo");

constexpr int SentPhoneEntries = 20;   // entries 0..19; entry 20 is never sent
constexpr int SentMaskPositions = 16;  // positions 0..15
constexpr int TimersPerTable = 16;
constexpr int16_t SampleCount256 = 256;
constexpr int16_t ExclusionMaskMode = 2;
constexpr qint64 SecondsPerDay = 86400;
constexpr qint64 SecondsPerMinute = 60;
constexpr double FullDayMask = 4294967295.0;   // bits 0..31

const QString General = QStringLiteral("General");

bool fitsInt32(qint64 value)
{
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// The twelve channels the old telephone form can name, in the order of the
// old channel bits: DI0..DI7 as ",D0".., AI0..AI3 as ",A0"...
struct OldFormChannel {
    const char* tag;
    const char* flag;
};
constexpr OldFormChannel OldFormChannels[] = {
    {"DI0", ",D0"}, {"DI1", ",D1"}, {"DI2", ",D2"}, {"DI3", ",D3"}, {"DI4", ",D4"}, {"DI5", ",D5"},
    {"DI6", ",D6"}, {"DI7", ",D7"}, {"AI0", ",A0"}, {"AI1", ",A1"}, {"AI2", ",A2"}, {"AI3", ",A3"},
};

const char* oldFormFlag(QStringView tag)
{
    for (const OldFormChannel& c : OldFormChannels)
        if (tag == QLatin1String(c.tag))
            return c.flag;
    return nullptr;
}

using PhoneMaskRow = std::array<int16_t, PhoneMaskPositions>;

// The channel flags of the old telephone form. The old form only lists the
// channels a number is told about, so an exclusion mask is sent as the
// channels of the old form that it does not exclude. Empty when the old
// form cannot say it (an exclusion of all twelve channels).
QString oldFormFlags(const PhoneMaskRow& mask, int16_t mode, bool isJ400, bool& expressible)
{
    expressible = true;
    QString flags;
    if (mode == ExclusionMaskMode) {
        for (const OldFormChannel& c : OldFormChannels) {
            bool excluded = false;
            for (int p = 0; p < SentMaskPositions; ++p)
                if (ChannelCodeToName(mask[p], isJ400) == QLatin1String(c.tag))
                    excluded = true;
            if (!excluded)
                flags += QLatin1String(c.flag);
        }
        expressible = !flags.isEmpty();
        return flags;
    }
    for (int p = 0; p < SentMaskPositions; ++p)
        if (const char* flag = oldFormFlag(ChannelCodeToName(mask[p], isJ400)))
            flags += QLatin1String(flag);
    return flags;
}

void addPhoneEntry(UploadBuilder& b, int i)
{
    const GeneralConfig& g = b.store.GeneralSettings;
    const QString place = PlaceName("Lista de telefonos, entrada", i);
    b.checkFieldRule(place, QStringLiteral("numero"), g.PhoneNumbers[i], IsPhoneNumberText(g.PhoneNumbers[i]),
                     NotAPhoneNumber);

    ConfigStatement s(u"+TLF");
    s.value(g.PhoneNumbers[i])
        .named(u"Prio", PlainNumber(g.PhonePriority[i]))
        .flag(QStringLiteral("PRV") + PlainNumber(g.PhonePrivilege[i]));
    if (b.has(DeviceFeature::ExtendedPhoneMasks)) {
        if (g.PhoneMaskMode[i] > 0) {
            QString codes;
            for (int p = 0; p < SentMaskPositions; ++p)
                codes += QLatin1Char(' ') + PlainNumber(g.PhoneMask[i][p]);
            s.named(u"MASK", codes);
        }
        s.flag(QStringLiteral("MASKMODE") + PlainNumber(g.PhoneMaskMode[i]));
    } else {
        bool expressible = true;
        s.part(oldFormFlags(g.PhoneMask[i], g.PhoneMaskMode[i], b.model.IsJ400, expressible));
        if (!expressible)
            b.error(place, QStringLiteral("mascara"),
                    QStringLiteral("excluye todos los canales que este firmware puede notificar "
                                   "(DI0 a DI7 y AI0 a AI3)"));
    }
    b.add(s);
}

} // namespace

void AddGeneralGroups(UploadBuilder& b)
{
    const GeneralConfig& g = b.store.GeneralSettings;

    // 1: the device name and the SMS texts and numbers.
    const struct {
        const char16_t* key;
        const QString& text;
        const char* field;
        bool phone;
    } texts[] = {
        {u"ID", g.DeviceName, "nombre del equipo", false},
        {u"CSM", g.SmsCentre, "centro de mensajes", true},
        {u"PTLF", g.OwnPhone, "telefono propio", true},
        {u"REST", g.RestoreMessage, "mensaje de restauracion", false},
    };
    for (const auto& t : texts) {
        b.checkField(General, QString::fromLatin1(t.field), t.text);
        // Numbers the device dials or sends through: what the telephone
        // editor would refuse when typed is refused from a file as well.
        if (t.phone && IsStatementFieldText(t.text) && !IsPhoneNumberText(t.text))
            b.error(General, QString::fromLatin1(t.field), NotAPhoneNumber);
        b.add(ConfigStatement(t.key).value(t.text));
    }

    // 2: alarm resend.
    if (b.has(DeviceFeature::ResendSettings)) {
        const qint64 seconds = qint64(g.ResendTime) * SecondsPerMinute;
        if (!fitsInt32(seconds))
            b.error(General, QStringLiteral("tiempo de reenvio"),
                    QStringLiteral("en segundos no cabe en un numero de 32 bits"));
        b.add(ConfigStatement(u"RETRYMAX").value(BlankNumber(g.ResendCount)));
        b.add(ConfigStatement(u"RETRYTIME").value(BlankNumber(seconds)));
    }

    // 3: flow sampling of the VF.
    if (b.model.IsVF && b.has(DeviceFeature::SampleRate))
        b.add(ConfigStatement(u"SAMPLERATE").value(g.SampleCount == SampleCount256 ? QStringLiteral("1")
                                                                                   : QStringLiteral("0")));

    // 4: the telephone list.
    b.add(QStringLiteral("CLRTLF"));
    for (int i = 0; i < SentPhoneEntries; ++i)
        if (!g.PhoneNumbers[i].isEmpty())
            addPhoneEntry(b, i);
}

void AddTimerGroup(UploadBuilder& b)
{
    const ConfigStore& s = b.store;
    const QString act = QStringLiteral("ACT");

    for (int k = 0; k < TimersPerTable; ++k) {
        const LongTimerConfig& t = s.LongTimers[k];
        if (!t.Enabled) {
            b.add(ConfigStatement(u"-LT", k));
            continue;
        }
        const QString place = PlaceName("Temporizador largo", k);
        const qint64 seconds = qint64(t.PeriodDays) * SecondsPerDay;
        if (LongPeriodVerdict(t.PeriodDays) == FieldVerdict::Invalid)
            b.error(place, Period, NegativePeriod);
        else if (!fitsInt32(seconds))
            b.error(place, Period, QStringLiteral("en segundos no cabe en un numero de 32 bits"));
        b.add(ConfigStatement(u"LT", k).value(BlankNumber(seconds)).named(act, ActionCodeText(t.Actions)));
    }

    for (int k = 0; k < TimersPerTable; ++k) {
        const CyclicTimerConfig& t = s.CyclicTimers[k];
        if (!t.Enabled) {
            b.add(ConfigStatement(u"-CT", k));
            continue;
        }
        b.checkRule(PlaceName("Temporizador ciclico", k), Period, CyclicPeriodVerdict(t.Period), NegativePeriod);
        b.add(ConfigStatement(u"CT", k)
                  .value(BlankNumber(t.Period))
                  .part(TimeWindow(t.Always, t.StartTime, t.EndTime, t.Weekdays))
                  .named(u"EQ", BlankNumber(t.Condition))
                  .named(act, ActionCodeText(t.Actions)));
    }

    for (int k = 0; k < TimersPerTable; ++k) {
        const WeeklyTimerConfig& t = s.WeeklyTimers[k];
        if (!t.Enabled) {
            b.add(ConfigStatement(u"-WT", k));
            continue;
        }
        b.add(ConfigStatement(u"WT", k)
                  .value(TimeText(t.RunTime))
                  .named(u"WEEK", WeekBits(t.Weekdays))
                  .named(act, ActionCodeText(t.Actions)));
    }

    if (!b.has(DeviceFeature::MonthlyTimers))
        return;
    for (int k = 0; k < TimersPerTable; ++k) {
        const MonthlyTimerConfig& t = s.MonthlyTimers[k];
        if (!t.Enabled) {
            b.add(ConfigStatement(u"-MT", k));
            continue;
        }
        // The mask travels as a whole number of 32 bits; anything else (a file
        // can bring a fraction, a negative value or more bits) would be read
        // as another set of days.
        const double mask = t.DaysOfMonth;
        if (!(mask >= 0 && mask <= FullDayMask && std::floor(mask) == mask))
            b.error(PlaceName("Temporizador mensual", k), QStringLiteral("dias del mes"),
                    QStringLiteral("no es una mascara de dias de 32 bits"));
        b.add(ConfigStatement(u"MT", k)
                  .value(TimeText(t.RunTime))
                  .named(u"MASK", BlankNumber(mask))
                  .named(act, ActionCodeText(t.Actions)));
    }
}
