/*
 * Builds configuration stores filled with recognisable values and reports where two stores differ,
 * so that a test can see which fields a Clear touched. One counter feeds a family of fill()
 * overloads that work down from arrays to records, alarm slots and plain values. After a Clear,
 * ExpectSlotCleared() checks the slot fields that had to change and puts the earlier values back;
 * StoreDifferences() then names whatever else changed. The two halves must stay in step: a field
 * that no fill() sets keeps its default, and a Clear that rewrites that default goes unseen.
 */
#include "support/store_fixtures.h"

namespace {

// Hands out distinct values, none of them a default of any field.
class Garbage {
public:
    // A bool has no value far from its default, so the caller states what Clear writes and gets
    // the opposite. There is no one-argument form, and a bool does not bind to the integer
    // references below, so a flag filled without its default fails to compile.
    void fill(bool& v, bool clearDefault) { v = !clearDefault; }
    // The modulus keeps the value within 1000 to 20999, which fits int16_t however far the counter
    // has run; a counter of 1 gives 1001.
    void fill(int16_t& v) { v = static_cast<int16_t>(1000 + next() % 20000); }
    void fill(int32_t& v) { v = 100000 + next(); }
    // The range 128 to 227 fits a byte and leaves out both 0 and 127, the weekday mask that Clear
    // writes. Values repeat after 100 steps of the counter.
    void fill(uint8_t& v) { v = static_cast<uint8_t>(128 + next() % 100); }
    // The largest result, 99999.5, is still exact in a float, so the half is not rounded away and
    // no whole-number default can equal it.
    void fill(float& v) { v = 0.5f + static_cast<float>(next() % 100000); }
    void fill(double& v) { v = 0.25 + next(); }
    void fill(QString& v) { v = QStringLiteral("g%1").arg(next()); }
    // Gives 1 to 86000 seconds, so never 0:00:00, which Clear writes, and still below the 86400
    // seconds of a day.
    void fill(TimeOfDay& v) { v = TimeOfDay::fromSeconds(1 + next() % 86000); }
    // The inner call is chosen by element type, so an array of arrays recurses until it reaches
    // single values.
    template <typename T, std::size_t N>
    void fill(std::array<T, N>& a)
    {
        for (T& v : a)
            fill(v);
    }

    // Each bool is passed the value Clear writes, so Enabled comes out true and Always false.
    // NotifySms comes out false for an ordinary slot and true when flag is set.
    void fill(AlarmConfig& a, bool flag = false)
    {
        fill(a.Enabled, false);
        fill(a.SendRestore, false);
        fill(a.Resend, false);
        fill(a.NotifySms, !flag);    // Clear writes true, or false on flag alarms
        fill(a.NotifyVoice, false);
        fill(a.NotifyGprs, false);
        fill(a.AlarmText);
        fill(a.Minimum);
        fill(a.Maximum);
        fill(a.Hysteresis);
        fill(a.Persistence);
        fill(a.Rearm);
        fill(a.Always, true);
        fill(a.StartTime);
        fill(a.EndTime);
        fill(a.Weekdays);
        fill(a.Condition);
        fill(a.ActionsHigh);
        fill(a.ActionsLow);
        fill(a.ActionsNormal);
    }
    // More specialised than the generic array overload, so it is the one chosen for alarm slots;
    // it fills them as ordinary ones, with flag false.
    template <std::size_t N>
    void fill(std::array<AlarmConfig, N>& a)
    {
        for (AlarmConfig& slot : a)
            fill(slot);
    }

    void fill(FlowInputConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Interface); fill(r.Ratio); fill(r.TimeBase); fill(r.TotalRatio);
        fill(r.Alarms);
    }
    void fill(AnalogInputConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Interface); fill(r.InputStart); fill(r.InputEnd);
        fill(r.ScaleStart); fill(r.ScaleEnd); fill(r.Group);
        fill(r.Alarms);
    }
    void fill(DigitalInputConfig& r)
    {
        fill(r.Name); fill(r.NormallyClosed, false);
        fill(r.Alarms);
    }
    void fill(FlagAlarmConfig& r)
    {
        // Goes slot by slot because the array overload cannot pass flag on: NotifySms would become
        // false, the very value Clear writes for a flag alarm, and the write would not show.
        for (AlarmConfig& slot : r.Alarms)
            fill(slot, true);
    }
    void fill(MathChannelConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Interface); fill(r.Equation);
        fill(r.Alarms);
    }
    void fill(ModbusChannelConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Group); fill(r.AnalogMode, false); fill(r.SlaveAddress);
        fill(r.RegisterAddress); fill(r.ValueType); fill(r.LittleEndian, false); fill(r.Multiplier);
        fill(r.Constant); fill(r.Mask); fill(r.Negate, false);
        fill(r.Alarms);
    }
    void fill(OneWireProbeConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Interface); fill(r.UseProbeId, false); fill(r.Address1); fill(r.Address2);
        fill(r.Alarms);
    }
    void fill(AuxInputConfig& r)
    {
        fill(r.Name); fill(r.Unit); fill(r.Interface); fill(r.InputStart); fill(r.InputEnd);
        fill(r.ScaleStart); fill(r.ScaleEnd);
        fill(r.Alarms);
    }
    void fill(ExpChannelConfig& r)
    {
        // All five variants are filled whatever Mode holds, so a write to a variant that is not in
        // use shows up too.
        fill(r.Mode); fill(r.Address); fill(r.IoNumber); fill(r.Group);
        fill(r.Digital.Name); fill(r.Digital.NormallyClosed, false); fill(r.Digital.Alarms);
        fill(r.Flow.Name); fill(r.Flow.Unit); fill(r.Flow.Ratio); fill(r.Flow.TimeBase); fill(r.Flow.Alarms);
        fill(r.Counter.Name); fill(r.Counter.Unit); fill(r.Counter.Ratio);
        fill(r.Analog.Name); fill(r.Analog.Unit); fill(r.Analog.Interface); fill(r.Analog.InputStart);
        fill(r.Analog.InputEnd); fill(r.Analog.ScaleStart); fill(r.Analog.ScaleEnd); fill(r.Analog.Alarms);
        fill(r.Output.Name);
    }
    void fill(CyclicTimerConfig& r)
    {
        // Always is the one flag here that Clear sets, so it starts as false while Enabled starts
        // as true.
        fill(r.Enabled, false); fill(r.Period); fill(r.Always, true); fill(r.StartTime); fill(r.EndTime);
        fill(r.Weekdays); fill(r.Condition); fill(r.Actions);
    }
    void fill(WeeklyTimerConfig& r)
    {
        fill(r.Enabled, false); fill(r.RunTime); fill(r.Weekdays); fill(r.Actions);
    }
    void fill(MonthlyTimerConfig& r)
    {
        fill(r.Enabled, false); fill(r.RunTime); fill(r.DaysOfMonth); fill(r.Actions);
    }
    void fill(LongTimerConfig& r)
    {
        fill(r.Enabled, false); fill(r.PeriodDays); fill(r.Actions);
    }
    void fill(GeneralConfig& r)
    {
        fill(r.DeviceName); fill(r.SmsCentre); fill(r.ResendTime); fill(r.ResendCount); fill(r.OwnPhone);
        fill(r.RestoreMessage); fill(r.PhoneNumbers); fill(r.PhonePriority); fill(r.PhonePrivilege);
        fill(r.PhoneMaskMode);
        for (auto& mask : r.PhoneMask)
            fill(mask);
        // ModbusMaster is cleared to true, so it is filled with false.
        fill(r.ModbusSpeed); fill(r.ModbusParity); fill(r.ModbusStopBits); fill(r.ModbusMaster, true);
        fill(r.ModbusAddress); fill(r.SampleCount);
    }
    void fill(MacroTableConfig& r) { fill(r.MacroLines); fill(r.MacroLineCount); }
    void fill(ZentaroConfig& r) { fill(r.ZentaroOffTime); fill(r.ZentaroSampleRate); fill(r.ZentaroAux1Ratio); }
    void fill(VoiceAuthConfig& r)
    {
        fill(r.TelList); fill(r.TelMacro); fill(r.TelSendAck, false); fill(r.TelCount); fill(r.TelCrc);
    }
    void fill(GprsConfig& r)
    {
        fill(r.ApnServer); fill(r.ApnPassword); fill(r.ApnUser); fill(r.ApnRetries); fill(r.ApnRetryTime);
        fill(r.ApnTimeout); fill(r.AlwaysConnected, false); fill(r.GprsEnabled, false); fill(r.ServerIp);
        fill(r.ServerPort); fill(r.ServerTimeout); fill(r.FtpServerIp); fill(r.FtpPath); fill(r.FtpUser);
        fill(r.FtpPassword); fill(r.FtpRetries); fill(r.FtpRetryTime);
    }
    void fill(AnalogGroupConfig& r) { fill(r.Output); fill(r.ExcitationVoltage); fill(r.ActivationPeriod); }
    void fill(RealTimeRecord& r)
    {
        fill(r.InputStates); fill(r.OutputStates); fill(r.FlagStates);
        fill(r.AnalogValues); fill(r.AnalogNames); fill(r.AnalogUnits); fill(r.AuxValues);
        fill(r.ModbusValues); fill(r.ModbusNames); fill(r.ModbusUnits);
        fill(r.ProbeValues); fill(r.ProbeNames); fill(r.ProbeUnits);
        fill(r.CounterTotals); fill(r.FlowRates); fill(r.CounterNames); fill(r.FlowNames); fill(r.FlowUnits);
        fill(r.MathValues); fill(r.MathNames); fill(r.MathUnits); fill(r.MathResults);
        fill(r.ChannelValues); fill(r.ChannelNames); fill(r.ChannelUnits);
    }

private:
    // Increments first, so the first value handed out is 1 and not 0.
    int next() { return ++m_counter; }
    int m_counter = 0;
};

// Names the unequal fields in the order of the checks, each with a leading space: slots that
// differ in Condition and Weekdays give " Weekdays Condition". A field added to AlarmConfig needs
// its own check here, or the report cannot name it.
std::string AlarmFieldDifferences(const AlarmConfig& a, const AlarmConfig& b)
{
    std::string out;
    auto check = [&out](bool same, const char* name) {
        if (!same)
            out += std::string(" ") + name;
    };
    check(a.Enabled == b.Enabled, "Enabled");
    check(a.SendRestore == b.SendRestore, "SendRestore");
    check(a.Resend == b.Resend, "Resend");
    check(a.NotifySms == b.NotifySms, "NotifySms");
    check(a.NotifyVoice == b.NotifyVoice, "NotifyVoice");
    check(a.NotifyGprs == b.NotifyGprs, "NotifyGprs");
    check(a.AlarmText == b.AlarmText, "AlarmText");
    check(a.Minimum == b.Minimum, "Minimum");
    check(a.Maximum == b.Maximum, "Maximum");
    check(a.Hysteresis == b.Hysteresis, "Hysteresis");
    check(a.Persistence == b.Persistence, "Persistence");
    check(a.Rearm == b.Rearm, "Rearm");
    check(a.Always == b.Always, "Always");
    check(a.StartTime == b.StartTime, "StartTime");
    check(a.EndTime == b.EndTime, "EndTime");
    check(a.Weekdays == b.Weekdays, "Weekdays");
    check(a.Condition == b.Condition, "Condition");
    check(a.ActionsHigh == b.ActionsHigh, "ActionsHigh");
    check(a.ActionsLow == b.ActionsLow, "ActionsLow");
    check(a.ActionsNormal == b.ActionsNormal, "ActionsNormal");
    return out;
}

template <typename R>
void RecordDifferences(std::string& out, const std::string& name, const R& a, const R& b)
{
    if (a == b)
        return;
    // Decided at compile time for each record type, so a type without Alarms compiles only the
    // else branch and is reported by name alone.
    if constexpr (requires { a.Alarms; }) {
        // The comparison runs on copies with their alarms blanked, so a change in one slot gives
        // only that slot's line and not a "channel fields" line as well.
        R a2 = a;
        R b2 = b;
        a2.Alarms = {};
        b2.Alarms = {};
        if (!(a2 == b2))
            out += name + ": channel fields\n";
        for (std::size_t c = 0; c < a.Alarms.size(); ++c)
            if (!(a.Alarms[c] == b.Alarms[c]))
                out += name + ".Alarms[" + std::to_string(c) + "]:" + AlarmFieldDifferences(a.Alarms[c], b.Alarms[c]) + "\n";
    } else {
        out += name + "\n";
    }
}

// Preferred over the template for expansion channels because it is an exact non-template match. It
// has to be declared before ArrayDifferences(), whose call would otherwise find only the template.
void RecordDifferences(std::string& out, const std::string& name, const ExpChannelConfig& a, const ExpChannelConfig& b)
{
    if (a.Mode != b.Mode || a.Address != b.Address || a.IoNumber != b.IoNumber || a.Group != b.Group)
        out += name + ": common fields\n";
    // Each variant goes through the template under a longer name, so a changed alarm reads
    // "ExpChannels[4].Flow.Alarms[0]: Minimum".
    RecordDifferences(out, name + ".Digital", a.Digital, b.Digital);
    RecordDifferences(out, name + ".Flow", a.Flow, b.Flow);
    RecordDifferences(out, name + ".Counter", a.Counter, b.Counter);
    RecordDifferences(out, name + ".Analog", a.Analog, b.Analog);
    RecordDifferences(out, name + ".Output", a.Output, b.Output);
}

// Both arrays share N, so stores with different array sizes cannot be compared by mistake; indexes
// in the report count from 0.
template <typename R, std::size_t N>
void ArrayDifferences(std::string& out, const char* name, const std::array<R, N>& a, const std::array<R, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        RecordDifferences(out, std::string(name) + "[" + std::to_string(i) + "]", a[i], b[i]);
}

} // namespace

std::unique_ptr<ConfigStore> GarbageStore()
{
    auto store = std::make_unique<ConfigStore>();
    // One Garbage serves the whole store, so the counter runs on from record to record. It starts
    // afresh in each call and the fills keep a fixed order, so two calls give the same values: one
    // store can be cleared and the other kept as the state before.
    Garbage g;
    g.fill(store->FlowInputs);
    g.fill(store->AnalogInputs);
    g.fill(store->DigitalInputs);
    g.fill(store->FlagAlarms);
    g.fill(store->MathChannels);
    g.fill(store->ModbusChannels);
    g.fill(store->OneWireProbes);
    g.fill(store->AuxInputs);
    g.fill(store->ExpChannels);
    g.fill(store->CyclicTimers);
    g.fill(store->WeeklyTimers);
    g.fill(store->MonthlyTimers);
    g.fill(store->LongTimers);
    g.fill(store->GeneralSettings);
    g.fill(store->MacroTable);
    g.fill(store->ZentaroSettings);
    g.fill(store->VoiceAuthSettings);
    g.fill(store->GprsSettings);
    g.fill(store->AnalogGroups);
    g.fill(store->RealTimeData);
    g.fill(store->ActionEditBuffer);
    return store;
}

// Fields that d leaves out, and the three action fields, are neither checked nor restored. If a
// Clear wrote them they stay different in after, and a later StoreDifferences() reports them. Run
// this first, or the expected changes are listed as well.
void ExpectSlotCleared(AlarmConfig& after, const AlarmConfig& before, const SlotDefaults& d)
{
    // A mismatch records a failure without leaving the function, so the remaining fields are still
    // checked and restored.
    EXPECT_WRITTEN(after, before, Enabled, false);
    EXPECT_WRITTEN(after, before, SendRestore, false);
    EXPECT_WRITTEN(after, before, Resend, false);
    EXPECT_WRITTEN(after, before, NotifySms, d.notifySms);
    EXPECT_WRITTEN(after, before, NotifyVoice, false);
    if (d.writesGprs)
        EXPECT_WRITTEN(after, before, NotifyGprs, false);
    EXPECT_WRITTEN(after, before, AlarmText, QString());
    if (d.thresholds) {
        EXPECT_WRITTEN(after, before, Minimum, 0);
        EXPECT_WRITTEN(after, before, Maximum, 0);
        EXPECT_WRITTEN(after, before, Hysteresis, 0);
    }
    if (d.persistence)
        EXPECT_WRITTEN(after, before, Persistence, 0);
    if (d.rearm)
        EXPECT_WRITTEN(after, before, Rearm, 0);
    EXPECT_WRITTEN(after, before, Always, true);
    EXPECT_WRITTEN(after, before, StartTime, TimeOfDay());
    EXPECT_WRITTEN(after, before, EndTime, TimeOfDay());
    EXPECT_WRITTEN(after, before, Weekdays, 127);
    if (d.condition)
        EXPECT_WRITTEN(after, before, Condition, 0);
}

ModelState ModelNamed(const char* name)
{
    ModelState model;
    // A refused name marks the test as failed but does not stop it: the caller still receives the
    // state as the call left it.
    EXPECT_TRUE(model.TargetDeviceChange(QString::fromLatin1(name))) << name;
    return model;
}

// Array elements are reported by index and single records only by name: a changed Rearm gives
// "FlowInputs[3].Alarms[2]: Rearm", a changed DeviceName just "GeneralSettings". A member added to
// ConfigStore must be compared here, or changes to it go unreported.
std::string StoreDifferences(const ConfigStore& a, const ConfigStore& b)
{
    std::string out;
    ArrayDifferences(out, "FlowInputs", a.FlowInputs, b.FlowInputs);
    ArrayDifferences(out, "AnalogInputs", a.AnalogInputs, b.AnalogInputs);
    ArrayDifferences(out, "DigitalInputs", a.DigitalInputs, b.DigitalInputs);
    ArrayDifferences(out, "FlagAlarms", a.FlagAlarms, b.FlagAlarms);
    ArrayDifferences(out, "MathChannels", a.MathChannels, b.MathChannels);
    ArrayDifferences(out, "ModbusChannels", a.ModbusChannels, b.ModbusChannels);
    ArrayDifferences(out, "OneWireProbes", a.OneWireProbes, b.OneWireProbes);
    ArrayDifferences(out, "AuxInputs", a.AuxInputs, b.AuxInputs);
    ArrayDifferences(out, "ExpChannels", a.ExpChannels, b.ExpChannels);
    ArrayDifferences(out, "CyclicTimers", a.CyclicTimers, b.CyclicTimers);
    ArrayDifferences(out, "WeeklyTimers", a.WeeklyTimers, b.WeeklyTimers);
    ArrayDifferences(out, "MonthlyTimers", a.MonthlyTimers, b.MonthlyTimers);
    ArrayDifferences(out, "LongTimers", a.LongTimers, b.LongTimers);
    ArrayDifferences(out, "AnalogGroups", a.AnalogGroups, b.AnalogGroups);
    if (!(a.GeneralSettings == b.GeneralSettings))
        out += "GeneralSettings\n";
    if (!(a.MacroTable == b.MacroTable))
        out += "MacroTable\n";
    if (!(a.ZentaroSettings == b.ZentaroSettings))
        out += "ZentaroSettings\n";
    if (!(a.VoiceAuthSettings == b.VoiceAuthSettings))
        out += "VoiceAuthSettings\n";
    if (!(a.GprsSettings == b.GprsSettings))
        out += "GprsSettings\n";
    if (!(a.RealTimeData == b.RealTimeData))
        out += "RealTimeData\n";
    if (a.ActionEditBuffer != b.ActionEditBuffer)
        out += "ActionEditBuffer\n";
    if (a.SourceModel != b.SourceModel)
        out += "SourceModel\n";
    if (a.VoiceListLink != b.VoiceListLink)
        out += "VoiceListLink\n";
    return out;
}
