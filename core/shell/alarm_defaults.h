#pragma once

#include "shell/store_channels.h"

// The defaults that a page's Clear writes into one alarm slot, shared by
// every channel page.

enum class AlarmFlavour {
    Analog,    // thresholds, persistence, condition; no re-arm
    Digital,   // persistence, re-arm, condition; no thresholds
    Flag,      // persistence, re-arm; no thresholds, no condition
};

// What a page's Clear keeps of a slot besides the action lists, which no
// Clear ever writes.
enum class AlarmKeep {
    Nothing,
    PersistenceAndCondition,   // the flow pages and the MODBUS page keep both
};

// Writes the defaults of one slot:
//   Enabled, SendRestore, Resend, NotifyVoice, NotifyGprs false;
//   NotifySms true; AlarmText empty; Always true; StartTime, EndTime 0:00:00;
//   Weekdays 127 (every day);
//   analog: Minimum, Maximum, Hysteresis 0;
//   digital and flag: Rearm 0;
//   Persistence and (analog, digital) Condition 0 unless kept.
// The flag flavour differs in its notification: NotifySms false and
// NotifyGprs left as it is. Fields the flavour does not have are not touched.
void ClearAlarmSlot(AlarmConfig& slot, AlarmFlavour flavour, AlarmKeep keep = AlarmKeep::Nothing);

// ClearAlarmSlot on slots 0 .. count-1 of a slot array.
template <std::size_t N>
void ClearAlarmSlots(std::array<AlarmConfig, N>& alarms, int count, AlarmFlavour flavour,
                     AlarmKeep keep = AlarmKeep::Nothing)
{
    for (int c = 0; c < count && c < static_cast<int>(N); ++c)
        ClearAlarmSlot(alarms[c], flavour, keep);
}
