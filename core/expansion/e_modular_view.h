#pragma once

#include "shell/translate_fn.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// What the expansion channel page shows, free of widgets: the items of its
// lists, the page of each mode, the title, the help topics, the command
// texts of a digital output and the value the counter dialog sends.
namespace E_Modular {

// ExpChannelConfig::Mode; also the item of the mode list and the view shown.
enum ChannelMode : int16_t {
    ModeOff = 0,
    ModeDigital = 1,
    ModeFlow = 2,
    ModeCounter = 3,
    ModeAnalog = 4,
    ModeOutput = 5,
};
inline constexpr int ModeCount = 6;

// Items of the mode list, in mode order, untranslated: "NO HABIL.",
// "ENTRADA DIGITAL", "CAUDALIMETRO", "CONTADOR", "ENTRADA ANALOG.",
// "SALIDA DIGITAL".
QStringList ModeCaptions();
// Items of the address list: module address k as one hexadecimal digit,
// "0" .. "9", "A" .. "F".
QStringList AddressItems();
inline constexpr int AddressCount = 16;
inline constexpr int IoNumberCount = 8;   // items "0" .. "7"
inline constexpr int GroupCount = 16;     // items "0" .. "15"

// The item of a list of `count` items that shows a stored value: the value
// itself when it lies within 0 .. count-1, else -1 (no selection; a value
// read from a file outside the list is shown as nothing and kept).
int ListItemOf(int value, int count);

// The view shown for a stored mode: the mode itself, or the page of a
// channel that is not enabled for a mode outside the list.
int ViewOfMode(int mode);

// Help topic of the view shown: "ExpNone", "ExpDigital", "ExpFlow",
// "ExpCounter", "ExpAnalog", "ExpDigOut".
QString HelpTopicOfView(int view);

// Title above the views: translated "CANAL " and the channel number with a
// leading blank ("CANAL  5").
QString ChannelTitle(int channel, const TranslateFn& translate);

// The commands that switch digital output `channel`, one a line (plain line
// breaks, none after the last):
//   Comandos disponibles para esta salida:
//   Activar salida: EXP<n>=1
//   Desactivar salida: EXP<n>=0
//   Activar salida 5 segundos: EXP<n>=1,T=5
// with the captions translated and n without blanks.
QString OutputCommandText(int channel, const TranslateFn& translate);

} // namespace E_Modular
