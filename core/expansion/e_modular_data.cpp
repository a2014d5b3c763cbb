#include "expansion/e_modular_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"

#include "shell/alarm_defaults.h"

namespace E_Modular {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpChannelConfig& ch = store.ExpChannels[i];
        ch.Mode = 0;
        ch.Address = 0;
        ch.IoNumber = 0;
        ch.Group = 0;
    }
    D_Clear(store);
    Q_Clear(store);
    C_Clear(store);
    A_Clear(store);
    DO_Clear(store);
}

void D_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpDigitalConfig& d = store.ExpChannels[i].Digital;
        d.Name.clear();
        d.NormallyClosed = false;
        ClearAlarmSlots(d.Alarms, UsedSlotsOf2, AlarmFlavour::Digital);
    }
}

void Q_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpFlowConfig& q = store.ExpChannels[i].Flow;
        q.Name.clear();
        q.Unit.clear();
        q.Ratio = 1.0f;
        q.TimeBase = 0;
        ClearAlarmSlots(q.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

void C_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpCounterConfig& c = store.ExpChannels[i].Counter;
        c.Name.clear();
        c.Unit.clear();
        c.Ratio = 1.0f;
    }
}

void A_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpAnalogConfig& a = store.ExpChannels[i].Analog;
        a.Name.clear();
        a.Unit.clear();
        a.Interface = 1;
        a.InputStart = 0;
        a.InputEnd = 0;
        a.ScaleStart = 0;
        a.ScaleEnd = 0;
        ClearAlarmSlots(a.Alarms, UsedSlotsOf2, AlarmFlavour::Analog);
    }
}

void DO_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i)
        store.ExpChannels[i].Output.Name.clear();
}

namespace {

enum ChannelMode : int16_t { ModeOff = 0, ModeDigital = 1, ModeFlow = 2, ModeCounter = 3, ModeAnalog = 4, ModeOutput = 5 };

QString PartSection(QStringView prefix, int i)
{
    return NumberedSection(prefix, i);
}

void SavePart(IniClass& ini, const ExpChannelConfig& ch, int i)
{
    switch (ch.Mode) {
    case ModeDigital: {
        const QString s = PartSection(u"MINPUT.D", i);
        WriteTextKey(ini, s, QStringLiteral("NOMBRE"), ch.Digital.Name);
        WriteFlagKey(ini, s, QStringLiteral("NC"), ch.Digital.NormallyClosed);
        WriteAlarmSlots(ini, s, ch.Digital.Alarms, UsedSlotsOf2, DigitalSlotKeys);
        break;
    }
    case ModeFlow: {
        const QString s = PartSection(u"MINPUT.Q", i);
        WriteTextKey(ini, s, QStringLiteral("NOMBRE"), ch.Flow.Name);
        WriteTextKey(ini, s, QStringLiteral("UNIDAD"), ch.Flow.Unit);
        WriteNumberKey(ini, s, QStringLiteral("TIMEBASE"), ch.Flow.TimeBase);
        WriteNumberKey(ini, s, QStringLiteral("RATIO"), ch.Flow.Ratio);
        WriteAlarmSlots(ini, s, ch.Flow.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeCounter: {
        const QString s = PartSection(u"MINPUT.C", i);
        WriteTextKey(ini, s, QStringLiteral("NOMBRE"), ch.Counter.Name);
        WriteTextKey(ini, s, QStringLiteral("UNIDAD"), ch.Counter.Unit);
        WriteNumberKey(ini, s, QStringLiteral("RATIO"), ch.Counter.Ratio);
        break;
    }
    case ModeAnalog: {
        const QString s = PartSection(u"MINPUT.A", i);
        WriteTextKey(ini, s, QStringLiteral("NOMBRE"), ch.Analog.Name);
        WriteTextKey(ini, s, QStringLiteral("UNIDAD"), ch.Analog.Unit);
        WriteNumberKey(ini, s, QStringLiteral("INTERFAZ"), ch.Analog.Interface);
        WriteNumberKey(ini, s, QStringLiteral("IE"), ch.Analog.InputStart);
        WriteNumberKey(ini, s, QStringLiteral("FE"), ch.Analog.InputEnd);
        WriteNumberKey(ini, s, QStringLiteral("EqIE"), ch.Analog.ScaleStart);
        WriteNumberKey(ini, s, QStringLiteral("EqFE"), ch.Analog.ScaleEnd);
        WriteNumberKey(ini, s, QStringLiteral("GRUPO"), ch.Group);
        WriteAlarmSlots(ini, s, ch.Analog.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeOutput:
        WriteTextKey(ini, PartSection(u"MINPUT.DO", i), QStringLiteral("NOMBRE"), ch.Output.Name);
        break;
    default:
        break;
    }
}

void RestorePart(const IniFile& file, ExpChannelConfig& ch, int i)
{
    switch (ch.Mode) {
    case ModeDigital: {
        const QString s = PartSection(u"MINPUT.D", i);
        ReadTextKey(file, s, u"NOMBRE", ch.Digital.Name);
        ReadFlagKey(file, s, u"NC", ch.Digital.NormallyClosed);
        ReadAlarmSlots(file, s, ch.Digital.Alarms, UsedSlotsOf2, DigitalSlotKeys);
        break;
    }
    case ModeFlow: {
        const QString s = PartSection(u"MINPUT.Q", i);
        ReadTextKey(file, s, u"NOMBRE", ch.Flow.Name);
        ReadTextKey(file, s, u"UNIDAD", ch.Flow.Unit);
        ReadNumberKey(file, s, u"TIMEBASE", ch.Flow.TimeBase);
        ReadNumberKey(file, s, u"RATIO", ch.Flow.Ratio);
        ReadAlarmSlots(file, s, ch.Flow.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeCounter: {
        const QString s = PartSection(u"MINPUT.C", i);
        ReadTextKey(file, s, u"NOMBRE", ch.Counter.Name);
        ReadTextKey(file, s, u"UNIDAD", ch.Counter.Unit);
        ReadNumberKey(file, s, u"RATIO", ch.Counter.Ratio);
        break;
    }
    case ModeAnalog: {
        const QString s = PartSection(u"MINPUT.A", i);
        ReadTextKey(file, s, u"NOMBRE", ch.Analog.Name);
        ReadTextKey(file, s, u"UNIDAD", ch.Analog.Unit);
        // The page offers 4-20 mA (1) and 0-10 V (3) only.
        if (const QString* iface = file.find(s, u"INTERFAZ")) {
            const std::optional<double> v = TextToNumber(*iface);
            ch.Analog.Interface = v && *v == 3 ? 3 : 1;
        }
        ReadNumberKey(file, s, u"IE", ch.Analog.InputStart);
        ReadNumberKey(file, s, u"FE", ch.Analog.InputEnd);
        ReadNumberKey(file, s, u"EqIE", ch.Analog.ScaleStart);
        ReadNumberKey(file, s, u"EqFE", ch.Analog.ScaleEnd);
        ReadNumberKey(file, s, u"GRUPO", ch.Group);
        ReadAlarmSlots(file, s, ch.Analog.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeOutput:
        ReadTextKey(file, PartSection(u"MINPUT.DO", i), u"NOMBRE", ch.Output.Name);
        break;
    default:
        break;
    }
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < PageChannels; ++i) {
        const ExpChannelConfig& ch = store.ExpChannels[i];
        const QString section = NumberedSection(u"MINPUT", i);
        WriteNumberKey(ini, section, QStringLiteral("MODO"), ch.Mode);
        WriteNumberKey(ini, section, QStringLiteral("DIR"), ch.Address);
        WriteNumberKey(ini, section, QStringLiteral("ENTRADA"), ch.IoNumber);
        WriteNumberKey(ini, section, QStringLiteral("GRUPO"), ch.Group);
        SavePart(ini, ch, i);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    for (int i = 0; i < PageChannels; ++i) {
        ExpChannelConfig& ch = store.ExpChannels[i];
        const QString section = NumberedSection(u"MINPUT", i);
        ReadNumberKey(file, section, u"MODO", ch.Mode);
        ReadNumberKey(file, section, u"DIR", ch.Address);
        ReadNumberKey(file, section, u"ENTRADA", ch.IoNumber);
        ReadNumberKey(file, section, u"GRUPO", ch.Group);
        RestorePart(file, ch, i);
    }
}

} // namespace E_Modular
