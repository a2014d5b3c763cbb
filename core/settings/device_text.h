#pragma once

#include <QStringView>

// Texts that travel inside a device statement. The statement grammar uses
// line ends and "," as separators, so a text sent as one field of a
// statement may hold neither: no control character (CR, LF, TAB ...) and no
// ",". A page refuses such a text as it is typed and paints the box red; the
// upload refuses to send one that reached the store another way.

// True when text can be sent as one field of a device statement.
bool IsDeviceFieldText(QStringView text);
