// The configuration's round trip through the simulated datalogger: a store
// is turned into the upload's statements, the device's firmware takes them
// into its configuration lines, and the download reads those lines back into
// a fresh store. What comes back is the store that was sent, except for what
// the statements and the device's lines cannot carry; ExpectedAfterRoundTrip
// lists every such loss.

#include "link/config_download.h"
#include "link/device_features.h"
#include "link/upload_statements.h"
#include "shell/channel_ids.h"
#include "shell/clear_all_pages.h"
#include "sim/sim_config.h"
#include "support/config_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr int32_t EveryFeature = 0x3ffffff;
constexpr int32_t NoFeature = 0;
// Older firmware: resend settings, GPRS without FTP, the old phone mask whose
// "every channel" is -1, fast acknowledgements, monthly timers.
constexpr int32_t SomeFeatures = DeviceFeature::ResendSettings | DeviceFeature::Gprs
    | DeviceFeature::OldPhoneMaskAllInputs | DeviceFeature::FastUploadAck | DeviceFeature::MonthlyTimers;

// ---- what the round trip loses ----------------------------------------------------------

// An action list as the device keeps it: the codes above 0 of positions 0..7
// in their order, gaps closed (a statement lists the codes alone); position 8
// never travels and keeps the fresh store's value.
void ExpectActions(ActionList& list, const ActionList& fresh)
{
    ActionList kept{};
    int to = 0;
    for (int p = 0; p < 8; ++p)
        if (list[p] > 0)
            kept[to++] = list[p];
    kept[8] = fresh[8];
    list = kept;
}

enum class Timing {
    Sent,       // the statement carries persistence (and re-arm)
    Zero,       // it does not, and the device's line says 0
    NotRead,    // it does not, and the download does not read the field
};

// One alarm slot that the upload sends.
void ExpectSlot(AlarmConfig& a, const AlarmConfig& fresh, AlarmFlavour flavour, Timing timing)
{
    // A disabled slot goes as "-ALM" alone: the device no longer reports it
    // and the slot comes back as the page's defaults.
    if (!a.Enabled) {
        a = fresh;
        return;
    }
    // Fields of the other flavours travel in no statement.
    if (flavour == AlarmFlavour::Analog) {
        a.Rearm = fresh.Rearm;
    } else {
        a.Minimum = fresh.Minimum;
        a.Maximum = fresh.Maximum;
        a.Hysteresis = fresh.Hysteresis;
        a.ActionsNormal = fresh.ActionsNormal;
    }
    if (flavour == AlarmFlavour::Flag)
        a.Condition = fresh.Condition;
    if (timing == Timing::Zero) {
        a.Persistence = 0;
        if (flavour == AlarmFlavour::Flag)
            a.Rearm = 0;
    } else if (timing == Timing::NotRead) {
        a.Persistence = fresh.Persistence;
    }
    // An "always" slot sends no window: the device reports every day, all day.
    if (a.Always) {
        a.StartTime = TimeOfDay::fromSeconds(0);
        a.EndTime = TimeOfDay::fromSeconds(86399);
        a.Weekdays = 127;
    }
    // Voice alone and voice with SMS are the same statement (",RING"): SMS
    // is the device's default notification, so it comes back set.
    if (a.NotifyVoice && !a.NotifyGprs)
        a.NotifySms = true;
    ExpectActions(a.ActionsHigh, fresh.ActionsHigh);
    ExpectActions(a.ActionsLow, fresh.ActionsLow);
    if (flavour == AlarmFlavour::Analog)
        ExpectActions(a.ActionsNormal, fresh.ActionsNormal);
}

// Slots 0..sent-1 go as statements; the others (slot 4 of five, slot 1 of
// two) are never sent and come back as the page's defaults.
template <std::size_t N>
void ExpectSlots(std::array<AlarmConfig, N>& alarms, const std::array<AlarmConfig, N>& fresh, int sent,
                 AlarmFlavour flavour, Timing timing)
{
    for (int c = 0; c < static_cast<int>(N); ++c) {
        if (c < sent)
            ExpectSlot(alarms[c], fresh[c], flavour, timing);
        else
            alarms[c] = fresh[c];
    }
}

// The phone entry as the old mask format brings it back: the device keeps a
// bit for each of DI0..DI7 and AI0..AI3, and no bit means every channel.
void ExpectOldPhoneMask(GeneralConfig& g, int entry, bool isJ400)
{
    const char* channels[] = {"DI0", "DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "DI7", "AI0", "AI1", "AI2", "AI3"};
    bool listed[12] = {};
    for (int p = 0; p < 16; ++p)
        for (int c = 0; c < 12; ++c)
            if (ChannelCodeToName(g.PhoneMask[entry][p], isJ400) == QLatin1String(channels[c]))
                listed[c] = true;
    // An exclusion goes as the channels it does not exclude.
    if (g.PhoneMaskMode[entry] == 2)
        for (bool& l : listed)
            l = !l;
    for (int p = 0; p < 16; ++p)
        g.PhoneMask[entry][p] = EmptyChannelCode;
    int pos = 0;
    for (int c = 0; c < 12; ++c)
        if (listed[c])
            g.PhoneMask[entry][pos++] = ChannelNameToCode(QString::fromLatin1(channels[c]));
    g.PhoneMaskMode[entry] = pos > 0 ? 1 : 0;
}

std::unique_ptr<ConfigStore> ExpectedAfterRoundTrip(const ConfigStore& sent, const ConfigStore& fresh,
                                                    const ModelState& model, int32_t features)
{
    auto e = std::make_unique<ConfigStore>(sent);
    e->SourceModel = model.CurrentModelName;   // read from the device
    // The voice list does not travel with the configuration, and none was
    // read from the device: no number, no macro, the CRC of nothing.
    e->VoiceAuthSettings = VoiceAuthConfig{};
    e->VoiceAuthSettings.TelMacro = -1;
    e->VoiceAuthSettings.TelCrc = -1;
    auto has = [features](int32_t bit) { return HasFeature(features, bit); };

    // ---- general settings and the telephone list
    GeneralConfig& g = e->GeneralSettings;
    const GeneralConfig& fg = fresh.GeneralSettings;
    // Resend settings travel only with their feature.
    if (!has(DeviceFeature::ResendSettings)) {
        g.ResendCount = fg.ResendCount;
        g.ResendTime = fg.ResendTime;
    }
    // The sampling statement is the VF's, with its feature; it says 256 or 64.
    if (model.IsVF && has(DeviceFeature::SampleRate))
        g.SampleCount = g.SampleCount == 256 ? 256 : 64;
    else
        g.SampleCount = fg.SampleCount;
    // The numbers go in list order without their entry: empty entries close
    // up; entry 20 is never sent.
    GeneralConfig list = g;
    int to = 0;
    for (int i = 0; i < 20; ++i) {
        if (list.PhoneNumbers[i].isEmpty())
            continue;
        g.PhoneNumbers[to] = list.PhoneNumbers[i];
        g.PhonePriority[to] = list.PhonePriority[i];
        g.PhonePrivilege[to] = list.PhonePrivilege[i];
        g.PhoneMaskMode[to] = list.PhoneMaskMode[i];
        g.PhoneMask[to] = list.PhoneMask[i];
        g.PhoneMask[to][16] = fg.PhoneMask[to][16];   // position 16 never travels
        if (!has(DeviceFeature::ExtendedPhoneMasks))
            ExpectOldPhoneMask(g, to, model.IsJ400);
        else if (g.PhoneMaskMode[to] == 0)   // no mask sent: the device reports sixteen empty positions
            std::fill_n(g.PhoneMask[to].begin(), 16, EmptyChannelCode);
        ++to;
    }
    for (; to < PhoneEntries; ++to) {
        g.PhoneNumbers[to] = fg.PhoneNumbers[to];
        g.PhonePriority[to] = fg.PhonePriority[to];
        g.PhonePrivilege[to] = fg.PhonePrivilege[to];
        g.PhoneMaskMode[to] = fg.PhoneMaskMode[to];
        g.PhoneMask[to] = fg.PhoneMask[to];
    }
    // The MODBUS port goes only with MODBUS channels; its role and address
    // and its parity and stop bits only with their features (without the
    // first, the device is master).
    if (model.ModbusCount == 0) {
        g.ModbusSpeed = fg.ModbusSpeed;
        g.ModbusMaster = fg.ModbusMaster;
        g.ModbusAddress = fg.ModbusAddress;
        g.ModbusParity = fg.ModbusParity;
        g.ModbusStopBits = fg.ModbusStopBits;
    } else {
        if (!has(DeviceFeature::ModbusSlave)) {
            g.ModbusMaster = true;
            g.ModbusAddress = fg.ModbusAddress;
        }
        if (!has(DeviceFeature::ModbusParityStopBits)) {
            g.ModbusParity = fg.ModbusParity;
            g.ModbusStopBits = fg.ModbusStopBits;
        }
    }

    // ---- timers: a disabled timer goes as "-LT" k etc. and comes back as
    // the page's defaults.
    for (int t = 0; t < 16; ++t) {
        LongTimerConfig& lt = e->LongTimers[t];
        if (!lt.Enabled)
            lt = fresh.LongTimers[t];
        ExpectActions(lt.Actions, fresh.LongTimers[t].Actions);
        CyclicTimerConfig& ct = e->CyclicTimers[t];
        if (!ct.Enabled)
            ct = fresh.CyclicTimers[t];
        if (ct.Enabled && ct.Always) {   // no window sent: every day, all day
            ct.StartTime = TimeOfDay::fromSeconds(0);
            ct.EndTime = TimeOfDay::fromSeconds(86399);
            ct.Weekdays = 127;
        }
        ExpectActions(ct.Actions, fresh.CyclicTimers[t].Actions);
        WeeklyTimerConfig& wt = e->WeeklyTimers[t];
        if (!wt.Enabled)
            wt = fresh.WeeklyTimers[t];
        ExpectActions(wt.Actions, fresh.WeeklyTimers[t].Actions);
        MonthlyTimerConfig& mt = e->MonthlyTimers[t];
        if (!mt.Enabled || !has(DeviceFeature::MonthlyTimers))   // monthly timers need their feature
            mt = fresh.MonthlyTimers[t];
        ExpectActions(mt.Actions, fresh.MonthlyTimers[t].Actions);
    }

    // ---- the device's own inputs
    for (int i = 0; i < model.DigitalCount; ++i) {
        DigitalInputConfig& d = e->DigitalInputs[i];
        d.NormallyClosed = d.NormallyClosed && has(DeviceFeature::NormallyClosedInputs);   // ",NC" needs its feature
        ExpectSlots(d.Alarms, fresh.DigitalInputs[i].Alarms, UsedSlotsOf5, AlarmFlavour::Digital, Timing::Sent);
    }
    for (int i = 0; i < model.AnalogCount; ++i) {
        AnalogInputConfig& a = e->AnalogInputs[i];
        const AnalogInputConfig& fa = fresh.AnalogInputs[i];
        if (a.Interface == 0) {   // "DISAI" alone: the input's settings come back as the defaults
            AlarmSlots5 alarms = a.Alarms;
            a = fa;
            a.Alarms = alarms;
        }
        // Analog persistence needs its feature; the device then reports 0.
        ExpectSlots(a.Alarms, fa.Alarms, UsedSlotsOf5, AlarmFlavour::Analog,
                    has(DeviceFeature::AnalogAlarmPersistence) ? Timing::Sent : Timing::Zero);
    }
    for (int i = 0; i < model.FlowCount; ++i) {
        FlowInputConfig& f = e->FlowInputs[i];
        // A flow input off sends ",TB=0"; one on with no time base is off;
        // the device knows off (0) and counting (6).
        if (f.Interface == 0 || f.TimeBase == 0) {
            f.Interface = 0;
            f.TimeBase = 0;
        } else {
            f.Interface = 6;
        }
        // Numbers travel with 7 significant digits.
        f.Ratio = QString::number(f.Ratio, 'g', 7).toFloat();
        // Weights travel with their feature, listed or not, with 7
        // significant digits.
        if (!has(DeviceFeature::TotalizerWeight))
            f.TotalRatio = fresh.FlowInputs[i].TotalRatio;
        else
            f.TotalRatio = QString::number(f.TotalRatio, 'g', 7).toFloat();
        ExpectSlots(f.Alarms, fresh.FlowInputs[i].Alarms, UsedSlotsOf5, AlarmFlavour::Analog, Timing::Sent);
    }
    for (int f = 0; f < 16; ++f) {
        auto& flagSlots = e->FlagAlarms[f].Alarms;
        const auto& freshSlots = fresh.FlagAlarms[f].Alarms;
        if (!has(DeviceFeature::FlagAlarms)) {   // no flag statement at all
            flagSlots = freshSlots;
            continue;
        }
        // Slot 0 alone: slot 1 and the timing of slots 2..4 never travel.
        ExpectSlots(flagSlots, freshSlots, 1, AlarmFlavour::Flag,
                    has(DeviceFeature::FlagAlarmPersistence) ? Timing::Sent : Timing::Zero);
    }

    // ---- MODBUS channels
    for (int i = 0; i < model.ModbusCount; ++i) {
        ModbusChannelConfig& m = e->ModbusChannels[i];
        const ModbusChannelConfig& fm = fresh.ModbusChannels[i];
        if (m.Multiplier == 0 && m.Mask == 0) {   // "DISMB": the channel comes back as the defaults
            AlarmSlots2 alarms = m.Alarms;
            m = fm;
            m.Alarms = alarms;
        } else {
            const bool extras = has(DeviceFeature::ModbusExtras);
            if (!model.IsJ400Modbus)   // the group travels on the J400 MODBUS only; the device says 0
                m.Group = 0;
            if (!has(DeviceFeature::ModbusValueTypes) || m.ValueType < 0 || m.ValueType > 2)
                m.ValueType = 0;
            m.LittleEndian = m.LittleEndian && has(DeviceFeature::ModbusLittleEndian);
            if (!extras) {   // constant, mask and negation need the feature; the download keeps them
                m.Constant = fm.Constant;
                m.Mask = fm.Mask;
                m.Negate = fm.Negate;
            } else if (!m.AnalogMode) {   // digital mode is said with ",RATIO=0"
                m.Multiplier = 0;
            }
            m.AnalogMode = m.Multiplier > 0;   // the device knows the mode by its multiplier
        }
        ExpectSlots(m.Alarms, fm.Alarms, UsedSlotsOf2, AlarmFlavour::Analog,
                    has(DeviceFeature::ModbusExtras) ? Timing::Sent : Timing::NotRead);
    }

    // ---- 1-Wire probes
    for (int i = 0; i < model.OneWireCount; ++i) {
        OneWireProbeConfig& p = e->OneWireProbes[i];
        if (p.Interface == 0) {   // "DISONEW"
            AlarmSlots5 alarms = p.Alarms;
            p = fresh.OneWireProbes[i];
            p.Alarms = alarms;
        } else {
            // Single-probe mode travels as the zero identifier; the probe is
            // addressed by ID unless both halves are zero.
            const QString zero = QStringLiteral("000.000.000.000");
            if (!p.UseProbeId)
                p.Address1 = p.Address2 = zero;
            p.UseProbeId = p.Address1 != zero || p.Address2 != zero;
        }
        ExpectSlots(p.Alarms, fresh.OneWireProbes[i].Alarms, UsedSlotsOf5, AlarmFlavour::Analog, Timing::Sent);
    }

    // ---- expansion channels: only the part of the channel's mode travels,
    // with slot 0 of its alarms; an off channel or an unknown mode sends no
    // line the download can read.
    for (int i = 0; i < model.ExpChannelCount; ++i) {
        ExpChannelConfig& c = e->ExpChannels[i];
        const ExpChannelConfig& fc = fresh.ExpChannels[i];
        ExpChannelConfig back = fc;
        back.Mode = c.Mode;
        back.Address = c.Address;
        back.IoNumber = c.IoNumber;
        back.Group = c.Group;
        switch (c.Mode) {
        case 1:
            back.Digital = c.Digital;
            ExpectSlots(back.Digital.Alarms, fc.Digital.Alarms, UsedSlotsOf2, AlarmFlavour::Digital, Timing::Sent);
            break;
        case 2:
            back.Flow = c.Flow;
            ExpectSlots(back.Flow.Alarms, fc.Flow.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, Timing::Sent);
            break;
        case 3:
            back.Counter = c.Counter;
            break;
        case 4:
            back.Analog = c.Analog;
            if (back.Analog.Interface != 1)   // the module's inputs: 4-20 mA (1) or 0-10 V (3)
                back.Analog.Interface = 3;
            ExpectSlots(back.Analog.Alarms, fc.Analog.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, Timing::Sent);
            break;
        case 5:
            back.Output = c.Output;
            break;
        default:
            back = fc;
            break;
        }
        c = back;
    }

    // ---- math channels need their feature
    for (int i = 0; i < model.MathCount; ++i) {
        MathChannelConfig& m = e->MathChannels[i];
        const MathChannelConfig& fm = fresh.MathChannels[i];
        if (!has(DeviceFeature::MathChannels)) {
            m = fm;
            continue;
        }
        if (m.Interface == 0) {   // "DISMC"
            AlarmSlots2 alarms = m.Alarms;
            m = fm;
            m.Alarms = alarms;
        } else {
            m.Interface = 6;   // the device knows on and off
        }
        ExpectSlots(m.Alarms, fm.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, Timing::Sent);
    }

    // ---- the macro pool: filled entries 0..55 in order, gaps closed; entry
    // 56 is never sent; the count is the lines the device sent.
    MacroTableConfig& pool = e->MacroTable;
    MacroTableConfig back = fresh.MacroTable;
    int lines = 0;
    for (int k = 0; k < MacroPoolUsed; ++k)
        if (!pool.MacroLines[k].isEmpty())
            back.MacroLines[lines++] = pool.MacroLines[k];
    back.MacroLineCount = static_cast<int16_t>(lines);
    pool = back;

    // ---- GPRS: the group needs its feature, FTP one more; without it the
    // device's line holds empty FTP settings.
    GprsConfig& gp = e->GprsSettings;
    if (!has(DeviceFeature::Gprs)) {
        gp = fresh.GprsSettings;
    } else if (!has(DeviceFeature::Ftp)) {
        gp.FtpServerIp.clear();
        gp.FtpPath.clear();
        gp.FtpUser.clear();
        gp.FtpPassword.clear();
        gp.FtpRetries = 0;
        gp.FtpRetryTime = 0;
    }
    return e;
}

struct RoundTripCase {
    const char* model;
    int32_t features;
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.model << ", features 0x" << std::hex << c.features;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, TheStoreComesBackButForWhatTheStatementsCannotCarry)
{
    const ModelState model = ModelNamed(GetParam().model);
    const int32_t features = GetParam().features;
    const std::unique_ptr<ConfigStore> sent = FilledStore(model);
    auto fresh = std::make_unique<ConfigStore>();
    ClearAllPages(*fresh, model);

    const UploadPlan plan = BuildUploadStatements(*sent, model, features);
    ASSERT_TRUE(plan.canStart()) << plan.errors.value(0).message().toStdString();
    QList<QByteArray> statements;
    for (const QString& s : plan.statements)
        statements << s.toLatin1();
    QList<QByteArray> unknown;
    const QList<QByteArray> lines = SimApplyStatements({}, statements, features, &unknown);
    EXPECT_TRUE(unknown.isEmpty()) << unknown.value(0).toStdString();

    auto got = std::make_unique<ConfigStore>(*fresh);
    ConfigLinesSource source(lines);
    ASSERT_TRUE(DownloadConfiguration(*got, model, features, source));

    const std::unique_ptr<ConfigStore> expected = ExpectedAfterRoundTrip(*sent, *fresh, model, features);
    EXPECT_EQ(StoreDifferences(*expected, *got), "");
    // The round trip did carry the filled store, not only defaults.
    EXPECT_NE(StoreDifferences(*fresh, *got), "");
}

std::vector<RoundTripCase> EveryModelAndFeatureSet()
{
    std::vector<RoundTripCase> cases;
    for (const ModelRow& row : ModelTable())
        for (int32_t features : {EveryFeature, NoFeature, SomeFeatures})
            cases.push_back({row.displayName, features});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryModel, RoundTrip, ::testing::ValuesIn(EveryModelAndFeatureSet()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                             std::string name = info.param.model;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             const int32_t f = info.param.features;
                             return name + (f == EveryFeature ? "_EveryFeature" : f == NoFeature ? "_NoFeature" : "_SomeFeatures");
                         });

} // namespace
