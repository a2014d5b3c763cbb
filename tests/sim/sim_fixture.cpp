/*
 * Fills the option lists from a text file, sending each line to the list chosen by the last
 * section header. Lines are appended, so entries already in options stay, and those read before an
 * error are kept too.
 */
#include "sim/sim_device.h"

#include <QFile>

bool LoadSimFixture(const QString& path, SimOptions& options, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QList<QByteArray>* section = nullptr;
    int lineNumber = 0;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        ++lineNumber;
        // Only line ends are cut, CRLF included; other trailing blanks stay part of the entry.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        if (line == "[info]") {
            section = &options.infoLines;
        } else if (line == "[config]") {
            section = &options.configLines;
        } else if (line.startsWith('[')) {
            if (error)
                *error = QStringLiteral("%1:%2: unknown section").arg(path).arg(lineNumber);
            return false;
        } else if (!section) {
            if (error)
                *error = QStringLiteral("%1:%2: line outside a section").arg(path).arg(lineNumber);
            return false;
        } else {
            section->append(line);
        }
    }
    return true;
}
