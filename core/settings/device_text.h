#pragma once

#include <QStringView>

// Texts that travel inside a device statement. The statement grammar uses
// line ends and "," as separators, so a text sent as one field of a
// statement may hold neither: no control character (CR, LF, TAB ...) and no
// "," (IsStatementFieldText). A page refuses such characters as they are typed and paints the box
// red; the upload refuses to send a text that reached the store another way
// (an older configuration file).

// The characters of text that cannot travel in one field of a statement.
int DeviceFieldTextFaults(QStringView text);

// True when text can be sent as one field of a device statement.
inline bool IsDeviceFieldText(QStringView text)
{
    return DeviceFieldTextFaults(text) == 0;
}

// Whether a typed edit from before to after is taken: it must not add a
// character that cannot travel. A text that already held such characters
// (read from a file) can still be edited, and cleaned.
inline bool DeviceFieldEditAccepted(QStringView before, QStringView after)
{
    const int faults = DeviceFieldTextFaults(after);
    return faults == 0 || faults <= DeviceFieldTextFaults(before);
}
