#include "expansion/e_modular_data.h"

#include "shell/alarm_defaults.h"

namespace E_Modular {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpChannelConfig& ch = store.ExpChannels[i];
        ch.Mode = 0;
        ch.Address = 0;
        ch.IoNumber = 0;
        ch.Group = 0;
    }
    D_Clear(store);
    Q_Clear(store);
    C_Clear(store);
    A_Clear(store);
    DO_Clear(store);
}

void D_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpDigitalConfig& d = store.ExpChannels[i].Digital;
        d.Name.clear();
        d.NormallyClosed = false;
        ClearAlarmSlots(d.Alarms, UsedSlotsOf2, AlarmFlavour::Digital);
    }
}

void Q_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpFlowConfig& q = store.ExpChannels[i].Flow;
        q.Name.clear();
        q.Unit.clear();
        q.Ratio = 1.0f;
        q.TimeBase = 0;
        ClearAlarmSlots(q.Alarms, UsedSlotsOf2, AlarmFlavour::Analog, AlarmKeep::PersistenceAndCondition);
    }
}

void C_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpCounterConfig& c = store.ExpChannels[i].Counter;
        c.Name.clear();
        c.Unit.clear();
        c.Ratio = 1.0f;
    }
}

void A_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i) {
        ExpAnalogConfig& a = store.ExpChannels[i].Analog;
        a.Name.clear();
        a.Unit.clear();
        a.Interface = 1;
        a.InputStart = 0;
        a.InputEnd = 0;
        a.ScaleStart = 0;
        a.ScaleEnd = 0;
        ClearAlarmSlots(a.Alarms, UsedSlotsOf2, AlarmFlavour::Analog);
    }
}

void DO_Clear(ConfigStore& store)
{
    for (int i = 0; i < PageChannels; ++i)
        store.ExpChannels[i].Output.Name.clear();
}

} // namespace E_Modular
