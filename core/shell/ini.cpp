#include "shell/ini.h"

#include "shell/ansi_text.h"

#include <QFile>

#include <algorithm>
#include <QSaveFile>

namespace {

// Names compare without regard to letter case; ASCII names (all the program
// writes) are folded in one pass.
QString foldName(QStringView name)
{
    QString out(name.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return name.toString().toCaseFolded();
        dst[i] = QChar(c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    }
    return out;
}

QStringView trimmed(QStringView s) { return s.trimmed(); }

// Hashes and compares names as foldName would fold them, without building
// the folded text for ASCII names (all the program writes).
constexpr size_t HashSeed = 14695981039346656037ull;

size_t hashUnits(QStringView text)
{
    size_t h = HashSeed;
    for (const QChar ch : text)
        h = (h ^ ch.unicode()) * 1099511628211ull;
    return h;
}

size_t foldedHash(QStringView name)
{
    size_t h = HashSeed;
    for (const QChar ch : name) {
        char16_t c = ch.unicode();
        if (c >= 0x80)
            return hashUnits(foldName(name));
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c + 32);
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

bool isAscii(QStringView text)
{
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80)
            return false;
    return true;
}

bool sameFolded(QStringView a, QStringView b)
{
    if (a.size() == b.size()) {
        qsizetype i = 0;
        for (; i < a.size(); ++i) {
            char16_t ca = a[i].unicode();
            char16_t cb = b[i].unicode();
            if ((ca | cb) >= 0x80)
                break;
            if (ca >= 'A' && ca <= 'Z')
                ca = char16_t(ca + 32);
            if (cb >= 'A' && cb <= 'Z')
                cb = char16_t(cb + 32);
            if (ca != cb)
                return false;   // before any other letter: the folded texts differ here
        }
        if (i == a.size())
            return true;
    } else if (isAscii(a) && isAscii(b)) {
        return false;
    }
    return foldName(a) == foldName(b);
}

// The hash of a section name, and of a key within its section.
quint32 mixHash(size_t h)
{
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<quint32>(h ^ (h >> 32));
}

quint32 sectionHash(QStringView name) { return mixHash(foldedHash(name)); }

quint32 entryHash(qint32 section, QStringView key)
{
    return mixHash(foldedHash(key) ^ (static_cast<size_t>(section) * 0x9E3779B97F4A7C15ull));
}

// Tables of positions found by hash: open addressing with linear probing
// over a power-of-two number of cells (-1: free), kept at most half full.

// The cells a table of n items starts with.
size_t cellsFor(size_t n)
{
    size_t cells = 16;
    while (cells < n * 2 + 2)
        cells *= 2;
    return cells;
}

// Puts item into the first free cell from its hash on.
void placeCell(std::vector<qint32>& cells, size_t hash, qint32 item)
{
    const size_t mask = cells.size() - 1;
    size_t at = hash & mask;
    while (cells[at] >= 0)
        at = (at + 1) & mask;
    cells[at] = item;
}

// The bytes of a whole file, refused (with error set) when it cannot be read
// or holds more than maxBytes.
std::optional<QByteArray> readFileBytes(const QString& path, QString* error, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Read at most one byte beyond the limit, so that a huge file (or a
    // device that never ends) is refused without being held in memory; a
    // plain file is read in one piece of its own size.
    const qint64 want = file.isSequential() ? maxBytes + 1 : std::min(file.size(), maxBytes) + 1;
    QByteArray bytes = file.read(want);
    while (!file.isSequential() && bytes.size() == want && bytes.size() <= maxBytes && !file.atEnd())
        bytes += file.read(maxBytes + 1 - bytes.size());   // the file grew meanwhile
    if (bytes.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("file too large");
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

} // namespace

// ---------------------------------------------------------------------------
// IniClass

void IniClass::NewINI()
{
    m_sections.clear();
    m_valueText.clear();
    m_sectionIndex.clear();
    m_lastSectionName.clear();
    m_lastSection = -1;
    m_documentCaseSensitive = m_caseSensitive;
}

QString IniClass::sectionLookupName(const QString& name) const
{
    return m_documentCaseSensitive ? name : foldName(name);
}

qsizetype IniClass::sectionPosition(const QString& name) const
{
    return m_sectionIndex.value(sectionLookupName(name), -1);
}

const IniClass::Section* IniClass::findSection(const QString& name) const
{
    const qsizetype pos = sectionPosition(name);
    return pos < 0 ? nullptr : &m_sections[pos];
}

qsizetype IniClass::addSection(const QString& name)
{
    const QString lookup = sectionLookupName(name);
    auto sit = m_sectionIndex.constFind(lookup);
    if (sit == m_sectionIndex.cend()) {
        // Sections come in runs of records of one kind: room for as many
        // keys as the previous section holds saves growing step by step.
        const qsizetype hint = m_sections.isEmpty() || m_sectionsOnly ? 0 : m_sections.last().keys.size();
        m_sections.append(Section{name, {}, {}, {}, {}});
        Section& added = m_sections.last();
        added.keys.reserve(hint);
        added.values.reserve(hint);
        added.hashes.reserve(static_cast<size_t>(hint));
        if (hint > 0)
            added.cells.assign(cellsFor(static_cast<size_t>(hint)), -1);
        sit = m_sectionIndex.insert(lookup, m_sections.size() - 1);
    }
    return *sit;
}

IniClass::Span IniClass::storeValue(QStringView data)
{
    const Span span{m_valueText.size(), data.size()};
    m_valueText.append(data);
    return span;
}

qsizetype IniClass::keyPosition(const Section& s, const QString& key)
{
    if (s.cells.empty())
        return -1;
    const size_t hash = qHash(key);
    const size_t mask = s.cells.size() - 1;
    for (size_t at = hash & mask; s.cells[at] >= 0; at = (at + 1) & mask) {
        const qint32 position = s.cells[at];
        if (s.hashes[static_cast<size_t>(position)] == hash && s.keys[position] == key)
            return position;
    }
    return -1;
}

// Adds the key at position (already in keys and hashes) to the table, which
// is kept at most half full.
void IniClass::indexKey(Section& s, qsizetype position)
{
    if (s.cells.size() < static_cast<size_t>(position + 1) * 2 + 2) {
        reindex(s);
        return;
    }
    placeCell(s.cells, s.hashes[static_cast<size_t>(position)], static_cast<qint32>(position));
}

void IniClass::reindex(Section& s)
{
    s.cells.assign(cellsFor(static_cast<size_t>(s.keys.size())), -1);
    for (qsizetype position = 0; position < s.keys.size(); ++position)
        placeCell(s.cells, s.hashes[static_cast<size_t>(position)], static_cast<qint32>(position));
}

void IniClass::WriteKey(const QString& section, const QString& key, QStringView data)
{
    // A page writes the keys of one section one after the other: the section
    // of the previous write is found without a lookup.
    if (m_lastSection < 0 || section != m_lastSectionName) {
        m_lastSection = addSection(section);
        m_lastSectionName = section;
    }
    if (m_sectionsOnly)
        return;
    const Span value = storeValue(data);
    Section& s = m_sections[m_lastSection];
    const qsizetype at = keyPosition(s, key);
    if (at < 0) {
        s.keys.append(key);
        s.values.append(value);
        s.hashes.push_back(qHash(key));
        indexKey(s, s.keys.size() - 1);
    } else {
        s.values[at] = value;
    }
}

QString IniClass::ReadKey(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return {};
    const qsizetype at = keyPosition(*s, key);
    return at < 0 ? QString() : valueOf(s->values[at]).toString();
}

void IniClass::WriteKeyEscaped(const QString& section, const QString& key, const QString& data)
{
    WriteKey(section, key, EscapeIniText(data));
}

QString IniClass::ReadKeyEscaped(const QString& section, const QString& key) const
{
    return UnescapeIniText(ReadKey(section, key));
}

bool IniClass::KeyExists(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && keyPosition(*s, key) >= 0;
}

void IniClass::setKeyExists(const QString& section, const QString& key, bool exists)
{
    if (!exists)
        RemoveKey(section, key);
    else if (!KeyExists(section, key))
        WriteKey(section, key, QString());
}

bool IniClass::SectionExists(const QString& section) const
{
    return sectionPosition(section) >= 0;
}

void IniClass::setSectionExists(const QString& section, bool exists)
{
    if (exists)
        addSection(section);
    else
        RemoveSection(section);
}

void IniClass::RemoveKey(const QString& section, const QString& key)
{
    const qsizetype pos = sectionPosition(section);
    if (pos < 0)
        return;
    Section& s = m_sections[pos];
    const qsizetype at = keyPosition(s, key);
    if (at < 0)
        return;
    s.keys.removeAt(at);
    s.values.removeAt(at);
    s.hashes.erase(s.hashes.begin() + at);
    reindex(s);
}

void IniClass::RemoveSection(const QString& section)
{
    const qsizetype pos = sectionPosition(section);
    if (pos < 0)
        return;
    m_sectionIndex.remove(sectionLookupName(section));
    m_sections.removeAt(pos);
    for (qsizetype i = pos; i < m_sections.size(); ++i)
        m_sectionIndex[sectionLookupName(m_sections[i].name)] = i;
    // The section of the previous write may have moved or gone.
    m_lastSection = -1;
    m_lastSectionName.clear();
}

void IniClass::EmptySection(const QString& section)
{
    const qsizetype pos = sectionPosition(section);
    if (pos < 0)
        return;
    Section& s = m_sections[pos];
    s.keys.clear();
    s.values.clear();
    s.hashes.clear();
    s.cells.clear();
}

void IniClass::parse(QStringView data, bool commentMode)
{
    // A document without sections takes the compare mode set now.
    if (m_sections.isEmpty())
        m_documentCaseSensitive = m_caseSensitive;
    qsizetype current = -1;
    QString line;
    for (const QStringView raw : data.tokenize(QLatin1Char('\n'))) {
        line.clear();
        for (const QChar c : raw)
            if (c != QLatin1Char('\r'))
                line += c;
        if (line.isEmpty() || (commentMode && line.startsWith(QLatin1Char('#'))))
            continue;
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = addSection(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || current < 0)
            continue;
        // The last occurrence of a key wins and stands at the end.
        const QString key = line.left(eq);
        RemoveKey(m_sections[current].name, key);
        const Span value = storeValue(QStringView(line).mid(eq + 1));
        Section& s = m_sections[current];
        s.keys.append(key);
        s.values.append(value);
        s.hashes.push_back(qHash(key));
        indexKey(s, s.keys.size() - 1);
    }
}

void IniClass::InputINI(QStringView data, bool commentMode)
{
    NewINI();
    parse(data, commentMode);
}

void IniClass::InsertData(QStringView data, bool commentMode)
{
    parse(data, commentMode);
}

bool IniClass::OpenINI(const QString& fileName, bool commentMode)
{
    NewINI();
    const std::optional<QByteArray> bytes = readFileBytes(fileName, nullptr, IniFile::MaxFileBytes);
    if (!bytes)
        return false;
    parse(DecodeWindows1252(*bytes), commentMode);
    m_currentFileName = fileName;
    return true;
}

bool IniClass::InsertINI(const QString& fileName, bool commentMode)
{
    const std::optional<QByteArray> bytes = readFileBytes(fileName, nullptr, IniFile::MaxFileBytes);
    if (!bytes)
        return false;
    parse(DecodeWindows1252(*bytes), commentMode);
    return true;
}

QStringList IniClass::sectionNames() const
{
    QStringList names;
    names.reserve(m_sections.size());
    for (const Section& s : m_sections)
        names.append(s.name);
    return names;
}

QStringList IniClass::GetSection(const QString& section) const
{
    const Section* s = findSection(section);
    return s ? QStringList(s->keys) : QStringList();
}

qsizetype IniClass::outputSize() const
{
    qsizetype size = 0;
    for (const Section& s : m_sections) {
        size += s.name.size() + 4;
        for (qsizetype i = 0; i < s.keys.size(); ++i)
            size += s.keys[i].size() + s.values[i].size + 3;
    }
    return size == 0 ? 0 : size - 2;   // no line end after the last line
}

template <typename Char, typename Put>
Char* IniClass::writeLines(Char* dst, Put put) const
{
    bool first = true;
    auto newLine = [&] {
        if (!first) {
            *dst++ = Char('\r');
            *dst++ = Char('\n');
        }
        first = false;
    };
    for (const Section& s : m_sections) {
        newLine();
        *dst++ = Char('[');
        put(dst, s.name);
        *dst++ = Char(']');
        for (qsizetype i = 0; i < s.keys.size(); ++i) {
            newLine();
            put(dst, s.keys[i]);
            *dst++ = Char('=');
            put(dst, valueOf(s.values[i]));
        }
    }
    return dst;
}

QString IniClass::OutputINI() const
{
    // Written in place into a text of the final size: some ten thousand
    // short lines.
    QString out(outputSize(), Qt::Uninitialized);
    writeLines(out.data(), [](QChar*& dst, QStringView text) {
        std::copy_n(text.constData(), text.size(), dst);
        dst += text.size();
    });
    return out;
}

QByteArray IniClass::outputBytes() const
{
    // OutputINI encoded as it is written: one byte per character at most,
    // and every part (name, key, value) lies between ASCII marks, so no
    // surrogate pair spans two parts.
    QByteArray out(outputSize(), Qt::Uninitialized);
    const char* end = writeLines(out.data(), [](char*& dst, QStringView text) { dst += EncodeWindows1252To(text, dst); });
    out.truncate(end - out.constData());
    return out;
}

QString IniClass::firstValueWithLineBreak() const
{
    // Values are short: one plain pass over each is quicker than a search
    // for each character.
    for (const Section& section : m_sections)
        for (qsizetype i = 0; i < section.values.size(); ++i)
            for (const QChar c : valueOf(section.values[i]))
                if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    return QStringLiteral("[%1] %2").arg(section.name, section.keys[i]);
    return QString();
}

bool IniClass::SaveINI(const QString& fileName, QString* error) const
{
    const QString broken = firstValueWithLineBreak();
    if (!broken.isEmpty()) {
        if (error)
            *error = QStringLiteral("line break in the value of ") + broken;
        return false;
    }
    const QByteArray bytes = outputBytes();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// IniFile

std::optional<IniFile> IniFile::load(const QString& path, QString* error, qint64 maxBytes)
{
    const std::optional<QByteArray> bytes = readFileBytes(path, error, maxBytes);
    if (!bytes)
        return std::nullopt;
    return parse(DecodeWindows1252(*bytes));
}

IniFile IniFile::fromText(QStringView source)
{
    return parse(source.toString());
}

namespace {

// Doubles the table (64 cells at least) before it would be more than half
// full with one more item.
template <typename HashOf>
void growTable(std::vector<qint32>& cells, qsizetype used, HashOf hashOf)
{
    if (static_cast<size_t>(used + 1) * 2 <= cells.size())
        return;
    std::vector<qint32> grown(std::max<size_t>(64, cells.size() * 2), -1);
    for (const qint32 item : cells)
        if (item >= 0)
            placeCell(grown, hashOf(item), item);
    cells.swap(grown);
}

} // namespace

qint32 IniFile::sectionIndex(QStringView name, quint32 hash) const
{
    const std::vector<qint32>& cells = m_sectionTable.cells;
    if (cells.empty())
        return -1;
    const size_t mask = cells.size() - 1;
    for (size_t at = hash & mask; cells[at] >= 0; at = (at + 1) & mask) {
        const qint32 s = cells[at];
        if (m_sectionHashes[s] == hash && sameFolded(m_sectionNames[s], name))
            return s;
    }
    return -1;
}

qint32 IniFile::entryIndex(qint32 section, QStringView key, quint32 hash) const
{
    const std::vector<qint32>& cells = m_entryTable.cells;
    if (cells.empty())
        return -1;
    const size_t mask = cells.size() - 1;
    for (size_t at = hash & mask; cells[at] >= 0; at = (at + 1) & mask) {
        const Entry& e = m_entries[cells[at]];
        if (e.hash == hash && e.section == section && sameFolded(keyOf(e), key))
            return cells[at];
    }
    return -1;
}

IniFile IniFile::parse(QString source)
{
    IniFile ini;
    ini.m_text = std::move(source);
    const QStringView text = ini.m_text;
    // Room for a key per line of about twenty characters saves growing
    // step by step through some ten thousand keys.
    const size_t expected = static_cast<size_t>(text.size() / 20 + 1);
    ini.m_entries.reserve(expected);
    size_t cells = 64;
    while (cells < expected * 2)
        cells *= 2;
    ini.m_entryTable.cells.assign(cells, -1);
    qint32 current = -1;   // the current section
    qsizetype pos = 0;
    const qsizetype size = text.size();
    const QChar* chars = text.data();
    while (pos < size) {
        // CR LF, a lone LF and a lone CR all end a line: no value read back
        // holds a line break.
        // The first "=" is found on the way.
        qsizetype end = pos;
        qsizetype eqAt = -1;
        for (; end < size; ++end) {
            const char16_t c = chars[end].unicode();
            if (c == u'\n' || c == u'\r')
                break;
            if (c == u'=' && eqAt < 0)
                eqAt = end;
        }
        const QStringView line = text.mid(pos, end - pos);
        const qsizetype lineAt = pos;
        pos = end + 1;
        if (end + 1 < size && chars[end] == QLatin1Char('\r') && chars[end + 1] == QLatin1Char('\n'))
            ++pos;

        const QStringView lead = trimmed(line);
        if (lead.isEmpty())
            continue;
        if (lead.front() == QLatin1Char('[')) {
            QStringView name = lead.mid(1);
            const qsizetype close = name.indexOf(QLatin1Char(']'));
            if (close >= 0)
                name = name.left(close);
            name = trimmed(name);
            const quint32 hash = sectionHash(name);
            current = ini.sectionIndex(name, hash);
            if (current < 0) {
                current = static_cast<qint32>(ini.m_sectionNames.size());
                ini.m_sectionNames.push_back(name);
                ini.m_sectionHashes.push_back(hash);
                Table& table = ini.m_sectionTable;
                growTable(table.cells, table.used, [&ini](qint32 s) { return ini.m_sectionHashes[s]; });
                placeCell(table.cells, hash, current);
                ++table.used;
            }
            continue;
        }
        const qsizetype eq = eqAt < 0 ? -1 : eqAt - lineAt;
        if (eq < 0 || current < 0)
            continue;
        const QStringView key = trimmed(line.left(eq));
        if (key.isEmpty())
            continue;
        // The first occurrence of a key wins.
        const quint32 hash = entryHash(current, key);
        Table& table = ini.m_entryTable;
        growTable(table.cells, table.used, [&ini](qint32 e) { return ini.m_entries[e].hash; });
        const size_t mask = table.cells.size() - 1;
        size_t at = hash & mask;
        bool seen = false;
        for (; table.cells[at] >= 0; at = (at + 1) & mask) {
            const Entry& e = ini.m_entries[table.cells[at]];
            if (e.hash == hash && e.section == current && sameFolded(ini.keyOf(e), key)) {
                seen = true;
                break;
            }
        }
        if (seen)
            continue;
        table.cells[at] = static_cast<qint32>(ini.m_entries.size());
        ++table.used;
        // The file is at most MaxFileBytes characters: positions fit 32 bits.
        ini.m_entries.push_back(Entry{static_cast<qint32>(key.data() - chars), static_cast<qint32>(key.size()),
                                      static_cast<qint32>(lineAt + eq + 1), static_cast<qint32>(line.size() - eq - 1),
                                      current, hash});
    }
    return ini;
}

IniFile::Section IniFile::section(QStringView name) const
{
    Section s;
    s.m_index = sectionIndex(name, sectionHash(name));
    return s;
}

QString IniFile::value(QStringView section, QStringView key) const
{
    const std::optional<QStringView> v = find(section, key);
    return v ? v->toString() : QString();
}

bool IniFile::hasSection(QStringView section) const
{
    return this->section(section).m_index >= 0;
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    return find(section, key).has_value();
}

std::optional<QStringView> IniFile::find(QStringView section, QStringView key) const
{
    Section s = this->section(section);
    return find(s, key);
}

std::optional<QStringView> IniFile::find(Section& section, QStringView key) const
{
    if (section.m_index < 0)
        return std::nullopt;
    // Entries hold only the first occurrence of each key: the one after the
    // last found, when it is this key of this section, is the answer.
    if (static_cast<size_t>(section.m_next) < m_entries.size()) {
        const Entry& next = m_entries[static_cast<size_t>(section.m_next)];
        if (next.section == section.m_index && sameFolded(keyOf(next), key)) {
            ++section.m_next;
            return valueOf(next);
        }
    }
    const qint32 e = entryIndex(section.m_index, key, entryHash(section.m_index, key));
    if (e < 0)
        return std::nullopt;
    section.m_next = e + 1;
    return valueOf(m_entries[static_cast<size_t>(e)]);
}

// ---------------------------------------------------------------------------

QString EscapeIniText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '"': out += QLatin1String("\\\""); break;
        default: out += c;
        }
    }
    return out;
}

QString UnescapeIniText(QStringView text)
{
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 == n)
            break;   // a lone backslash at the end
        const QChar e = text[i + 1];
        switch (e.unicode()) {
        case '\\': out += QLatin1Char('\\'); i += 2; continue;
        case 'r': out += QLatin1Char('\r'); i += 2; continue;
        case 'n': out += QLatin1Char('\n'); i += 2; continue;
        case 't': out += QLatin1Char('\t'); i += 2; continue;
        case '"': out += QLatin1Char('"'); i += 2; continue;
        default: break;
        }
        if (i + 3 < n && isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3])) {
            const int code = (text[i + 1].unicode() - '0') * 100 + (text[i + 2].unicode() - '0') * 10
                             + (text[i + 3].unicode() - '0');
            if (code <= 255) {
                const char byte = static_cast<char>(code);
                out += DecodeWindows1252(QByteArrayView(&byte, 1));
                i += 4;
                continue;
            }
        }
        // Anything else, a code above 255 or cut short included, stays as
        // written, backslash and all.
        out += QLatin1Char('\\');
        out += e;
        i += 2;
    }
    return out;
}

void WriteIniKey(const QString& value, const QString& section, const QString& key, IniClass& ini)
{
    ini.WriteKey(section, key, value);
}

QString ReadIniKey(const QString& section, const QString& key, const QString& fileName)
{
    const std::optional<IniFile> file = IniFile::load(fileName);
    return file ? file->value(section, key) : QString();
}

QString ReadIniKey(const QString& section, const QString& key, const IniFile& file)
{
    return file.value(section, key);
}
