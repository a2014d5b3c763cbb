// The live-value batches of the largest model answered by anything.

#include "device_link.h"
#include "link/live_values.h"
#include "shell/store_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList names = ModelNames();
    // TakeNumber moves data and size on, so the model byte is not played back as a reply. Empty
    // input picks model 0.
    const uint32_t pick = fuzz::TakeNumber(data, size, 1);
    fuzz::DeviceLink link(data, size, names[static_cast<int>(pick % names.size())]);
    if (!link.opened)
        return 0;
    // Both reads fill the same record, the second taking up the replies the first left over.
    RealTimeRecord live;
    (void)ReadIOParameter(link.comms, live);
    (void)ReadRealTime(link.comms, live);
    fuzz::Require(!link.comms.CommsBusy(), "a finished request leaves the link free");
    return 0;
}
