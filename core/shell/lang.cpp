#include "shell/lang.h"

#include "shell/ansi_text.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

// Splits the file into lines. CR LF ends a line; a lone CR or a lone LF ends
// one as well. A last line without a line end still counts. No value when
// the file holds more than maxLines lines: the count is checked as the
// lines are split, so a file of nothing but line ends is refused early.
std::optional<QStringList> splitLines(const QByteArray& bytes, qsizetype maxLines)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b != '\r' && b != '\n')
            continue;
        if (lines.size() >= maxLines)
            return std::nullopt;
        lines << DecodeWindows1252(QByteArrayView(bytes).sliced(start, i - start));
        if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size()) {
        if (lines.size() >= maxLines)
            return std::nullopt;
        lines << DecodeWindows1252(QByteArrayView(bytes).sliced(start));
    }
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
    // A file beyond the byte limit is refused without being read whole.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxBytes)
        return false;

    std::optional<QStringList> lines = splitLines(bytes, MaxLines);
    if (!lines)
        return false;

    m_lines = std::move(*lines);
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
        file.write(EncodeWindows1252(line));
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
    // Without a language file (or with a header naming none) the texts stay
    // Spanish: that one language is still offered.
    if (choices.isEmpty())
        choices.append({Spanish, QStringLiteral("Español")});
    return choices;
}

QLocale::Language QtLanguageOf(const Lang& lang)
{
    if (!lang.TranslationOn() || lang.LangSel <= Lang::Spanish)
        return QLocale::Spanish;
    const QString name = lang.GetLangName(lang.LangSel).trimmed();
    if (!name.isEmpty()) {
        const QList<QLocale> locales =
            QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale& locale : locales) {
            if (locale.language() != QLocale::C
                && (locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0
                    || QLocale::languageToString(locale.language()).compare(name, Qt::CaseInsensitive) == 0))
                return locale.language();
        }
    }
    constexpr int16_t PortugueseGroup = 3;
    return lang.LangSel == PortugueseGroup ? QLocale::Portuguese : QLocale::AnyLanguage;
}

Lang& AppLang()
{
    static Lang lang;
    return lang;
}
