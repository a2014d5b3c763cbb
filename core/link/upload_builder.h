#pragma once

#include "link/upload_statements.h"
#include "shell/models.h"
#include "shell/store.h"

#include <algorithm>
#include <cstdint>

// The firmware feature bits the upload looks at.
namespace UploadBit {
inline constexpr int32_t ResendSettings = 0x1;
inline constexpr int32_t Gprs = 0x2;
inline constexpr int32_t FlagAlarms = 0x4;
inline constexpr int32_t AnalogAlarmPersistence = 0x8;
inline constexpr int32_t Ftp = 0x10;
inline constexpr int32_t ModbusExtras = 0x20;
inline constexpr int32_t MathChannels = 0x40;
inline constexpr int32_t NormallyClosedInputs = 0x80;
inline constexpr int32_t ModbusValueTypes = 0x200;
inline constexpr int32_t FastUploadAck = 0x400;
inline constexpr int32_t MonthlyTimers = 0x800;
inline constexpr int32_t ModbusSlave = 0x2000;
inline constexpr int32_t ExtendedPhoneMasks = 0x10000;
inline constexpr int32_t SampleRate = 0x80000;
inline constexpr int32_t TotalizerWeight = 0x100000;
inline constexpr int32_t FlagAlarmPersistence = 0x400000;
inline constexpr int32_t ModbusLittleEndian = 0x1000000;
inline constexpr int32_t ModbusParityStopBits = 0x2000000;
} // namespace UploadBit

// Shared state of the upload's statement groups while one plan is built: the
// inputs, the statements so far and the problems found. Each group adds its
// statements in sending order and checks the values it sends, so a value is
// checked exactly when it travels.
class UploadBuilder {
public:
    UploadBuilder(const ConfigStore& store, const ModelState& model, int32_t features)
        : store(store), model(model), features(features)
    {
    }

    const ConfigStore& store;
    const ModelState& model;
    const int32_t features;

    bool has(int32_t bit) const { return (features & bit) != 0; }

    void add(const QString& statement) { m_plan.statements.append(statement); }

    // A text sent as one field of a statement: refused when it holds a
    // control character or a ",". place names the record ("Entrada digital
    // 3"), field the field ("nombre").
    void checkField(const QString& place, const QString& field, const QString& text);
    // A macro or equation pool line: refused when it holds a control
    // character or a "}" inside its body.
    void checkMacroLine(const QString& place, const QString& line);

    void error(const QString& place, const QString& field, const QString& problem);
    void warning(const QString& place, const QString& field, const QString& problem);

    // The statement of one alarm slot (or its disabled statement), with its
    // text checked when the slot is enabled. withSlot names the slot in the
    // field of a problem (records with several slots).
    void addAlarmSlot(const AlarmMember& member, int channel, int slot, const AlarmConfig& alarm,
                      bool optionalPart, const QString& place, bool withSlot);

    UploadPlan take() { return std::move(m_plan); }

private:
    UploadPlan m_plan;
};

// The statement groups, in the order every attempt sends them.
void AddGeneralGroups(UploadBuilder& b);   // name and texts, resend, sampling, phone list
void AddTimerGroup(UploadBuilder& b);
void AddInputGroups(UploadBuilder& b);     // digital, analog, flow inputs, analog groups, flags
void AddModbusGroup(UploadBuilder& b);
void AddOneWireGroup(UploadBuilder& b);
void AddExpansionGroup(UploadBuilder& b);
void AddMathGroup(UploadBuilder& b);
void AddMacroGroup(UploadBuilder& b);
void AddGprsGroup(UploadBuilder& b);
void AddAuxInputGroup(UploadBuilder& b);

// Channels of a record array that the model uses, never beyond the array.
template <typename Array>
int UsedCount(int modelCount, const Array& array)
{
    return std::clamp(modelCount, 0, static_cast<int>(array.size()));
}

// Places and fields as the problems name them.
QString PlaceName(const char* record, int index);
