#pragma once

#include "shell/models.h"
#include "shell/store.h"

namespace E_Modular {

// Channels that the expansion page clears, saves and restores: 0..127.
// Channel 128 is never touched by the page.
inline constexpr int PageChannels = 128;

// Defaults of expansion channels 0..127: Mode, Address, IoNumber and Group
// 0, then the five parts through D_Clear, Q_Clear, C_Clear, A_Clear and
// DO_Clear, in that order.
void Clear(ConfigStore& store, const ModelState& model);

// Digital part: name empty, normally open, alarm slot 0 at its defaults.
void D_Clear(ConfigStore& store);
// Flow part: name and unit empty, 1.0 unit per pulse, time base 0, alarm
// slot 0 at its defaults except Persistence and Condition, which are kept.
void Q_Clear(ConfigStore& store);
// Counter part: name and unit empty, 1.0 unit per pulse.
void C_Clear(ConfigStore& store);
// Analog part: name and unit empty, 4-20 mA (Interface 1), ranges 0, alarm
// slot 0 at its defaults.
void A_Clear(ConfigStore& store);
// Output part: name empty.
void DO_Clear(ConfigStore& store);

// Every part clear leaves slot 1 and the action lists as they are.

} // namespace E_Modular
