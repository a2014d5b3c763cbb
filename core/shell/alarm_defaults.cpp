/*
 * Resets one alarm slot to its defaults; the flavour selects the fields written, and keep can
 * spare Persistence and Condition.
 */
#include "shell/alarm_defaults.h"

void ClearAlarmSlot(AlarmConfig& slot, AlarmFlavour flavour, AlarmKeep keep)
{
    slot.Enabled = false;
    slot.SendRestore = false;
    slot.Resend = false;
    slot.NotifyVoice = false;
    if (flavour == AlarmFlavour::Flag) {
        // NotifyGprs is not written on this branch, so a caller that needs it false sets it
        // afterwards.
        slot.NotifySms = false;
    } else {
        slot.NotifySms = true;
        slot.NotifyGprs = false;
    }
    slot.AlarmText.clear();

    if (flavour == AlarmFlavour::Analog) {
        slot.Minimum = 0;
        slot.Maximum = 0;
        slot.Hysteresis = 0;
    } else {
        slot.Rearm = 0;
    }

    slot.Always = true;
    slot.StartTime = TimeOfDay();
    slot.EndTime = TimeOfDay();
    // Seven bits set, one per day: 1+2+4+8+16+32+64.
    slot.Weekdays = 127;

    if (keep == AlarmKeep::Nothing) {
        slot.Persistence = 0;
        if (flavour != AlarmFlavour::Flag)
            slot.Condition = 0;
    }
}
