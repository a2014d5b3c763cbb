#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// The seven datalogger models this tool configures, and the selected-model
// state derived from them.

struct ModelRow {
    const char* displayName;   // what the user sees and "Target" stores
    const char* productId;     // "VERSION" key of a configuration file
    int productNumber;         // PRODUCT_ID reported by the device
    int16_t analogCount;
    int16_t digitalCount;
    int16_t flowCount;
    int16_t modbusCount;
    int16_t oneWireCount;
    int16_t outputCount;
    int16_t mathCount;
    int16_t expChannelCount;
};

enum ModelIndex : int { RX5 = 0, RX6, PVA410, J400, J400Modbus, VF, VE, ModelCount };

// Rows in list order: RX5, RX6, PVA410, J400, J400 MODBUS, VF, VE.
const std::array<ModelRow, ModelCount>& ModelTable();

// The seven display names in list order.
QStringList ModelNames();

// Display name of the model a device reports as product number 1..7;
// empty for any other number.
QString ModelNameForProductNumber(int productNumber);

// Row index of the model whose product identifier is productId, if any.
std::optional<int> ModelIndexForProductId(const QString& productId);

// The program's own version, shown in the caption.
inline constexpr int AppVersionMajor = 5;
inline constexpr int AppVersionMinor = 61;
inline constexpr const char* AppName = "Tesselar";

struct ModelState {
    bool IsRX5 = false;
    bool IsRX6 = false;
    bool IsPVA410 = false;
    bool IsJ400 = false;
    bool IsJ400Modbus = false;
    bool IsVF = false;
    bool IsVE = false;

    QString CurrentModelName;
    QString TargetProductId;

    int16_t AnalogCount = 0;
    int16_t DigitalCount = 0;
    int16_t FlowCount = 0;
    int16_t ModbusCount = 0;
    int16_t OneWireCount = 0;
    int16_t OutputCount = 0;
    int16_t MathCount = 0;
    int16_t ExpChannelCount = 0;
    int16_t AuxInputCount = 0;   // no model has auxiliary inputs

    // Selects the model with this exact (case-sensitive) display name.
    // A name that is not one of the seven is refused: nothing changes and
    // the result is false.
    bool TargetDeviceChange(const QString& model);

    // Row of the selected model; empty before the first switch.
    std::optional<int> index() const;
    bool anySelected() const { return index().has_value(); }

    // "Tesselar Bravik RX5 v5.61"
    QString caption() const;
};
