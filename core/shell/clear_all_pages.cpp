#include "shell/clear_all_pages.h"

#include "automation/ctimer_data.h"
#include "automation/ltimer_data.h"
#include "automation/macros_data.h"
#include "automation/mtimer_data.h"
#include "automation/wtimer_data.h"
#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "channels/e_digital_data.h"
#include "channels/flags_data.h"
#include "channels_ext/e_aux_data.h"
#include "channels_ext/e_math_data.h"
#include "channels_ext/e_modbus_data.h"
#include "channels_ext/e_onewire_data.h"
#include "expansion/e_modular_data.h"
#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/general_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/sample_rate_data.h"
#include "settings/zentaro_data.h"

void ClearAllPages(ConfigStore& store, const ModelState& model, const TranslateFn& translate)
{
    Caudal::Clear(store, model);
    CTimer::Clear(store, model);
    E_Analog::Clear(store, model, translate);
    E_Math::Clear(store, model);
    E_Digital::Clear(store, model);
    General::Clear(store, model);
    Grupos::Clear(store, model);
    LTimer::Clear(store, model);
    WTimer::Clear(store, model);
    MTimer::Clear(store, model);
    E_MODBUS::Clear(store, model);
    Macros::Clear(store, model);
    GPRS::Clear(store, model);
    Flags::Clear(store, model);
    Zentaro::Clear(store, model);
    E_Aux::Clear(store, model);
    E_OneWire::Clear(store, model);
    Aut_Voz::Clear(store, model);
    CONF_MODBUS::Clear(store, model);
    SampleRate::Clear(store, model);
    E_Modular::Clear(store, model);
}
