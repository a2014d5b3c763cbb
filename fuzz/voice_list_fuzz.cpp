// Reading the voice authorisation list from a device that answers anything:
// a list accepted is one that could be written back.

#include "device_link.h"
#include "link/voice_list.h"
#include "shell/store_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::DeviceLink link(data, size, QStringLiteral("Bravik RX6"));
    if (!link.opened)
        return 0;
    VoiceAuthConfig list;
    if (ReadAutVozList(link.comms, list, {})) {
        fuzz::Require(list.TelCount >= 0 && list.TelCount <= VoiceListCapacity, "count within the list");
        for (int i = 0; i < list.TelCount; ++i)
            fuzz::Require(VoiceNumberFitsStatement(list.TelList[i]), "a number read can be written back",
                          list.TelList[i].toStdString());
    }
    fuzz::Require(!link.comms.CommsBusy(), "a finished request leaves the link free");
    return 0;
}
