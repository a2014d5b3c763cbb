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
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <span>

namespace {

constexpr int32_t EveryFeature = 0x3ffffff;
constexpr int32_t NoFeature = 0;

// The device's lines as the download receives them: "#BD000...", ..., "#BD".
class LineSource : public ConfigLineSource {
public:
    explicit LineSource(QList<QByteArray> lines) : m_lines(std::move(lines)) {}

    std::optional<QString> requestConfiguration() override
    {
        m_next = 0;
        return line(m_next);
    }
    std::optional<QString> nextLine() override { return line(++m_next); }

private:
    std::optional<QString> line(int k) const
    {
        if (k < m_lines.size())
            return QStringLiteral("#BD%1").arg(k, 3, 10, QLatin1Char('0')) + QString::fromLatin1(m_lines[k]);
        if (k == m_lines.size())
            return QStringLiteral("#BD");
        return std::nullopt;
    }

    QList<QByteArray> m_lines;
    int m_next = 0;
};

// ---- a store with a value other than its default wherever the upload looks ----

// Six kinds of slot, by k % 6: 0 enabled with a window, SMS, GPRS, restore
// and resend; 1 enabled always, with a window left in the slot, SMS and
// voice; 2 disabled with settings left in it; 3 GPRS only; 4 no
// notification; 5 voice only.
void FillSlot(AlarmConfig& a, AlarmFlavour flavour, int k)
{
    const int style = k % 6;
    a.Enabled = style != 2;
    a.AlarmText = QStringLiteral("Alarma %1").arg(k);
    a.SendRestore = style == 0 || style == 3;
    a.Resend = style == 0 || style == 1;
    a.NotifySms = style == 0 || style == 1;
    a.NotifyGprs = style == 0 || style == 3;
    a.NotifyVoice = style == 1 || style == 5;
    a.Always = style == 1;
    a.StartTime = TimeOfDay::fromHms(6, 30, 15 + k % 40);
    a.EndTime = TimeOfDay::fromHms(18, 45, k % 60);
    a.Weekdays = static_cast<uint8_t>(1 + k % 126);   // never every day: the window is not "always"
    a.Persistence = 2.5f + static_cast<float>(k % 7);
    if (flavour == AlarmFlavour::Analog) {
        a.Minimum = 1.5f + static_cast<float>(k);
        a.Maximum = 100.25f + static_cast<float>(k);
        a.Hysteresis = 0.5f;
    } else {
        a.Rearm = 4.0f + static_cast<float>(k % 10);
    }
    if (flavour != AlarmFlavour::Flag)
        a.Condition = static_cast<int16_t>(1 + k % 16);
    for (int p = 0; p < 8; ++p) {
        a.ActionsHigh[p] = static_cast<int16_t>(1 + (k + p) % 149);
        a.ActionsLow[p] = static_cast<int16_t>(1 + (k + 2 * p) % 149);
        if (flavour == AlarmFlavour::Analog)
            a.ActionsNormal[p] = static_cast<int16_t>(1 + (k + 3 * p) % 149);
    }
    a.ActionsHigh[8] = 99;
}

template <std::size_t N>
void FillSlots(std::array<AlarmConfig, N>& alarms, AlarmFlavour flavour, int& k)
{
    for (AlarmConfig& a : alarms)
        FillSlot(a, flavour, k++);
}

void FillActions(ActionList& actions, int k)
{
    for (int p = 0; p < 9; ++p)
        actions[p] = static_cast<int16_t>(10 + (k + p) % 100);
}

// Every record the model uploads, over the cleared store.
std::unique_ptr<ConfigStore> FilledStore(const ModelState& model)
{
    auto s = std::make_unique<ConfigStore>();
    ClearAllPages(*s, model);
    int k = 0;

    GeneralConfig& g = s->GeneralSettings;
    g.DeviceName = QStringLiteral("Pozo Año Ñandú");   // the link carries 8-bit text
    g.SmsCentre = QStringLiteral("+34600000001");
    g.OwnPhone = QStringLiteral("600123456");
    g.RestoreMessage = QStringLiteral("Restablecido");
    g.ResendCount = 3;
    g.ResendTime = 15;
    g.SampleCount = 256;
    const struct {
        int entry;
        const char* number;
        int16_t priority, privilege, mode;
        std::initializer_list<int16_t> codes;
    } phones[] = {
        {0, "600111222", 1, 2, 1, {21, 0, 3, 40}},   // DI0, AI0, AI3 and a MODBUS channel
        {1, "600333444", 2, 0, 0, {22}},             // no mask, a code left in it
        {2, "600555666", 3, 1, 2, {24, 1}},          // every channel but DI3 and AI1
        {4, "611000999", 4, 3, 1, {28, 2}},          // after an empty entry
        {20, "699999999", 5, 1, 0, {}},              // the entry no page shows
    };
    for (const auto& p : phones) {
        g.PhoneNumbers[p.entry] = QLatin1String(p.number);
        g.PhonePriority[p.entry] = p.priority;
        g.PhonePrivilege[p.entry] = p.privilege;
        g.PhoneMaskMode[p.entry] = p.mode;
        int pos = 0;
        for (int16_t c : p.codes)
            g.PhoneMask[p.entry][pos++] = c;
    }
    g.ModbusSpeed = 19200;
    g.ModbusParity = 2;
    g.ModbusStopBits = 2;
    g.ModbusMaster = false;
    g.ModbusAddress = 17;

    for (int t = 0; t < 16; ++t) {
        const bool on = t % 4 != 3;
        LongTimerConfig& lt = s->LongTimers[t];
        lt.Enabled = on;
        lt.PeriodDays = static_cast<int16_t>(1 + t);
        FillActions(lt.Actions, k++);
        CyclicTimerConfig& ct = s->CyclicTimers[t];
        ct.Enabled = on;
        ct.Period = 0.5f + 10.0f * static_cast<float>(t);
        ct.Always = t % 4 == 1;
        ct.StartTime = TimeOfDay::fromHms(1, t, 5);
        ct.EndTime = TimeOfDay::fromHms(20, 0, t);
        ct.Weekdays = static_cast<uint8_t>(31 + t);
        ct.Condition = static_cast<int16_t>(t % 17);
        FillActions(ct.Actions, k++);
        WeeklyTimerConfig& wt = s->WeeklyTimers[t];
        wt.Enabled = on;
        wt.RunTime = TimeOfDay::fromHms(7 + t, 15, 30);
        wt.Weekdays = static_cast<uint8_t>(1 + (t * 7) % 127);
        FillActions(wt.Actions, k++);
        MonthlyTimerConfig& mt = s->MonthlyTimers[t];
        mt.Enabled = on;
        mt.RunTime = TimeOfDay::fromHms(23, t, 59);
        mt.DaysOfMonth = static_cast<double>((1u << (t % 31)) | 0x80000000u);
        FillActions(mt.Actions, k++);
    }

    for (int i = 0; i < model.DigitalCount; ++i) {
        DigitalInputConfig& d = s->DigitalInputs[i];
        d.Name = QStringLiteral("Puerta %1").arg(i);
        d.NormallyClosed = i % 2 == 0;
        FillSlots(d.Alarms, AlarmFlavour::Digital, k);
    }
    const int16_t analogInterfaces[] = {1, 7, 0, 3};   // 4-20 mA, pressure, off, 0-10 V
    for (int i = 0; i < model.AnalogCount; ++i) {
        AnalogInputConfig& a = s->AnalogInputs[i];
        a.Name = QStringLiteral("Presion %1").arg(i);
        a.Unit = QStringLiteral("kPa");
        a.Interface = analogInterfaces[i % 4];
        a.InputStart = 4;
        a.InputEnd = 20;
        a.ScaleStart = -1.5f;
        a.ScaleEnd = 250.0f + static_cast<float>(i);
        a.Group = static_cast<int16_t>((i + 1) % 4);
        FillSlots(a.Alarms, AlarmFlavour::Analog, k);
        AnalogGroupConfig& grp = s->AnalogGroups[i];
        grp.Output = static_cast<int16_t>(3 - i);
        grp.ExcitationVoltage = i % 2 ? 24 : 12;
        grp.ActivationPeriod = 150.5f + static_cast<float>(i);
    }
    for (int i = 0; i < model.FlowCount; ++i) {
        FlowInputConfig& f = s->FlowInputs[i];
        f.Name = QStringLiteral("Caudal %1").arg(i);
        f.Unit = QStringLiteral("m3");
        f.Interface = i % 3 == 2 ? 0 : 6;
        f.TimeBase = static_cast<int16_t>(60 * (i + 1));
        f.Ratio = i == 1 ? 1.0f / 3.0f : 0.25f * static_cast<float>(i + 1);   // as the pulse calculator gives it
        f.TotalRatio = 0.125f + static_cast<float>(i);
        FillSlots(f.Alarms, AlarmFlavour::Analog, k);
    }
    for (FlagAlarmConfig& f : std::span(s->FlagAlarms).first(16))
        FillSlots(f.Alarms, AlarmFlavour::Flag, k);

    for (int i = 0; i < model.ModbusCount; ++i) {
        ModbusChannelConfig& m = s->ModbusChannels[i];
        const bool off = i % 7 == 6;   // no multiplier and no mask: sent as switched off
        m.Name = QStringLiteral("Nivel %1").arg(i);
        m.Unit = QStringLiteral("m");
        m.Group = static_cast<int16_t>(i % 4);
        m.AnalogMode = i % 3 != 1;
        m.SlaveAddress = static_cast<int16_t>(1 + i);
        m.RegisterAddress = 40001 + i;
        m.ValueType = static_cast<int16_t>(i % 3);
        m.LittleEndian = i % 2 == 1;
        m.Multiplier = off ? 0.0f : 0.5f + static_cast<float>(i);
        m.Constant = 1.25f;
        m.Mask = off ? 0 : 0xff00 + i;
        m.Negate = i % 2 == 0;
        FillSlots(m.Alarms, AlarmFlavour::Analog, k);
    }
    const int16_t probeInterfaces[] = {4, 5, 0, 4};   // temperature, humidity, off
    for (int i = 0; i < model.OneWireCount; ++i) {
        OneWireProbeConfig& p = s->OneWireProbes[i];
        p.Name = QStringLiteral("Sonda %1").arg(i);
        p.Unit = QStringLiteral("C");
        p.Interface = probeInterfaces[i % 4];
        const bool byId = i != 1;
        p.UseProbeId = i % 2 == 0;   // probe 3 is addressed by ID but says it is not
        p.Address1 = byId ? QStringLiteral("040.255.%1.010").arg(i, 3, 10, QLatin1Char('0')) : QStringLiteral("000.000.000.000");
        p.Address2 = byId ? QStringLiteral("001.002.003.%1").arg(100 + i) : QStringLiteral("000.000.000.000");
        FillSlots(p.Alarms, AlarmFlavour::Analog, k);
    }
    for (int i = 0; i < model.ExpChannelCount; ++i) {
        ExpChannelConfig& c = s->ExpChannels[i];
        c.Mode = static_cast<int16_t>(i % 7);   // 0 off .. 5 digital output, 6 no such mode
        c.Address = static_cast<int16_t>(i % 16);
        c.IoNumber = static_cast<int16_t>(i % 8);
        c.Group = static_cast<int16_t>((i + 3) % 16);
        c.Digital.Name = QStringLiteral("Contacto %1").arg(i);
        c.Digital.NormallyClosed = i % 2 == 1;
        FillSlots(c.Digital.Alarms, AlarmFlavour::Digital, k);
        c.Flow.Name = QStringLiteral("Contador %1").arg(i);
        c.Flow.Unit = QStringLiteral("l");
        c.Flow.Ratio = 0.5f + static_cast<float>(i);
        c.Flow.TimeBase = static_cast<int16_t>(60 + i);
        FillSlots(c.Flow.Alarms, AlarmFlavour::Analog, k);
        c.Counter.Name = QStringLiteral("Pulsos %1").arg(i);
        c.Counter.Unit = QStringLiteral("kWh");
        c.Counter.Ratio = 10.0f + static_cast<float>(i);
        c.Analog.Name = QStringLiteral("Tension %1").arg(i);
        c.Analog.Unit = QStringLiteral("V");
        c.Analog.Interface = static_cast<int16_t>(1 + i % 3);   // 1, 2 (no such module input) or 3
        c.Analog.InputStart = 0;
        c.Analog.InputEnd = 10;
        c.Analog.ScaleStart = 0.5f;
        c.Analog.ScaleEnd = 100.0f + static_cast<float>(i);
        FillSlots(c.Analog.Alarms, AlarmFlavour::Analog, k);
        c.Output.Name = QStringLiteral("Bomba %1").arg(i);
    }
    for (int i = 0; i < model.MathCount; ++i) {
        MathChannelConfig& m = s->MathChannels[i];
        m.Name = QStringLiteral("Total %1").arg(i);
        m.Unit = QStringLiteral("m3");
        m.Interface = i % 3 == 2 ? 0 : 6;
        m.Equation = QStringLiteral("AI0*%1+F2").arg(i + 1);
        FillSlots(m.Alarms, AlarmFlavour::Analog, k);
    }

    MacroTableConfig& pool = s->MacroTable;
    pool.MacroLines[0] = QStringLiteral("MACRO1={OUT1=1,WAIT=5}");
    pool.MacroLines[1] = QStringLiteral("F2={AI0*2}");
    pool.MacroLines[3] = QStringLiteral("MACRO7={SMS=Alarma}");   // after an empty entry
    pool.MacroLines[56] = QStringLiteral("MACRO9={OUT2=0}");      // the entry the device has no room for
    pool.MacroLineCount = 42;

    GprsConfig& gp = s->GprsSettings;
    gp.ApnServer = QStringLiteral("internet.example");
    gp.ApnPassword = QStringLiteral("apnclave");
    gp.ApnUser = QStringLiteral("apnuser");
    gp.ApnRetries = 7;
    gp.ApnRetryTime = 45;
    gp.ApnTimeout = 90;
    gp.AlwaysConnected = true;
    gp.GprsEnabled = true;
    gp.ServerIp = QStringLiteral("10.1.2.3");
    gp.ServerPort = 40000;
    gp.ServerTimeout = 33;
    gp.FtpServerIp = QStringLiteral("10.9.8.7");
    gp.FtpPath = QStringLiteral("/datos");
    gp.FtpUser = QStringLiteral("ftpuser");
    gp.FtpPassword = QStringLiteral("ftpclave");
    gp.FtpRetries = 4;
    gp.FtpRetryTime = 120;
    return s;
}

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
        // A flow input off sends ",TB=0"; one on with no time base is off.
        if (f.Interface == 0 || f.TimeBase == 0) {
            f.Interface = 0;
            f.TimeBase = 0;
        }
        // Numbers travel with 7 significant digits.
        f.Ratio = QString::number(f.Ratio, 'g', 7).toFloat();
        if (!has(DeviceFeature::TotalizerWeight))
            f.TotalRatio = fresh.FlowInputs[i].TotalRatio;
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
            // The probe is addressed by ID unless both halves are zero.
            const QString zero = QStringLiteral("000.000.000.000");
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
    LineSource source(lines);
    ASSERT_TRUE(DownloadConfiguration(*got, model, features, source));

    const std::unique_ptr<ConfigStore> expected = ExpectedAfterRoundTrip(*sent, *fresh, model, features);
    EXPECT_EQ(StoreDifferences(*expected, *got), "");
    // The round trip did carry the filled store, not only defaults.
    EXPECT_NE(StoreDifferences(*fresh, *got), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryModel, RoundTrip,
    ::testing::Values(RoundTripCase{"Bravik RX5", EveryFeature}, RoundTripCase{"Bravik RX5", NoFeature},
                      RoundTripCase{"Bravik RX6", EveryFeature}, RoundTripCase{"Bravik RX6", NoFeature},
                      RoundTripCase{"Bravik PVA410", EveryFeature}, RoundTripCase{"Bravik PVA410", NoFeature},
                      RoundTripCase{"Bravik J400", EveryFeature}, RoundTripCase{"Bravik J400", NoFeature},
                      RoundTripCase{"Bravik J400 MODBUS", EveryFeature},
                      RoundTripCase{"Bravik J400 MODBUS", NoFeature}, RoundTripCase{"Sorvo VF", EveryFeature},
                      RoundTripCase{"Sorvo VF", NoFeature}, RoundTripCase{"Sorvo VE", EveryFeature},
                      RoundTripCase{"Sorvo VE", NoFeature}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) {
        std::string name = info.param.model;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name + (info.param.features ? "_AllFeatures" : "_NoFeatures");
    });

} // namespace
