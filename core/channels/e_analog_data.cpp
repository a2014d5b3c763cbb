/*
 * Holds the defaults, the file form and the page rules of the analog inputs. Clear, SaveConf and
 * RestoreConf work on the store, with one key list shared by both file directions. The page asks
 * LayoutFor and JumperPicture what to show on a model, takes an input out as texts with
 * ElementFromStore and puts it back with ElementToStore. A group or range text that cannot be
 * stored leaves its field untouched.
 */
#include "channels/e_analog_data.h"

#include "shell/alarm_keys.h"
#include "shell/file_keys.h"
#include "shell/channel_keys.h"
#include "shell/field_rules.h"

namespace E_Analog {

namespace {

// The keys of one input's section, in file order.
template <typename Pass, typename Input>
void inputKeys(Pass& p, Input& a)
{
    ScaledInputKeys(p, a);
    p.number(QStringLiteral("GRUPO"), a.Group);
    AlarmSlotKeys(p, a.Alarms, UsedSlotsOf5, AnalogSlotKeys);
}

} // namespace

void Clear(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    for (int i = 0; i <= 3; ++i) {
        AnalogInputConfig& a = store.AnalogInputs[i];
        ClearScaledInput(a, 0, UsedSlotsOf5);
        a.Group = 0;
    }
    // Comes after the loop, which would otherwise wipe these two values of input 0.
    if (model.IsVF) {
        store.AnalogInputs[0].ScaleEnd = 10.0f;
        store.AnalogInputs[0].Unit = TranslateWith(translate, QStringLiteral("bar"));
    }
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    WriteNumberedSections(ini, u"ANALOG", store.AnalogInputs, 3, [](KeyWriter& p, const auto& r) { inputKeys(p, r); });
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    // On a VF the scale end of 10 and the translated unit therefore stand unless the file supplies
    // its own.
    Clear(store, model, translate);
    ReadNumberedSections(file, u"ANALOG", store.AnalogInputs, 3, [](KeyReader& p, auto& r) { inputKeys(p, r); });
}

} // namespace E_Analog

namespace E_Analog {

int InterfaceOption(int16_t code)
{
    for (int i = 0; i < int(InterfaceCodes.size()); ++i)
        if (InterfaceCodes[i] == code)
            return i;
    return -1;
}

ModelLayout LayoutFor(const ModelState& model)
{
    ModelLayout l;
    l.optionEnabled[0] = true;
    if (model.IsVE) {
        l.optionEnabled[1] = l.optionEnabled[2] = l.optionEnabled[3] = true;
        l.jumperShown = l.noticeShown = true;
    }
    if (model.IsPVA410) {
        l.optionEnabled[1] = l.optionEnabled[3] = true;
        l.jumperShown = true;
    }
    // Placed after the VE and PVA410 blocks so that a VF hides the jumpers even if one of them
    // showed them.
    if (model.IsVF) {
        l.optionEnabled[4] = true;
        l.jumperShown = false;
        l.rangeEnabled = false;
    }
    if (model.IsJ400 || model.IsJ400Modbus)
        l.optionEnabled[1] = true;
    return l;
}

int JumperPicture(int16_t code, const ModelState& model)
{
    switch (code) {
    case 2: return 1;
    // VE is tested before PVA410; on a model that is neither, codes 3 and 1 leave the picture
    // alone.
    case 3: return model.IsVE ? 2 : model.IsPVA410 ? 4 : 0;
    case 1: return model.IsVE ? 3 : model.IsPVA410 ? 5 : 0;
    default: return 0;
    }
}

ElementTexts ElementFromStore(const AnalogInputConfig& a)
{
    ElementTexts t;
    static_cast<ScaleTexts&>(t) = ScaleFromStore(a);
    // A stored group of 5 becomes -1 here and ElementToStore then skips it, so showing and storing
    // the page leaves the 5 in place.
    t.group = a.Group >= 0 && a.Group <= 3 ? int(a.Group) : -1;
    return t;
}

RangeChecks ElementToStore(const ElementTexts& t, int16_t interfaceCode, AnalogInputConfig& a)
{
    const RangeChecks valid = ScaleToStore(t, interfaceCode, a);
    if (t.group >= 0 && t.group <= 3)
        a.Group = int16_t(t.group);
    return valid;
}

} // namespace E_Analog
