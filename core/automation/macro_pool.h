#pragma once

#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

// The macro and equation pool as the pool page edits it: a list of complete
// device statements, "MACRO" n "={" command [",NAME=" name] "}" and
// "F" n "={" expression "}", held in MacroLines 0..55 of the store.

// The device keeps at most this many lines (MacroLines 0..55) ...
inline constexpr int MacroPoolLines = MacroPoolUsed;
// ... and this many characters of them.
inline constexpr int MacroPoolRoom = 1024;
// Macro numbers offered: 0..55; equation numbers: 0..15 (flags F0..F15).
inline constexpr int MacroNumbers = 56;
inline constexpr int EquationNumbers = 16;

// "MACRO5={abc,NAME=door}"; the name part only when name is not empty.
QString MacroLine(int number, const QString& command, const QString& name);
// "F3={abc}".
QString EquationLine(int number, const QString& expression);

// What a line gives back to the editing boxes. A macro line (one holding
// "MACRO") with ",NAME=" splits there: the command runs from after the last
// "{" before it, the name up to the next "}" (or the end). Any other line
// gives the text between its first "{" and the next "}" (to the end when
// there is no "}", the whole line when there is no "{"), and no name.
struct MacroLineParts {
    QString command;
    QString name;
    bool operator==(const MacroLineParts&) const = default;
};
MacroLineParts ParseMacroLine(QStringView line);

// Characters of the first MacroPoolLines lines of the list, and the room
// left of the device's 1024 (below zero when the lines do not fit).
qint64 MacroPoolChars(const QStringList& lines);
qint64 MacroPoolFreeRoom(const QStringList& lines);
// The remaining-room caption: the translated "Memoria restante" followed by
// BlankNumber of the room (" 1024", "-20").
QString MacroPoolFreeText(const QStringList& lines, const TranslateFn& translate);

// The store's lines 0..55 that are not empty, in order.
QStringList MacroPoolFromStore(const MacroTableConfig& table);
// The list into MacroLines 0..55, packed from 0 and followed by empty
// entries; lines past the pool's 56 are not stored. Entry 56 is untouched.
void StoreMacroPool(const QStringList& lines, MacroTableConfig& table);

// Characters a macro command, expression or name cannot hold: control
// characters (CR, LF ...) and "}" (the end of the line's body).
int MacroTextFaults(QStringView text);

// The message after a download that brought more pool lines than the
// device's pool keeps (MacroLineCount above 56); empty when it did not.
QString MacroPoolOverflowText(const MacroTableConfig& table, const TranslateFn& translate);
