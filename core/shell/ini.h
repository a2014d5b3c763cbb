#pragma once

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

// Configuration files are INI text: "[Section]" lines, each followed by its
// "Key=Value" lines, CR LF between lines and none after the last, in
// Windows-1252 (see ansi_text.h).

// The document a save builds before it writes the file. Sections and the
// keys of each section keep the order of their first write; writing a key
// again replaces its value in place.
class IniClass {
public:
    // A new object holds an empty document whose section names compare
    // exactly; NewINI starts one that follows CaseSensitive().
    IniClass() = default;

    // How section names compare in documents started afterwards (default
    // false: "GENERAL" finds the section "General"). Changing it does not
    // change the current document.
    bool CaseSensitive() const { return m_caseSensitive; }
    void setCaseSensitive(bool on) { m_caseSensitive = on; }

    // Replaces the document by an empty one.
    void NewINI();

    // A document that records which sections are written and nothing else
    // (no keys, no values): what a save would write, found quickly. The
    // key writers of file_keys.h then skip formatting their values.
    // Set before the first write.
    void setSectionsOnly(bool on) { m_sectionsOnly = on; }
    bool SectionsOnly() const { return m_sectionsOnly; }

    // Parsing INI text. OpenINI and InputINI replace the document by a new
    // one (compare mode from CaseSensitive()); InsertData and InsertINI add
    // to the current one (an empty document takes the compare mode from
    // CaseSensitive()). CR are dropped and LF ends a line. With commentMode
    // a line beginning with "#" is skipped. "[name]" starts or selects a
    // section (the name may be empty); "key=value" splits at the first "="
    // with nothing trimmed, and a key seen again is moved to the end of its
    // section with the new value. Key lines before the first section and
    // other lines are ignored. Files are read whole as Windows-1252; one
    // that cannot be read (missing, or larger than IniFile::MaxFileBytes)
    // parses as empty text and the result is false. OpenINI remembers the
    // file name only when it was read.
    bool OpenINI(const QString& fileName, bool commentMode);
    void InputINI(QStringView data, bool commentMode);
    void InsertData(QStringView data, bool commentMode);
    bool InsertINI(const QString& fileName, bool commentMode);
    // The file that OpenINI last read; empty before.
    QString CurrentFileName() const { return m_currentFileName; }

    // Stores data under section/key. A missing section is added at the end
    // (it keeps the letter case of its first write); a missing key is added
    // at the end of its section; an existing key (exact compare, case
    // included) gets the new value in its old place. Nothing is escaped: the
    // callers never store CR or LF.
    void WriteKey(const QString& section, const QString& key, QStringView data);

    // The stored value; "" when the section or key is missing.
    QString ReadKey(const QString& section, const QString& key) const;
    QString KeyData(const QString& section, const QString& key) const { return ReadKey(section, key); }
    void setKeyData(const QString& section, const QString& key, const QString& data) { WriteKey(section, key, data); }

    // Values stored escaped (EscapeIniText / UnescapeIniText), so that line
    // breaks, tabs and quotes survive the file.
    void WriteKeyEscaped(const QString& section, const QString& key, const QString& data);
    QString ReadKeyEscaped(const QString& section, const QString& key) const;
    QString KeyDataEscaped(const QString& section, const QString& key) const { return ReadKeyEscaped(section, key); }
    void setKeyDataEscaped(const QString& section, const QString& key, const QString& data)
    {
        WriteKeyEscaped(section, key, data);
    }

    // The section exists and holds the key. Setting it true adds whatever
    // is missing (the section empty, the key with ""), false removes the key.
    bool KeyExists(const QString& section, const QString& key) const;
    void setKeyExists(const QString& section, const QString& key, bool exists);
    // The section exists (keys or not). Setting it true adds it empty when
    // missing, false removes it with its keys.
    bool SectionExists(const QString& section) const;
    void setSectionExists(const QString& section, bool exists);

    // Removals; a missing section or key leaves the document as it is.
    // RemoveKey and EmptySection keep the section, even without keys.
    void RemoveKey(const QString& section, const QString& key);
    void RemoveSection(const QString& section);
    void EmptySection(const QString& section);
    // Section names in order, and the key names of one section in order
    // (empty when the section is missing).
    QStringList sectionNames() const;
    QStringList GetSection(const QString& section) const;

    // The document as file text: "[name]" per section then "key=value" per
    // key, CR LF between lines, no line end after the last; an empty
    // document gives "".
    QString OutputINI() const;

    // The first value holding a line break (CR or LF), as "[section] key";
    // empty when there is none. Such a value would end its line in the file
    // and its tail would read back as new sections and keys.
    QString firstValueWithLineBreak() const;

    // Writes OutputINI() as Windows-1252 to fileName, replacing the file as
    // a whole: on failure the old file is left intact, the result is false
    // and error (when given) says why. A document with a line break inside
    // a value is refused before anything is written, and error names it.
    bool SaveINI(const QString& fileName, QString* error = nullptr) const;

private:
    // Values are spans of one text that grows as keys are written (a value
    // written again takes a new span): some ten thousand values without a
    // text each. Keys are found through an open-addressing table of their
    // positions (-1: free) by their hash, per section.
    struct Span {
        qsizetype at;
        qsizetype size;
    };
    struct Section {
        QString name;
        QList<QString> keys;
        QList<Span> values;
        std::vector<size_t> hashes;   // of each key
        std::vector<qint32> cells;
    };
    QStringView valueOf(Span span) const { return QStringView(m_valueText).mid(span.at, span.size); }
    Span storeValue(QStringView data);
    static qsizetype keyPosition(const Section& s, const QString& key);   // -1 when missing
    static void indexKey(Section& s, qsizetype position);
    static void reindex(Section& s);
    QString sectionLookupName(const QString& name) const;
    qsizetype sectionPosition(const QString& name) const;   // -1 when missing
    const Section* findSection(const QString& name) const;
    qsizetype addSection(const QString& name);               // position, existing or new
    void parse(QStringView data, bool commentMode);
    QByteArray outputBytes() const;   // OutputINI as Windows-1252
    // The characters OutputINI writes, and the writing itself into dst
    // (put writes a name, key or value and advances dst); returns the end.
    qsizetype outputSize() const;
    template <typename Char, typename Put>
    Char* writeLines(Char* dst, Put put) const;

    QList<Section> m_sections;
    QString m_valueText;
    QHash<QString, qsizetype> m_sectionIndex;   // lookup name -> position
    QString m_lastSectionName;                  // section of the previous write, as given
    qsizetype m_lastSection = -1;
    bool m_caseSensitive = false;               // for documents started by NewINI
    bool m_documentCaseSensitive = true;        // how the current document compares
    QString m_currentFileName;
    bool m_sectionsOnly = false;
};

// Escaping for values that must keep line breaks: a backslash becomes two,
// CR becomes \r, LF \n, TAB \t and a double quote a backslash and the quote.
QString EscapeIniText(QStringView text);
// The reverse, left to right; besides those escapes, a backslash and three
// decimal digits (000 to 255) is that Windows-1252 character (\065 gives
// "A"). A backslash before anything else is kept with it (\q and \999 stay
// as written) and a lone backslash at the very end is dropped.
QString UnescapeIniText(QStringView text);

// A configuration file read once for restoring: every lookup afterwards is
// in memory. Section and key names are found without regard to letter case
// ("GENERAL" finds "[General]"); blanks around them are ignored. Values come
// back whole and exactly as written after the first "=" (no trimming, no
// length limit). Lines before the first section, lines without "=" and empty
// lines are ignored; CR LF, LF and a lone CR each end a line. When a section or key
// appears twice, the first occurrence of a key wins.
class IniFile {
public:
    IniFile() = default;

    // Files larger than this are refused before they are read: the largest
    // configuration a model produces is a few hundred kilobytes.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    // Reads and parses the whole file; no value (and error, when given, set)
    // when it cannot be read or is larger than maxBytes.
    static std::optional<IniFile> load(const QString& path, QString* error = nullptr,
                                       qint64 maxBytes = MaxFileBytes);
    // Parses text already decoded.
    static IniFile fromText(QStringView text);

    // A section found once, for the many look-ups of a record's keys in it;
    // a missing section finds no keys. Readers look keys up mostly in file
    // order: the handle remembers where the last key was found, and a key
    // found just after it needs no hash look-up.
    class Section {
        friend class IniFile;
        qint32 m_index = -1;
        qint32 m_next = 0;   // the entry after the last one found
    };
    Section section(QStringView name) const;

    // The value of key in section; "" when either is missing.
    QString value(QStringView section, QStringView key) const;
    bool contains(QStringView section, QStringView key) const;
    // The file holds a section of this name (keys or not).
    bool hasSection(QStringView section) const;
    // The value of key in section, or none when either is missing: one
    // look-up where a reader must tell a missing key from an empty value.
    // The view is valid while this object (or a copy of it) lives.
    std::optional<QStringView> find(QStringView section, QStringView key) const;
    std::optional<QStringView> find(Section& section, QStringView key) const;

private:
    static IniFile parse(QString text);

    // Names and values are spans of the text read. Sections and keys are
    // found through open-addressing tables of positions in m_sectionNames
    // and m_entries (-1: free), by the hash of the folded name (the key's
    // hash mixes in its section). Entries are kept small: a large file holds
    // some ten thousand.
    struct Entry {
        qint32 keyAt;
        qint32 keyLength;
        qint32 valueAt;
        qint32 valueLength;
        qint32 section;
        quint32 hash;
    };
    struct Table {
        std::vector<qint32> cells;
        qsizetype used = 0;
    };
    qint32 sectionIndex(QStringView name, quint32 hash) const;
    qint32 entryIndex(qint32 section, QStringView key, quint32 hash) const;
    QStringView keyOf(const Entry& e) const { return QStringView(m_text).mid(e.keyAt, e.keyLength); }
    QStringView valueOf(const Entry& e) const { return QStringView(m_text).mid(e.valueAt, e.valueLength); }

    QString m_text;
    std::vector<QStringView> m_sectionNames;   // trimmed, as first written
    std::vector<quint32> m_sectionHashes;
    std::vector<Entry> m_entries;              // first occurrences only, in file order
    Table m_sectionTable;
    Table m_entryTable;
};

// Stores one key of a configuration file in the document being saved.
void WriteIniKey(const QString& value, const QString& section, const QString& key, IniClass& ini);

// One value of a configuration file; "" when the key, the section or the file
// is missing. The first form reads the file for every call: a restore loads
// the file once with IniFile::load and uses the second.
QString ReadIniKey(const QString& section, const QString& key, const QString& fileName);
QString ReadIniKey(const QString& section, const QString& key, const IniFile& file);
