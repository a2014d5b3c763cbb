#include "settings/device_text.h"

int DeviceFieldTextFaults(QStringView text)
{
    int faults = 0;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u',')
            ++faults;
    }
    return faults;
}
