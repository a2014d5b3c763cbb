/*
 * Builds a configuration store full of predictable values and replays configuration lines as a
 * device would send them. FilledStore clears the store to its defaults and then derives names,
 * numbers and switches from each record's index. One running counter k passes through the timers'
 * action lists and then every alarm slot filled, so neighbouring slots differ and the result is
 * the same on each run. The order of the blocks therefore matters: a slot or list added in the
 * middle shifts the values of those after it. ConfigLinesSource works apart from this, on the list
 * of lines it was given.
 */
#include "support/config_fixtures.h"

#include "shell/alarm_defaults.h"
#include "shell/clear_all_pages.h"

#include <span>

namespace {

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
    // The seconds run from 15 to 54 here and from 0 to 59 in the end time, so slots differ while
    // the window stays within one day: k = 45 gives 06:30:20 to 18:45:45.
    a.StartTime = TimeOfDay::fromHms(6, 30, 15 + k % 40);
    a.EndTime = TimeOfDay::fromHms(18, 45, k % 60);
    // Gives 1 to 126, so at least one day bit is set and 127, all seven, is not reached: k = 125
    // gives 126 and k = 126 starts again at 1.
    a.Weekdays = static_cast<uint8_t>(1 + k % 126);   // never every day: the window is not "always"
    a.Persistence = 2.5f + static_cast<float>(k % 7);
    if (flavour == AlarmFlavour::Analog) {
        a.Minimum = 1.5f + static_cast<float>(k);
        // Stays 98.75 above Minimum whatever k is, so the two limits cannot cross.
        a.Maximum = 100.25f + static_cast<float>(k);
        a.Hysteresis = 0.5f;
    } else {
        a.Rearm = 4.0f + static_cast<float>(k % 10);
    }
    if (flavour != AlarmFlavour::Flag)
        a.Condition = static_cast<int16_t>(1 + k % 16);
    // The values wrap within 1 to 149, so no position filled here is 0. The steps of 1, 2 and 3
    // make the lists part after position 0: k = 10 begins 11, 12, 13 high, 11, 13, 15 low and 11,
    // 14, 17 normal.
    for (int p = 0; p < 8; ++p) {
        a.ActionsHigh[p] = static_cast<int16_t>(1 + (k + p) % 149);
        a.ActionsLow[p] = static_cast<int16_t>(1 + (k + 2 * p) % 149);
        if (flavour == AlarmFlavour::Analog)
            a.ActionsNormal[p] = static_cast<int16_t>(1 + (k + 3 * p) % 149);
    }
    // Only the high list gets a value here; the loop stops at position 7, so the low and normal
    // lists keep what the cleared store holds.
    a.ActionsHigh[8] = 99;
}

// k is taken by reference and moves on by one per slot, so the six styles carry on from one
// record's slots to the next instead of starting again.
template <std::size_t N>
void FillSlots(std::array<AlarmConfig, N>& alarms, AlarmFlavour flavour, int& k)
{
    for (AlarmConfig& a : alarms)
        FillSlot(a, flavour, k++);
}

void FillActions(ActionList& actions, int k)
{
    // All nine positions get values from 10 to 109, wrapping at the top: k = 95 gives 105 to 109
    // and then 10 to 13.
    for (int p = 0; p < 9; ++p)
        actions[p] = static_cast<int16_t>(10 + (k + p) % 100);
}

} // namespace

// The caller owns the store. The model's counts decide how many channels are filled and are used
// as array bounds without a check, so they must fit the store's arrays; channels beyond them keep
// their cleared values.
std::unique_ptr<ConfigStore> FilledStore(const ModelState& model)
{
    auto s = std::make_unique<ConfigStore>();
    // Must come first: the blocks below leave some fields alone, and clearing afterwards would
    // wipe what they set.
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
    // entry is the index into the phone arrays, so entry 3 stays as cleared. The codes go in from
    // position 0 and the rest of the mask row is left untouched.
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
        // Timers 3, 7, 11 and 15 are off but still get their other settings.
        const bool on = t % 4 != 3;
        LongTimerConfig& lt = s->LongTimers[t];
        lt.Enabled = on;
        lt.PeriodDays = static_cast<int16_t>(1 + t);
        // Each pass uses four values of k, one per timer kind: t = 5 takes 20 to 23, so this list
        // begins at 30. The timers use up 0 to 63, and the first alarm slot after them has k = 64,
        // which is style 4.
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
        // The hours run from 7 to 22; more than 17 timers would pass hour 23.
        wt.RunTime = TimeOfDay::fromHms(7 + t, 15, 30);
        wt.Weekdays = static_cast<uint8_t>(1 + (t * 7) % 127);
        FillActions(wt.Actions, k++);
        MonthlyTimerConfig& mt = s->MonthlyTimers[t];
        mt.Enabled = on;
        mt.RunTime = TimeOfDay::fromHms(23, t, 59);
        // Sets bit t and bit 31, with unsigned constants so that the result stays positive: t = 3
        // gives 8 + 2147483648 = 2147483656. A double holds any 32-bit whole number exactly.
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
        // Counts down against the input index: 3, 2, 1, 0 for the first four inputs.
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
        // The other ratios are multiples of a quarter and exact in a float; one third is not, so
        // it shows whether digits are lost on the way through text.
        f.Ratio = i == 1 ? 1.0f / 3.0f : 0.25f * static_cast<float>(i + 1);   // as the pulse calculator gives it
        f.TotalRatio = 0.125f + static_cast<float>(i);
        FillSlots(f.Alarms, AlarmFlavour::Analog, k);
    }
    // Sixteen flags are filled whatever the model; any later ones stay as cleared.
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
        // Not cast to int16_t like the address above: 40001 is already beyond its limit of 32767.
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
        // The parts for digital, flow, counter, analog and output are filled whatever the mode, so
        // a channel also carries settings of modes it is not in, and k advances equally for each
        // channel.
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


std::optional<QString> ConfigLinesSource::requestConfiguration()
{
    m_next = 0;
    return line(m_next);
}

std::optional<QString> ConfigLinesSource::nextLine()
{
    return line(++m_next);
}

std::optional<QString> ConfigLinesSource::line(int k) const
{
    // The number is padded to three digits, so k = 12 gives "#BD012". The text is joined on after
    // arg has run, so a "%1" inside a line stays as it is.
    if (k < m_lines.size())
        return QStringLiteral("#BD%1").arg(k, 3, 10, QLatin1Char('0')) + QString::fromLatin1(m_lines[k]);
    if (k == m_lines.size())
        return QStringLiteral("#BD");
    // Past the end line there is no more to give, until a new request starts over.
    return std::nullopt;
}
