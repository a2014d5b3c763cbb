#include "shell/alarm_keys.h"

#include "shell/file_keys.h"
#include "shell/text_forms.h"

namespace {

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
    std::array<std::array<QString, SlotKeyCount>, MaxKeyedSlots> slot;
    std::array<std::array<std::array<QString, FileActionPositions>, ActionKeyCount>, MaxKeyedSlots> action;
    std::array<QString, FileActionPositions> timerAction;
};

const KeyNames& Names()
{
    static const KeyNames names = [] {
        KeyNames n;
        for (int c = 0; c < MaxKeyedSlots; ++c) {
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
    return style.flavour == AlarmFlavour::Analog && style.persistence == PersistenceKey::Long ? Persistencia
                                                                                              : Persist;
}

bool HasCondition(AlarmKeyStyle style) { return style.flavour != AlarmFlavour::Flag; }
bool HasNormalActions(AlarmKeyStyle style) { return style.flavour == AlarmFlavour::Analog; }

// The defaults of every field the file holds for a slot of this style.
void SetFileDefaults(AlarmConfig& slot, AlarmKeyStyle style)
{
    ClearAlarmSlot(slot, style.flavour);
    slot.NotifyGprs = false;
    for (int a = 0; a < FileActionPositions; ++a) {
        slot.ActionsHigh[a] = 0;
        slot.ActionsLow[a] = 0;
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

void WriteAlarmSlotKeys(IniClass& ini, const QString& section, const AlarmConfig& slot, int c, AlarmKeyStyle style)
{
    if (c < 0 || c >= MaxKeyedSlots)
        return;
    const auto& k = Names().slot[c];
    WriteFlagKey(ini, section, k[Habil], slot.Enabled);
    WriteFlagKey(ini, section, k[Rest], slot.SendRestore);
    WriteFlagKey(ini, section, k[Renv], slot.Resend);
    WriteFlagKey(ini, section, k[Sms], slot.NotifySms);
    WriteFlagKey(ini, section, k[Voz], slot.NotifyVoice);
    WriteFlagKey(ini, section, k[Gprs], slot.NotifyGprs);
    WriteTextKey(ini, section, k[Texto], slot.AlarmText);
    if (style.flavour == AlarmFlavour::Analog) {
        WriteNumberKey(ini, section, k[Minimo], slot.Minimum);
        WriteNumberKey(ini, section, k[Maximo], slot.Maximum);
        WriteNumberKey(ini, section, k[Histeresis], slot.Hysteresis);
        WriteNumberKey(ini, section, k[PersistenceKeyOf(style)], slot.Persistence);
    } else {
        WriteNumberKey(ini, section, k[Persist], slot.Persistence);
        WriteNumberKey(ini, section, k[Rearm], slot.Rearm);
    }
    WriteFlagKey(ini, section, k[Siempre], slot.Always);
    WriteTimeKey(ini, section, k[Inicio], slot.StartTime);
    WriteTimeKey(ini, section, k[Final], slot.EndTime);
    WriteNumberKey(ini, section, k[Semana], slot.Weekdays);
    if (HasCondition(style))
        WriteNumberKey(ini, section, k[Flag], slot.Condition);

    const auto& act = Names().action[c];
    for (int a = 0; a < FileActionPositions; ++a) {
        WriteNumberKey(ini, section, act[ActHi][a], slot.ActionsHigh[a]);
        WriteNumberKey(ini, section, act[ActLo][a], slot.ActionsLow[a]);
        if (HasNormalActions(style))
            WriteNumberKey(ini, section, act[ActNo][a], slot.ActionsNormal[a]);
    }
}

void ReadAlarmSlotKeys(const IniFile& file, QStringView section, AlarmConfig& slot, int c, AlarmKeyStyle style)
{
    if (c < 0 || c >= MaxKeyedSlots)
        return;
    SetFileDefaults(slot, style);

    const auto& k = Names().slot[c];
    ReadFlagKey(file, section, k[Habil], slot.Enabled);
    ReadFlagKey(file, section, k[Rest], slot.SendRestore);
    ReadFlagKey(file, section, k[Renv], slot.Resend);
    ReadFlagKey(file, section, k[Sms], slot.NotifySms);
    ReadFlagKey(file, section, k[Voz], slot.NotifyVoice);
    ReadFlagKey(file, section, k[Gprs], slot.NotifyGprs);
    ReadTextKey(file, section, k[Texto], slot.AlarmText);
    if (style.flavour == AlarmFlavour::Analog) {
        ReadNumberKey(file, section, k[Minimo], slot.Minimum);
        ReadNumberKey(file, section, k[Maximo], slot.Maximum);
        ReadNumberKey(file, section, k[Histeresis], slot.Hysteresis);
        ReadNumberKey(file, section, k[PersistenceKeyOf(style)], slot.Persistence);
    } else {
        ReadNumberKey(file, section, k[Persist], slot.Persistence);
        ReadNumberKey(file, section, k[Rearm], slot.Rearm);
    }
    ReadFlagKey(file, section, k[Siempre], slot.Always);
    ReadTimeKey(file, section, k[Inicio], slot.StartTime);
    ReadTimeKey(file, section, k[Final], slot.EndTime);
    ReadNumberKey(file, section, k[Semana], slot.Weekdays);
    if (HasCondition(style))
        ReadNumberKey(file, section, k[Flag], slot.Condition);

    const auto& act = Names().action[c];
    for (int a = 0; a < FileActionPositions; ++a) {
        ReadNumberKey(file, section, act[ActHi][a], slot.ActionsHigh[a]);
        ReadNumberKey(file, section, act[ActLo][a], slot.ActionsLow[a]);
        if (HasNormalActions(style))
            ReadNumberKey(file, section, act[ActNo][a], slot.ActionsNormal[a]);
    }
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
        actions[a] = 0;
        ReadNumberKey(file, section, k[a], actions[a]);
    }
}
