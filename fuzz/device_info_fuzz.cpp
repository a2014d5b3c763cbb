// The device information request answered by anything.

#include "device_link.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::DeviceLink link(data, size, QStringLiteral("Bravik RX6"));
    // Without an open link no request can be made, so there is no property to test.
    if (!link.opened)
        return 0;
    link.comms.ReadInfo();
    fuzz::Require(!link.comms.CommsBusy(), "a finished request leaves the link free");
    // The range is one byte's 256 values plus -1.
    fuzz::Require(link.device.ProductId >= -1 && link.device.ProductId <= 255, "product number in range");
    return 0;
}
