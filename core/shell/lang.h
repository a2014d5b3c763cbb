#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

// One language the language dialog offers: its name from the header line of
// the language file and the language number that choosing it selects.
struct LanguageChoice {
    int16_t number = 0;
    QString name;
};

// The translation table. Every caption and message is written in Spanish in
// the program and passes through Translate on its way to the screen.
//
// The language file holds one text per line as a run of braced groups, one
// per language: group 1 is the Spanish text, group k its translation into
// language k. Line 0 names the languages in the same order. The file is kept
// in the Windows-1252 code page with CR LF line ends.
//
// A text missing from the table while a language other than Spanish is
// selected is appended to the table and the file is rewritten at once, so
// running the program in another language collects every text that still
// needs a translation.
class Lang {
public:
    static constexpr int MaxLines = 1001;        // lines 0 to 1000
    // A file beyond this size is refused unread (1001 lines of texts in a
    // few languages fit many times over).
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    static constexpr int OfferedLanguages = 5;   // groups 1 to 5 of line 0
    static constexpr int16_t Spanish = 1;

    // Reads the language file. False when it is missing, unreadable or holds
    // more than MaxLines lines: translation then stays off for the run and
    // every text comes out in Spanish. The file is never written in that
    // state, so a damaged or oversized file on disk is left as it is.
    bool Init(const QString& path = QStringLiteral("Lang.txt"));

    // The text in the selected language; the Spanish text itself when
    // translation is off, Spanish is selected, or the line lacks that group.
    QString Translate(const QString& text);

    // Group pos (counted from 1) of line index; empty when there is none.
    QString GetString(int pos, int index) const;
    // Name of language langIndex from the header line.
    QString GetLangName(int langIndex) const { return GetString(langIndex, 0); }

    // Appends "{text}" to the table and rewrites the file. False when the
    // table is full (nothing changes then).
    bool AddNewEntry(const QString& text);
    // Rewrites the whole file from the table, atomically: a failed write
    // leaves the old file untouched. False when it could not be written.
    bool SaveLang();

    // The languages the language dialog lists: the non-empty names of
    // groups 1 to 5 of the header line, in group order. Each carries its
    // group number, so choosing a name selects the column it heads even
    // when an earlier group is empty. With no name at all (no language
    // file) Spanish alone is offered.
    QList<LanguageChoice> Languages() const;

    // The selected language: the group used for translations. 1 is Spanish
    // (no translation); 0 selects no group, so texts stay Spanish but
    // missing ones are still collected.
    int16_t LangSel = 0;

    bool TranslationOn() const { return m_translationOn; }
    int LangLineCount() const { return int(m_lines.size()); }
    const QStringList& LangLines() const { return m_lines; }
    const QString& filePath() const { return m_path; }

private:
    QStringList m_lines;    // raw lines as read or added
    QStringList m_keys;     // group 1 of each line, kept alongside for look-ups
    QString m_path;
    bool m_translationOn = false;
};

// Group pos (counted from 1) of one language-file line. Each "{" starts a
// group that runs to the next "}" or to the end of the line; a "{" inside a
// group is an ordinary character; characters outside groups are skipped.
QString LangLineGroup(const QString& line, int pos);

// The language of Qt's own texts (standard buttons, file dialogs) that goes
// with the selected language. Spanish while the program's texts come out in
// Spanish (translation off, language 0 or 1). Otherwise the language whose
// own name heads the selected group ("Português"); failing that, Portuguese
// for group 3, the column the Portuguese help pages go with. AnyLanguage
// when the group names no language Qt knows: Qt's texts then stay English.
QLocale::Language QtLanguageOf(const Lang& lang);

// The translation table of the running program.
Lang& AppLang();
