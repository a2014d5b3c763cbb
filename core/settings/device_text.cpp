#include "settings/device_text.h"

bool IsDeviceFieldText(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u',')
            return false;
    }
    return true;
}
