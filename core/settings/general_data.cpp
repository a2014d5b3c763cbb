#include "settings/general_data.h"

namespace General {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    GeneralConfig& g = store.GeneralSettings;
    g.DeviceName.clear();
    g.SmsCentre.clear();
    g.ResendTime = 10;
    g.ResendCount = 3;
    g.OwnPhone.clear();
    g.RestoreMessage.clear();
    for (QString& number : g.PhoneNumbers)
        number.clear();
}

} // namespace General
