/*
 * Resets, saves and restores the expansion channels that the page handles. Each channel holds five
 * parts, one per kind of input or output, and its Mode tells which of them is in use. Clear resets
 * the common fields and all five parts, while the file carries only the part in use. Both
 * directions go through channelKeys, so the order of its keys matters for reading as well as for
 * writing.
 */
#include "expansion/e_modular_data.h"

#include "expansion/e_modular_view.h"
#include "shell/alarm_defaults.h"
#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/channel_keys.h"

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
    // All five parts are reset whatever the mode was, so a channel switched to another mode later
    // starts from defaults there too.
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
        // Unlike the digital part, this reset keeps the slot's Persistence and Condition.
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
    // The 1 is the interface to start from, 4-20 mA; the auxiliary inputs pass 0 to the same
    // helper, which turns them off.
    for (int i = 0; i < PageChannels; ++i)
        ClearScaledInput(store.ExpChannels[i].Analog, 1, UsedSlotsOf2);
}

void DO_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i)
        store.ExpChannels[i].Output.Name.clear();
}

namespace {

// The analog view's interface: written as it is; read back as one of the
// two the page offers, 0-10 V (3) or else 4-20 mA (1).
void interfaceKey(KeyWriter& p, const ExpAnalogConfig& a)
{
    p.number(QStringLiteral("INTERFAZ"), a.Interface);
}

void interfaceKey(KeyReader& p, ExpAnalogConfig& a)
{
    // An absent key changes nothing, so the 1 set by A_Clear stays.
    if (const std::optional<QStringView> iface = p.file().find(p.section(), u"INTERFAZ")) {
        const std::optional<double> v = TextToNumber(*iface);
        // "3" gives 3, while "0", "2" or text that is not a number all give 1.
        a.Interface = v && *v == 3 ? 3 : 1;
    }
}

// The keys of channel i in file order: its "MINPUT" i section, then the
// section of the part its Mode picks ("MINPUT.D" i .. "MINPUT.DO" i).
template <typename Pass, typename Channel>
void channelKeys(Pass& p, Channel& ch, int i)
{
    // Has to be the first key handled: when reading, the switch below follows the mode just taken
    // from the file. Without "MODO" the mode is still 0 from Clear, and no part is read.
    p.number(QStringLiteral("MODO"), ch.Mode);
    p.number(QStringLiteral("DIR"), ch.Address);
    p.number(QStringLiteral("ENTRADA"), ch.IoNumber);
    p.number(QStringLiteral("GRUPO"), ch.Group);

    switch (ch.Mode) {
    case ModeDigital: {
        // A pass of the same kind as p on another section, so this code writes or reads just as p
        // does.
        auto part = p.at(NumberedSection(u"MINPUT.D", i));
        part.text(QStringLiteral("NOMBRE"), ch.Digital.Name);
        part.flag(QStringLiteral("NC"), ch.Digital.NormallyClosed);
        AlarmSlotKeys(part, ch.Digital.Alarms, UsedSlotsOf2, DigitalSlotKeys);
        break;
    }
    case ModeFlow: {
        auto part = p.at(NumberedSection(u"MINPUT.Q", i));
        NameUnitKeys(part, ch.Flow);
        part.number(QStringLiteral("TIMEBASE"), ch.Flow.TimeBase);
        part.number(QStringLiteral("RATIO"), ch.Flow.Ratio);
        AlarmSlotKeys(part, ch.Flow.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeCounter: {
        auto part = p.at(NumberedSection(u"MINPUT.C", i));
        NameUnitKeys(part, ch.Counter);
        part.number(QStringLiteral("RATIO"), ch.Counter.Ratio);
        break;
    }
    case ModeAnalog: {
        auto part = p.at(NumberedSection(u"MINPUT.A", i));
        NameUnitKeys(part, ch.Analog);
        interfaceKey(part, ch.Analog);
        ScaleKeys(part, ch.Analog);
        // Same field as "GRUPO" in the "MINPUT" section. When reading, this one comes later and
        // wins: 2 there and 5 here leave Group at 5.
        part.number(QStringLiteral("GRUPO"), ch.Group);
        AlarmSlotKeys(part, ch.Analog.Alarms, UsedSlotsOf2, AnalogSlotKeys);
        break;
    }
    case ModeOutput:
        p.at(NumberedSection(u"MINPUT.DO", i)).text(QStringLiteral("NOMBRE"), ch.Output.Name);
        break;
    // Mode 0 and modes outside the list have no part section. A stored mode 9 is still written as
    // "MODO" 9, so it survives a save.
    default:
        break;
    }
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < PageChannels; ++i) {
        KeyWriter pass(ini, NumberedSection(u"MINPUT", i));
        channelKeys(pass, store.ExpChannels[i], i);
    }
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    // Needed because only one part per channel is read back; the other four would otherwise keep
    // the previous configuration's values.
    Clear(store, model);
    for (int i = 0; i < PageChannels; ++i) {
        KeyReader pass(file, NumberedSection(u"MINPUT", i));
        channelKeys(pass, store.ExpChannels[i], i);
    }
}

} // namespace E_Modular
