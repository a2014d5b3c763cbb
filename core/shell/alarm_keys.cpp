/*
 * Writes and reads the configuration-file keys of alarm slots and timer action lists. One
 * template, slotKeys, walks a slot's fields in file order for both directions; the pass object it
 * is given decides whether a field is written or read. Key names come from a table built on first
 * use, and the slot number is checked before that table is indexed. Reading first sets the file
 * defaults, then lets the keys that are present overwrite them.
 */
#include "shell/alarm_keys.h"

#include "shell/file_keys.h"
#include "shell/text_forms.h"

namespace {

// These values index SlotKeyPrefixes and the name table, so an entry added here needs its prefix
// at the same position there. The order of the keys in the file comes from slotKeys, not from this
// enum.
enum SlotKey {
    Habil, Rest, Renv, Sms, Voz, Gprs, Texto,
    Minimo, Maximo, Histeresis, Persistencia, Persist, Rearm,
    Siempre, Inicio, Final, Semana, Flag,
    SlotKeyCount
};

const char* const SlotKeyPrefixes[SlotKeyCount] = {
    "HABIL(", "REST(", "RENV(", "SMS(", "VOZ(", "GPRS(", "TEXTO(",
    "MINIMO(", "MAXIMO(", "HISTERESIS(", "PERSISTENCIA(", "PERSIST(", "REARM(",
    "SIEMPRE(", "INICIO(", "FINAL(", "SEMANA(", "FLAG(",
};

enum ActionKey { ActHi, ActLo, ActNo, ActionKeyCount };
const char* const ActionKeyPrefixes[ActionKeyCount] = {"ACTHI(", "ACTLO(", "ACTNO("};

// Every key name of every slot, built once: a large configuration writes and
// reads some ten thousand of them.
struct KeyNames {
    // Indexed by slot, then SlotKey: 5 slots of 18 names, 90 in all.
    std::array<std::array<QString, SlotKeyCount>, MaxKeyedSlots> slot;
    // Indexed by slot, ActionKey and code position: 5 x 3 x 8 = 120 names.
    std::array<std::array<std::array<QString, FileActionPositions>, ActionKeyCount>, MaxKeyedSlots> action;
    std::array<QString, FileActionPositions> timerAction;
};

const KeyNames& Names()
{
    // The lambda runs once, on the first call; the language makes that initialisation thread-safe,
    // and later calls only return the reference.
    static const KeyNames names = [] {
        KeyNames n;
        for (int c = 0; c < MaxKeyedSlots; ++c) {
            // Names are built for every key whatever the flavour; slotKeys picks the ones a style
            // uses.
            for (int k = 0; k < SlotKeyCount; ++k)
                n.slot[c][k] = SlotKeyName(QString::fromLatin1(SlotKeyPrefixes[k]), c);
            for (int k = 0; k < ActionKeyCount; ++k)
                for (int a = 0; a < FileActionPositions; ++a)
                    n.action[c][k][a] = ActionKeyName(QString::fromLatin1(ActionKeyPrefixes[k]), c, a);
        }
        for (int a = 0; a < FileActionPositions; ++a)
            n.timerAction[a] = SlotKeyName(u"ACT(", a);
        return n;
    }();
    return names;
}

SlotKey PersistenceKeyOf(AlarmKeyStyle style)
{
    // The long key needs both an analog flavour and the Long setting; any other combination gives
    // "PERSIST(".
    return style.flavour == AlarmFlavour::Analog && style.persistence == PersistenceKey::Long ? Persistencia
                                                                                              : Persist;
}

bool HasCondition(AlarmKeyStyle style) { return style.flavour != AlarmFlavour::Flag; }
bool HasNormalActions(AlarmKeyStyle style) { return style.flavour == AlarmFlavour::Analog; }

// The defaults of every field the file holds for a slot of this style.
void SetFileDefaults(AlarmConfig& slot, AlarmKeyStyle style)
{
    // The keep argument is left at Nothing, so Persistence and, where the flavour has it,
    // Condition are reset even for pages whose own Clear keeps them.
    ClearAlarmSlot(slot, style.flavour);
    // Needed for the flag flavour, where ClearAlarmSlot leaves NotifyGprs as it was; without it a
    // missing key would keep an old value.
    slot.NotifyGprs = false;
    for (int a = 0; a < FileActionPositions; ++a) {
        slot.ActionsHigh[a] = 0;
        slot.ActionsLow[a] = 0;
        // Digital and flag slots have no ACTNO( keys, so clearing ActionsNormal would lose values
        // that the file cannot bring back.
        if (HasNormalActions(style))
            slot.ActionsNormal[a] = 0;
    }
}

} // namespace

QString SlotKeyName(QStringView prefix, int c)
{
    return prefix.toString() + BlankNumber(c) + QLatin1Char(')');
}

QString ActionKeyName(QStringView prefix, int c, int a)
{
    return prefix.toString() + BlankNumber(c) + BlankNumber(a) + QLatin1Char(')');
}

namespace {

// The keys of slot c (0..4) in file order, for a KeyWriter or a KeyReader.
template <typename Pass, typename Slot>
void slotKeys(Pass& p, Slot& slot, int c, AlarmKeyStyle style)
{
    // c indexes the table unchecked here; both callers have already refused anything outside 0..4.
    // Slot is deduced as const when writing and as non-const when reading, so one body serves
    // both. A field added here is therefore written and read alike, but it also needs a default in
    // SetFileDefaults or ClearAlarmSlot.
    const auto& k = Names().slot[c];
    p.flag(k[Habil], slot.Enabled);
    p.flag(k[Rest], slot.SendRestore);
    p.flag(k[Renv], slot.Resend);
    p.flag(k[Sms], slot.NotifySms);
    p.flag(k[Voz], slot.NotifyVoice);
    p.flag(k[Gprs], slot.NotifyGprs);
    p.text(k[Texto], slot.AlarmText);
    if (style.flavour == AlarmFlavour::Analog) {
        p.number(k[Minimo], slot.Minimum);
        p.number(k[Maximo], slot.Maximum);
        p.number(k[Histeresis], slot.Hysteresis);
        p.number(k[PersistenceKeyOf(style)], slot.Persistence);
    } else {
        p.number(k[Persist], slot.Persistence);
        p.number(k[Rearm], slot.Rearm);
    }
    p.flag(k[Siempre], slot.Always);
    p.time(k[Inicio], slot.StartTime);
    p.time(k[Final], slot.EndTime);
    p.number(k[Semana], slot.Weekdays);
    if (HasCondition(style))
        p.number(k[Flag], slot.Condition);

    const auto& act = Names().action[c];
    // Positions alternate between the lists: ACTHI( 0 0), ACTLO( 0 0), then ACTNO( 0 0) for analog
    // slots, before position 1 starts.
    for (int a = 0; a < FileActionPositions; ++a) {
        p.number(act[ActHi][a], slot.ActionsHigh[a]);
        p.number(act[ActLo][a], slot.ActionsLow[a]);
        if (HasNormalActions(style))
            p.number(act[ActNo][a], slot.ActionsNormal[a]);
    }
}

} // namespace

void WriteAlarmSlotKeys(IniClass& ini, const QString& section, const AlarmConfig& slot, int c, AlarmKeyStyle style)
{
    // A slot without key names is skipped silently.
    if (c < 0 || c >= MaxKeyedSlots)
        return;
    KeyWriter pass(ini, section);
    slotKeys(pass, slot, c, style);
}

void ReadAlarmSlotKeys(const IniFile& file, QStringView section, AlarmConfig& slot, int c, AlarmKeyStyle style)
{
    if (c < 0 || c >= MaxKeyedSlots)
        return;
    // Must come before the read pass, which would otherwise have its values overwritten. It comes
    // after the range check, so a refused slot keeps all its fields.
    SetFileDefaults(slot, style);
    KeyReader pass(file, section.toString());
    slotKeys(pass, slot, c, style);
}

void WriteTimerActions(IniClass& ini, const QString& section, const ActionList& actions)
{
    const auto& k = Names().timerAction;
    for (int a = 0; a < FileActionPositions; ++a)
        WriteNumberKey(ini, section, k[a], actions[a]);
}

void ReadTimerActions(const IniFile& file, QStringView section, ActionList& actions)
{
    const auto& k = Names().timerAction;
    for (int a = 0; a < FileActionPositions; ++a) {
        // Emptied just before its own key is read, so an absent key cannot leave the old code in
        // this position.
        actions[a] = 0;
        ReadNumberKey(file, section, k[a], actions[a]);
    }
}
