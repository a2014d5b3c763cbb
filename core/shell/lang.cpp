#include "shell/lang.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Windows-1252, the 8-bit code page the language file is kept in. It is
// Latin-1 except for 0x80..0x9F; the five bytes the code page leaves
// undefined map to the control characters of the same value, so every byte
// of a file read survives a rewrite unchanged.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar decodeByte(unsigned char b)
{
    if (b >= 0x80 && b < 0xA0)
        return QChar(kHighControls[b - 0x80]);
    return QChar(char16_t(b));
}

char encodeChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == u)
            return char(0x80 + i);
    return '?';
}

QByteArray encodeLine(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(encodeChar(c));
    return out;
}

// Splits the file into lines. CR LF ends a line; a lone CR or a lone LF ends
// one as well. A last line without a line end still counts.
QStringList splitLines(const QByteArray& bytes)
{
    QStringList lines;
    QString current;
    bool pending = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' || b == '\n') {
            lines << current;
            current.clear();
            pending = false;
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        current.append(decodeByte(b));
        pending = true;
    }
    if (pending)
        lines << current;
    return lines;
}

}  // namespace

QString LangLineGroup(const QString& line, int pos)
{
    if (pos <= 0)
        return {};
    int group = 0;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line[i] != u'{') {
            ++i;
            continue;
        }
        ++group;
        const qsizetype start = i + 1;
        qsizetype end = line.indexOf(u'}', start);
        if (end < 0)
            end = n;
        if (group == pos)
            return line.mid(start, end - start);
        i = end + 1;
    }
    return {};
}

bool Lang::Init(const QString& path)
{
    m_path = QFileInfo(path).absoluteFilePath();
    m_lines.clear();
    m_keys.clear();
    m_translationOn = false;

    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;

    QStringList lines = splitLines(bytes);
    if (lines.size() > MaxLines)
        return false;

    m_lines = std::move(lines);
    m_keys.reserve(m_lines.size());
    for (const QString& line : m_lines)
        m_keys << LangLineGroup(line, 1);
    m_translationOn = true;
    return true;
}

QString Lang::GetString(int pos, int index) const
{
    if (index < 0 || index >= m_lines.size())
        return {};
    return LangLineGroup(m_lines[index], pos);
}

QString Lang::Translate(const QString& text)
{
    if (!m_translationOn || LangSel == Spanish)
        return text;

    const qsizetype found = m_keys.indexOf(text);
    if (found >= 0) {
        const QString translated = LangLineGroup(m_lines[found], LangSel);
        return translated.isEmpty() ? text : translated;
    }

    // A text that could not be read back as one group of one line (it holds
    // the closing brace or a line end) is never collected: it would be added
    // again, and the file rewritten, every time it is shown.
    if (text.isEmpty() || text.contains(u'}') || text.contains(u'\r') || text.contains(u'\n'))
        return text;
    AddNewEntry(text);
    return text;
}

bool Lang::AddNewEntry(const QString& text)
{
    if (m_lines.size() >= MaxLines)
        return false;
    m_lines << (QLatin1Char('{') + text + QLatin1Char('}'));
    m_keys << text;
    SaveLang();
    return true;
}

bool Lang::SaveLang()
{
    if (m_path.isEmpty())
        return false;
    // A file the user made read-only stays as it is.
    const QFileInfo info(m_path);
    if (info.exists() && !info.isWritable())
        return false;

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : m_lines) {
        file.write(encodeLine(line));
        file.write("\r\n", 2);
    }
    return file.commit();
}

QList<LanguageChoice> Lang::Languages() const
{
    QList<LanguageChoice> choices;
    for (int16_t k = 1; k <= OfferedLanguages; ++k) {
        const QString name = GetLangName(k);
        if (!name.isEmpty())
            choices.append({k, name});
    }
    return choices;
}

Lang& AppLang()
{
    static Lang lang;
    return lang;
}
