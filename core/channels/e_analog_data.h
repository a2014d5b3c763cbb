#pragma once

#include "shell/field_rules.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/text_forms.h"
#include "shell/translate_fn.h"

#include <QStringView>
#include <array>

namespace E_Analog {

// Defaults of analog inputs 0..3: name and unit empty, input off, ranges 0,
// group 0, alarm slots 0..3 at their defaults. On the VF model input 0 is a
// pressure reading shown in bar: its ScaleEnd becomes 10 and its Unit the
// translation of "bar" (the Spanish text when translate is empty). Slot 4,
// the action lists and input 4 are left as they are.
void Clear(ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// Sections "ANALOG 0" .. "ANALOG 3" on every model: "NOMBRE", "UNIDAD",
// "INTERFAZ", "IE", "FE", "EqIE", "EqFE", "GRUPO", then the analog slot keys
// of slots 0..3.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear (with the VF defaults), then those keys; a missing key or a value
// that does not convert leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

// ---- the page's controls ------------------------------------------------------

// The interface options in page order and the code each one stands for:
// "No habil." 0, "4/20mA" 1, "0-5V" 2, "0-10V" 3, "Presion" 7.
inline constexpr std::array<int16_t, 5> InterfaceCodes{0, 1, 2, 3, 7};
// The option of a code; -1 for a code no option stands for (4, 5, 6 and
// any other): the page then selects nothing and keeps the code.
int InterfaceOption(int16_t code);

// What the page offers on a model.
struct ModelLayout {
    std::array<bool, 5> optionEnabled{};   // by option; "No habil." always
    bool jumperShown = false;              // "Jumpers:" and its picture
    bool noticeShown = false;              // "*" and the persistence note (VE)
    bool rangeEnabled = true;              // IE, FE, their labels and the group
};
ModelLayout LayoutFor(const ModelState& model);

// The jumper picture an option click shows: 1 for 0-5 V on every model,
// 2 / 3 for 0-10 V / 4-20 mA on the VE, 4 / 5 on the PVA410; 0 when the
// click leaves the picture as it was.
int JumperPicture(int16_t code, const ModelState& model);

// The name, unit and scale of an analog input's editor as texts: a direct
// input (AnalogInputConfig) or the analog part of an expansion channel
// (ExpAnalogConfig), which hold these fields under the same names.
struct ScaleTexts {
    QString name;        // at most 19 characters
    QString unit;        // at most 9 characters
    QString inputStart;  // IE
    QString inputEnd;    // FE
    QString scaleStart;  // EqIE
    QString scaleEnd;    // EqFE
};
template <typename Input>
ScaleTexts ScaleFromStore(const Input& a)
{
    return {a.Name,
            a.Unit,
            FormatDecimal(a.InputStart),
            FormatDecimal(a.InputEnd),
            FormatDecimal(a.ScaleStart),
            FormatDecimal(a.ScaleEnd)};
}

// Which of the four range boxes are invalid (not a number): IE, FE, EqIE,
// EqFE. An invalid box leaves its field as it was.
using RangeChecks = std::array<bool, 4>;
// Copies the texts and the interface code (kept as given, an unknown one
// too) into the input.
template <typename Input>
RangeChecks ScaleToStore(const ScaleTexts& t, int16_t interfaceCode, Input& a)
{
    a.Name = t.name;
    a.Unit = t.unit;
    a.Interface = interfaceCode;
    RangeChecks valid{};
    const QString* texts[] = {&t.inputStart, &t.inputEnd, &t.scaleStart, &t.scaleEnd};
    float* fields[] = {&a.InputStart, &a.InputEnd, &a.ScaleStart, &a.ScaleEnd};
    for (int i = 0; i < 4; ++i) {
        const FieldCheck<float> v = NumberField<float>(*texts[i]);
        valid[i] = !v.refused();
        if (v.value)
            *fields[i] = *v.value;
    }
    return valid;
}

// The element part of the analog input page: the scale and the group, the
// list position, -1 for a group the list does not hold (nothing selected,
// the group kept).
struct ElementTexts : ScaleTexts {
    int group = -1;
};
ElementTexts ElementFromStore(const AnalogInputConfig& input);
RangeChecks ElementToStore(const ElementTexts& texts, int16_t interfaceCode, AnalogInputConfig& input);

} // namespace E_Analog
