/*
 * Builds and splits macro and equation lines, measures the room they take and moves them between a
 * plain list and the store's fixed table. MacroLine and ParseMacroLine are counterparts, so the
 * brace and ",NAME=" forms must stay the same in both.
 */
#include "automation/macro_pool.h"

#include "link/upload_statements.h"
#include "shell/text_forms.h"

QString MacroLine(int number, const QString& command, const QString& name)
{
    // Number 3, command OUT1=1 and name Riego give MACRO3={OUT1=1,NAME=Riego}.
    QString line = QStringLiteral("MACRO") + PlainNumber(number) + QStringLiteral("={") + command;
    if (!name.isEmpty())
        line += QStringLiteral(",NAME=") + name;
    return line + QLatin1Char('}');
}

QString EquationLine(int number, const QString& expression)
{
    return QStringLiteral("F") + PlainNumber(number) + QStringLiteral("={") + expression + QLatin1Char('}');
}

namespace {

// The text from `from` up to the next "}" (or the end).
QString UpToBrace(QStringView line, qsizetype from)
{
    const qsizetype close = line.indexOf(QLatin1Char('}'), from);
    return (close < 0 ? line.mid(from) : line.mid(from, close - from)).toString();
}

} // namespace

MacroLineParts ParseMacroLine(QStringView line)
{
    static const QString nameTag = QStringLiteral(",NAME=");
    if (line.contains(QLatin1String("MACRO"))) {
        const qsizetype p = line.indexOf(nameTag);
        if (p >= 0) {
            // Takes the last brace before the name tag. Without one the result is -1, and open + 1
            // starts the command at the beginning of the line.
            const qsizetype open = line.left(p).lastIndexOf(QLatin1Char('{'));
            return {line.mid(open + 1, p - open - 1).toString(), UpToBrace(line, p + nameTag.size())};
        }
    }
    const qsizetype open = line.indexOf(QLatin1Char('{'));
    return {UpToBrace(line, open + 1), QString()};
}

qint64 MacroPoolChars(const QStringList& lines)
{
    qint64 total = 0;
    // Lines beyond the table's size are not counted, as StoreMacroPool does not keep them.
    for (qsizetype i = 0; i < lines.size() && i < MacroPoolLines; ++i)
        total += lines[i].size();
    return total;
}

qint64 MacroPoolFreeRoom(const QStringList& lines)
{
    // Goes negative when the lines exceed the room.
    return MacroPoolRoom - MacroPoolChars(lines);
}

QString MacroPoolFreeText(const QStringList& lines, const TranslateFn& translate)
{
    return TranslateWith(translate, QStringLiteral("Memoria restante")) + BlankNumber(MacroPoolFreeRoom(lines));
}

QStringList MacroPoolFromStore(const MacroTableConfig& table)
{
    QStringList lines;
    for (int i = 0; i < MacroPoolLines; ++i)
        if (!table.MacroLines[i].isEmpty())
            lines << table.MacroLines[i];
    return lines;
}

void StoreMacroPool(const QStringList& lines, MacroTableConfig& table)
{
    // Writes the whole table, so entries past the end of a shorter list are cleared.
    for (int i = 0; i < MacroPoolLines; ++i)
        table.MacroLines[i] = i < lines.size() ? lines[i] : QString();
}

int MacroTextFaults(QStringView text)
{
    // The upload's rule: no control character, and the body ends at "}".
    int faults = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The comma is let through before the field check because it separates commands within a
        // body.
        if (c == QLatin1Char('}') || (c != QLatin1Char(',') && !IsStatementFieldText(text.mid(i, 1))))
            ++faults;
    }
    return faults;
}

QString MacroPoolOverflowText(const MacroTableConfig& table, const TranslateFn& translate)
{
    if (table.MacroLineCount <= MacroPoolLines)
        return {};
    return TranslateWith(translate, QStringLiteral("El equipo envio")) + BlankNumber(table.MacroLineCount)
           + TranslateWith(translate, QStringLiteral(" lineas de macros y ecuaciones; solo se guardan las"))
           + BlankNumber(MacroPoolLines) + TranslateWith(translate, QStringLiteral(" primeras"));
}
