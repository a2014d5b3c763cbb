#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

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

// For channels 0..127, section "MINPUT" i with "MODO", "DIR", "ENTRADA",
// "GRUPO", followed by the section of the channel's mode only:
//   1 "MINPUT.D" i:  "NOMBRE", "NC", digital slot keys of slot 0;
//   2 "MINPUT.Q" i:  "NOMBRE", "UNIDAD", "TIMEBASE", "RATIO", analog slot keys;
//   3 "MINPUT.C" i:  "NOMBRE", "UNIDAD", "RATIO";
//   4 "MINPUT.A" i:  "NOMBRE", "UNIDAD", "INTERFAZ", "IE", "FE", "EqIE",
//                    "EqFE", "GRUPO" (the channel's group again), analog slot keys;
//   5 "MINPUT.DO" i: "NOMBRE".
// The parts of the other modes are not written. Saved on the J400 only.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then the "MINPUT" keys and the keys of the mode's section; the
// other parts keep their defaults. "INTERFAZ" reads 3 (0-10 V) for the value
// 3 and 1 (4-20 mA) for any other. A missing key or a value that does not
// convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace E_Modular
