// Statement groups of the digital, analog and flow inputs, the analog groups
// and the flag alarms.

#include "link/upload_builder.h"

#include "shell/text_forms.h"

namespace {

// Flags 0 to 15 each get one statement, for alarm slot 0.
constexpr int FlagCount = 16;

constexpr AlarmMember DigitalMember{"D", AlarmFlavour::Digital};
constexpr AlarmMember AnalogMember{"A", AlarmFlavour::Analog};
// Flow alarms share the analog flavour, so they carry MAX, MIN and HIST like analog inputs, under
// the key "ALMFLOW".
constexpr AlarmMember FlowMember{"FLOW", AlarmFlavour::Analog};
constexpr AlarmMember FlagMember{"F", AlarmFlavour::Flag};

// Interface 2 gives "5V", for example. A value without a case gives an empty string, which the
// caller takes as "add no flag", so the statement still goes out. Value 0 does not get here: the
// caller sends DISAI for it.
QString analogInterfaceFlag(int16_t interface)
{
    switch (interface) {
    case 1: return QStringLiteral("CURRENT");
    case 2: return QStringLiteral("5V");
    case 3: return QStringLiteral("10V");
    case 7: return QStringLiteral("PRESSURE");
    default: return {};
    }
}

} // namespace

void AddInputGroups(UploadBuilder& b)
{
    const ConfigStore& s = b.store;

    // 6: digital inputs.
    for (int i = 0; i < UsedCount(b.model.DigitalCount, s.DigitalInputs); ++i) {
        const DigitalInputConfig& in = s.DigitalInputs[i];
        const QString place = PlaceName("Entrada digital", i);
        b.checkName(place, in.Name);
        ConfigStatement st(u"DINAME", i);
        st.value(in.Name);
        // The flag needs both the feature and the setting; without the feature the input's
        // NormallyClosed is left out of the statement.
        if (b.has(DeviceFeature::NormallyClosedInputs) && in.NormallyClosed)
            st.flag(u"NC");
        b.add(st);
        // The digital flavour has no optional part, hence false here.
        b.addFourSlots(DigitalMember, i, in.Alarms, false, place);
    }

    // 7: analog inputs.
    for (int i = 0; i < UsedCount(b.model.AnalogCount, s.AnalogInputs); ++i) {
        const AnalogInputConfig& in = s.AnalogInputs[i];
        const QString place = PlaceName("Entrada analogica", i);
        // A disabled input sends DISAI alone, without name, unit, scale or group, but its four
        // alarm slots still follow below.
        if (in.Interface == 0) {
            b.add(ConfigStatement(u"DISAI", i));
        } else {
            ConfigStatement st = b.channelStatement(u"AICONF", i, place, in.Name, in.Unit);
            const QString flag = analogInterfaceFlag(in.Interface);
            if (!flag.isEmpty())
                st.flag(flag);
            // The chain continues the same statement, so the scale and the group land after the
            // interface flag, or directly after the channel's own parts when there is none.
            st.part(ScaleParts(in)).named(u"GROUP", BlankNumber(in.Group));
            b.add(st);
        }
        // Persistence depends on the firmware here, while the flow inputs below pass true on any
        // firmware.
        b.addFourSlots(AnalogMember, i, in.Alarms, b.has(DeviceFeature::AnalogAlarmPersistence), place);
    }

    // 8: flow inputs.
    for (int i = 0; i < UsedCount(b.model.FlowCount, s.FlowInputs); ++i) {
        const FlowInputConfig& in = s.FlowInputs[i];
        const QString place = PlaceName("Entrada de caudal", i);
        ConfigStatement st = b.channelStatement(u"FLOWCONF", i, place, in.Name, in.Unit);
        // Interface 0 sends ",TB=0" whatever TimeBase holds, and leaves REGDAYMIN out. Otherwise a
        // TimeBase of 60 becomes ",TB= 60,REGDAYMIN"; the blank comes from BlankNumber.
        if (in.Interface == 0)
            st.named(u"TB", QStringLiteral("0"));
        else
            st.named(u"TB", BlankNumber(in.TimeBase)).flag(u"REGDAYMIN");
        // The ratio is sent in both cases, also for interface 0.
        st.named(u"RATIO", DotDecimal(in.Ratio));
        b.add(st);
        if (b.has(DeviceFeature::TotalizerWeight))
            b.add(ConfigStatement(u"TOTALRATIO", i).value(BlankNumber(in.TotalRatio)));
        b.addFourSlots(FlowMember, i, in.Alarms, true, place);
    }

    // 9: analog groups, one per analog input of the model.
    for (int g = 0; g < UsedCount(b.model.AnalogCount, s.AnalogGroups); ++g) {
        const AnalogGroupConfig& grp = s.AnalogGroups[g];
        // Groups have no enabled test: each index in range sends its output, period and voltage as
        // stored.
        b.add(ConfigStatement(u"AGRP", g)
                  .value(BlankNumber(grp.Output))
                  .named(u"T", BlankNumber(grp.ActivationPeriod))
                  .named(u"V", BlankNumber(grp.ExcitationVoltage)));
    }

    // 10: flag alarms, slot 0.
    if (b.has(DeviceFeature::FlagAlarms))
        for (int f = 0; f < FlagCount; ++f)
            b.addAlarmSlot(FlagMember, f, 0, s.FlagAlarms[f].Alarms[0], b.has(DeviceFeature::FlagAlarmPersistence),
                           PlaceName("Alarma en flag", f), false);
}
