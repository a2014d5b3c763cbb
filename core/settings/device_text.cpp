#include "settings/device_text.h"

#include "link/upload_statements.h"

int DeviceFieldTextFaults(QStringView text)
{
    // The same rule the upload applies before it sends a text.
    int faults = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsStatementFieldText(text.mid(i, 1)))
            ++faults;
    return faults;
}
