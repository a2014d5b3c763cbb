#include "shell/ini.h"

#include "shell/ansi_text.h"

#include <QFile>
#include <QVarLengthArray>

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

// The look-up key of a value in an IniFile, built without allocating for
// names of usual length: folded section, LF, folded key.
class ValueKey {
public:
    ValueKey(QStringView section, QStringView key)
    {
        appendFolded(section);
        m_buf.append(u'\n');
        appendFolded(key);
    }
    // Valid while this object lives; for look-ups only.
    QString view() const { return QString::fromRawData(reinterpret_cast<const QChar*>(m_buf.constData()), m_buf.size()); }
    QString copy() const { return QString(reinterpret_cast<const QChar*>(m_buf.constData()), m_buf.size()); }

private:
    void appendFolded(QStringView name)
    {
        for (const QChar ch : name) {
            const char16_t c = ch.unicode();
            if (c >= 0x80) {
                const QString folded = foldName(name);
                m_buf.append(reinterpret_cast<const char16_t*>(folded.constData()), folded.size());
                return;
            }
        }
        const qsizetype start = m_buf.size();
        m_buf.resize(start + name.size());
        char16_t* dst = m_buf.data() + start;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            dst[i] = c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
        }
    }
    QVarLengthArray<char16_t, 128> m_buf;
};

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
        m_sections.append(Section{name, {}, {}, {}});
        Section& added = m_sections.last();
        added.keys.reserve(hint);
        added.values.reserve(hint);
        added.index.reserve(hint);
        sit = m_sectionIndex.insert(lookup, m_sections.size() - 1);
    }
    return *sit;
}

void IniClass::WriteKey(const QString& section, const QString& key, const QString& data)
{
    // A page writes the keys of one section one after the other: the section
    // of the previous write is found without a lookup.
    if (m_lastSection < 0 || section != m_lastSectionName) {
        m_lastSection = addSection(section);
        m_lastSectionName = section;
    }
    if (m_sectionsOnly)
        return;
    Section& s = m_sections[m_lastSection];
    const auto kit = s.index.constFind(key);
    if (kit == s.index.cend()) {
        s.index.insert(key, s.keys.size());
        s.keys.append(key);
        s.values.append(data);
    } else {
        s.values[*kit] = data;
    }
}

QString IniClass::ReadKey(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s)
        return {};
    const auto kit = s->index.constFind(key);
    return kit == s->index.cend() ? QString() : s->values[*kit];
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
    return s && s->index.contains(key);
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
    const qsizetype at = s.index.value(key, -1);
    if (at < 0)
        return;
    s.index.remove(key);
    s.keys.removeAt(at);
    s.values.removeAt(at);
    for (qsizetype i = at; i < s.keys.size(); ++i)
        s.index[s.keys[i]] = i;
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
    s.index.clear();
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
        Section& s = m_sections[current];
        s.index.insert(key, s.keys.size());
        s.keys.append(key);
        s.values.append(line.mid(eq + 1));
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

QString IniClass::OutputINI() const
{
    qsizetype size = 0;
    for (const Section& s : m_sections) {
        size += s.name.size() + 4;
        for (qsizetype i = 0; i < s.keys.size(); ++i)
            size += s.keys[i].size() + s.values[i].size() + 3;
    }
    if (size == 0)
        return QString();
    // Written in place into a text of the final size: some ten thousand
    // short lines.
    QString out(size - 2, Qt::Uninitialized);   // no line end after the last line
    QChar* dst = out.data();
    auto put = [&dst](const QString& text) {
        std::copy_n(text.constData(), text.size(), dst);
        dst += text.size();
    };
    bool first = true;
    auto newLine = [&] {
        if (!first) {
            *dst++ = QLatin1Char('\r');
            *dst++ = QLatin1Char('\n');
        }
        first = false;
    };
    for (const Section& s : m_sections) {
        newLine();
        *dst++ = QLatin1Char('[');
        put(s.name);
        *dst++ = QLatin1Char(']');
        for (qsizetype i = 0; i < s.keys.size(); ++i) {
            newLine();
            put(s.keys[i]);
            *dst++ = QLatin1Char('=');
            put(s.values[i]);
        }
    }
    return out;
}

QString IniClass::firstValueWithLineBreak() const
{
    // Values are short: one plain pass over each is quicker than a search
    // for each character.
    for (const Section& section : m_sections)
        for (qsizetype i = 0; i < section.values.size(); ++i)
            for (const QChar c : section.values[i])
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
    const QByteArray bytes = EncodeWindows1252(OutputINI());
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
    return fromText(DecodeWindows1252(*bytes));
}

IniFile IniFile::fromText(QStringView source)
{
    IniFile ini;
    ini.m_text = source.toString();
    const QStringView text = ini.m_text;
    ini.m_values.reserve(text.count(QLatin1Char('\n')) + 1);
    // Look-up names are stored one after the other in blocks that never
    // move once written; the hash keys point into them.
    auto storeName = [&ini](const ValueKey& name) {
        const QString view = name.view();
        if (ini.m_names.isEmpty() || ini.m_names.last().capacity() - ini.m_names.last().size() < view.size()) {
            QString block;
            block.reserve(std::max<qsizetype>(64 * 1024, view.size()));
            ini.m_names.append(std::move(block));
        }
        QString& block = ini.m_names.last();
        const qsizetype at = block.size();
        block.append(view);
        return QString::fromRawData(block.constData() + at, view.size());
    };
    QStringView current;   // trimmed name of the current section
    bool inSection = false;
    qsizetype pos = 0;
    while (pos < text.size()) {
        // CR LF, a lone LF and a lone CR all end a line: no value read back
        // holds a line break.
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = text.mid(pos, end - pos);
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n'))
            ++pos;

        const QStringView lead = trimmed(line);
        if (lead.isEmpty())
            continue;
        if (lead.front() == QLatin1Char('[')) {
            QStringView name = lead.mid(1);
            const qsizetype close = name.indexOf(QLatin1Char(']'));
            if (close >= 0)
                name = name.left(close);
            current = trimmed(name);
            inSection = true;
            ini.m_sections.insert(foldName(current));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !inSection)
            continue;
        const QStringView key = trimmed(line.left(eq));
        if (key.isEmpty())
            continue;
        // The first occurrence of a key wins.
        const ValueKey name(current, key);
        if (!ini.m_values.contains(name.view()))
            ini.m_values.insert(storeName(name), line.mid(eq + 1));
    }
    return ini;
}

QString IniFile::value(QStringView section, QStringView key) const
{
    const std::optional<QStringView> v = find(section, key);
    return v ? v->toString() : QString();
}

bool IniFile::hasSection(QStringView section) const
{
    return m_sections.contains(foldName(section));
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    return find(section, key).has_value();
}

std::optional<QStringView> IniFile::find(QStringView section, QStringView key) const
{
    const ValueKey lookup(section, key);
    const auto it = m_values.constFind(lookup.view());
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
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
