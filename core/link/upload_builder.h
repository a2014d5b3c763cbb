#pragma once

#include "link/device_features.h"
#include "link/upload_statements.h"
#include "shell/field_rules.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/text_forms.h"

#include <algorithm>
#include <cstdint>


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

    // A channel's name, and its name and unit, checked as the fields
    // "nombre" and "unidad".
    void checkName(const QString& place, const QString& name);
    void checkNameAndUnit(const QString& place, const QString& name, const QString& unit);
    // A channel's configuration statement begun with its checked name and
    // unit: key and index, "=" name, ",UNIT=" unit.
    ConfigStatement channelStatement(QStringView key, int index, const QString& place, const QString& name,
                                     const QString& unit);

    // A number sent as it is stored, under the rule of the box that shows
    // it on a page: what the box would refuse typed is refused here too,
    // wherever the value came from, named as the window names the box
    // (element "Temporizador ciclico 1", caption "Periodo"). A marked value
    // (a fractional period) is sent.
    void checkRule(const QString& element, const QString& caption, FieldVerdict verdict, const QString& problem);
    // A text that must travel in a statement (checkField) and, when it can,
    // meet the rule of its box (fitsRule false: refused with `problem`).
    void checkFieldRule(const QString& place, const QString& field, const QString& text, bool fitsRule,
                        const QString& problem);

    void error(const QString& place, const QString& field, const QString& problem);
    void warning(const QString& place, const QString& field, const QString& problem);

    // The statement of one alarm slot (or its disabled statement), with its
    // text checked when the slot is enabled. withSlot names the slot in the
    // field of a problem (records with several slots).
    void addAlarmSlot(const AlarmMember& member, int channel, int slot, const AlarmConfig& alarm,
                      bool optionalPart, const QString& place, bool withSlot);

    // addAlarmSlot for slots 0..3 of a five-slot record, each slot named.
    void addFourSlots(const AlarmMember& member, int channel, const AlarmSlots5& alarms, bool optionalPart,
                      const QString& place);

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

// ",BSVAL=" ",FSVAL=" ",BSUNIT=" ",FSUNIT=": the input range of an analog
// input and its equivalent in engineering units, as BlankNumber.
template <typename Input>
QString ScaleParts(const Input& in)
{
    return ConfigStatement(u"")
        .named(u"BSVAL", BlankNumber(in.InputStart))
        .named(u"FSVAL", BlankNumber(in.InputEnd))
        .named(u"BSUNIT", BlankNumber(in.ScaleStart))
        .named(u"FSUNIT", BlankNumber(in.ScaleEnd))
        .text();
}

// Places and fields as the problems name them.
QString PlaceName(const char* record, int index);
