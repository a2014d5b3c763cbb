#pragma once

#include "shell/models.h"
#include "shell/store_channels.h"
#include "shell/translate_fn.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// What the math, 1-Wire, auxiliary-input and MODBUS channel pages show and
// take back, beside their alarm panel: option lists, titles, number boxes and
// the MODBUS page's layout and tree marks. The widgets only copy controls.

// ---------------------------------------------------------------------------
// Option lists

// The interface codes of each page's option buttons, in button order.
inline constexpr std::array<int16_t, 2> EnableInterfaceCodes{0, 6};      // "No habil.", "Habil."
inline constexpr std::array<int16_t, 3> ProbeInterfaceCodes{0, 4, 5};    // off, temperature, humidity

// Position of code among codes; -1 when none matches (the page then selects
// nothing and the field keeps its code).
int OptionOfCode(int16_t code, std::span<const int16_t> codes);

// Stores the code of the selected option; with none selected (-1) the field
// keeps what it holds.
void StoreOptionCode(int option, std::span<const int16_t> codes, int16_t& field);

// ---------------------------------------------------------------------------
// Titles

// Translated heading followed by the number with its leading blank:
// ("Configuracion canal matematico ", 0) gives "Configuracion canal matematico  0".
QString ChannelTitle(const TranslateFn& translate, const char* heading, int index);
// The auxiliary input's title: the heading, the number and the input's
// range, " (15VCC)", " (150mVCC)", " (100VCA)", " (100VCC)" for 0..3, none
// for any other index.
QString AuxInputTitle(const TranslateFn& translate, int index);

// ---------------------------------------------------------------------------
// Number boxes

// A typed number into its field under NumberField: when the field can hold
// it, it is stored and the result is true. Otherwise the field keeps its
// value and the result is false: the box is invalid.
template <typename T>
bool StoreNumberText(QStringView text, T& field);

// ---------------------------------------------------------------------------
// 1-Wire identifier halves

// Whether the text is four dot-separated groups of one to three digits,
// each 0..255 ("040.1.2.255").
bool IsProbeAddressText(QStringView text);
// The same four values with three digits each ("040.001.002.255"); the text
// unchanged when it is not a probe address.
QString NormalProbeAddress(QStringView text);
// Whether an identifier half can go to the device: four groups separated by
// ".", whatever they hold (a device's own half goes back as it gave it).
bool IsProbeIdHalf(QStringView text);
// What an identifier box gives its field. A text the program showed (from a
// file, a download, "Leer ID", the single-probe zeros) goes back as it
// stands, whatever its form. A typed text goes in its three-digit form when
// it is a probe address; a typed text that is not gives nothing, and the
// field keeps its value.
std::optional<QString> StoredProbeAddress(QStringView text, bool typed);
// The identifier half of single-probe mode.
inline const QString ZeroProbeAddress = QStringLiteral("000.000.000.000");

// ---------------------------------------------------------------------------
// MODBUS channel page

// Value types of the "16Bit", "32Bit", "float" options, in button order.
inline constexpr std::array<int16_t, 3> ModbusValueTypes{0, 1, 2};
// Groups offered by the list on the J400 MODBUS: "0".."3".
inline constexpr int ModbusGroupItems = 4;

// The list item of a group, -1 (no selection) for a value outside 0..3.
int ModbusGroupItem(int16_t group);
// Whether the page shows the channel's group in the list: on the J400
// MODBUS alone (the PVA410 hides it; other models have no MODBUS channels).
inline bool ModbusGroupListShown(const ModelState& model)
{
    return model.IsJ400Modbus;
}
// Group from the list: the selected item when the page showed the channel
// with the list (listShown: ModbusGroupListShown when it last showed the
// store); the field kept when no item is selected, and on a model that
// shows no list, where the list's selection is not the channel's (the
// PVA410 keeps a group read from a device or a file, -1 included).
void StoreModbusGroup(int selectedItem, bool listShown, int16_t& group);

// What the mode options enable and how they label the threshold boxes.
struct ModbusModeLayout {
    bool conversionEnabled;   // "Multiplicador:", factor, "+", constant
    bool maskEnabled;         // "Mascara:", mask, "Ayuda", "Negar"
    const char* minimumLabel;       // translated
    const char* maximumLabel;       // translated
    const char* hysteresisLabel;    // translated; "" stays empty
    const char* persistenceLabel;   // translated; "" stays empty
};
ModbusModeLayout ModbusLayoutFor(bool analogMode);

// The word order list ("Big", "Little") is offered for two-word types only.
inline bool ModbusEndianOffered(int16_t valueType)
{
    return valueType == 1 || valueType == 2;
}

// The tree node of channel i: "MODBUS_" followed by i ("MODBUS_7").
QString ModbusNodeKey(int channel);
// The device reads a channel whose slave address is not 0: its node is red.
inline bool ModbusChannelRead(const ModbusChannelConfig& channel)
{
    return channel.SlaveAddress != 0;
}
