#include "shell/lang.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A language file in a directory of its own.
struct LangFile : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    Lang lang;

    void write(const QByteArray& bytes)
    {
        path = dir.filePath(QStringLiteral("Lang.txt"));
        writeBytes(path, bytes);
    }
};

// Header: Spanish, an empty group 2, Portuguese (Windows-1252 bytes).
const QByteArray kHeader = "{Espa\xf1ol}{}{Portugu\xeas}\r\n";

}  // namespace

TEST(LangGroups, ParsesBracedGroups)
{
    struct Case {
        const char* line;
        int pos;
        const char* expected;
    };
    const Case cases[] = {
        {"{Cambiar}{Change}", 1, "Cambiar"},
        {"{Cambiar}{Change}", 2, "Change"},
        {"{Cambiar}{Change}", 3, ""},
        {"{Cambiar}{Change}", 0, ""},
        {"{Cambiar}{Change}", -1, ""},
        {"abc{x}", 1, "x"},               // characters before the first brace are skipped
        {"{a{b}{c}", 1, "a{b"},           // "{" inside a group is text
        {"{a{b}{c}", 2, "c"},
        {"{open to the end", 1, "open to the end"},
        {"{a} junk {b}", 2, "b"},
        {"{}{Change}", 1, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LangLineGroup(QString::fromLatin1(c.line), c.pos), QString::fromLatin1(c.expected))
            << c.line << " group " << c.pos;
}

TEST_F(LangFile, TranslatesBySelectedGroupAndFallsBackToSpanish)
{
    write(kHeader + "{Cambiar}{Change}{Mudar}\r\n{Aceptar}\r\n{Cambiar}{Other}\r\n");
    ASSERT_TRUE(lang.Init(path));
    EXPECT_TRUE(lang.TranslationOn());
    EXPECT_EQ(lang.LangLineCount(), 4);
    const QByteArray before = readBytes(path);

    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate("Cambiar"), "Change");   // the upper of two equal lines wins
    EXPECT_EQ(lang.Translate("Aceptar"), "Aceptar");  // no group 2 on its line
    lang.LangSel = 3;
    EXPECT_EQ(lang.Translate("Cambiar"), "Mudar");
    lang.LangSel = 7;                                  // a group no line has
    EXPECT_EQ(lang.Translate("Cambiar"), "Cambiar");
    EXPECT_EQ(lang.GetLangName(3), QString::fromUtf8("Português"));

    // Spanish: nothing is looked up, nothing is collected.
    lang.LangSel = Lang::Spanish;
    EXPECT_EQ(lang.Translate("Cambiar"), "Cambiar");
    EXPECT_EQ(lang.Translate("Texto nuevo"), "Texto nuevo");
    EXPECT_EQ(lang.Translate(""), "");
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(lang.LangLineCount(), 4);
}

TEST_F(LangFile, MissingTextIsAppendedOnceAndFileRewritten)
{
    write(kHeader + "{Cambiar}{}{Mudar}\r\n");
    ASSERT_TRUE(lang.Init(path));

    for (int16_t sel : {int16_t(0), int16_t(3)}) {
        SCOPED_TRACE(sel);
        lang.LangSel = sel;
        const QString text = sel == 0 ? QStringLiteral("Sin conexión") : QStringLiteral("Guardar");
        EXPECT_EQ(lang.Translate(text), text);
        const QByteArray after = readBytes(path);
        ASSERT_TRUE(after.endsWith("{" + (sel == 0 ? QByteArray("Sin conexi\xf3n") : QByteArray("Guardar")) +
                                   "}\r\n"))
            << after.toStdString();
        EXPECT_TRUE(after.startsWith(kHeader + "{Cambiar}{}{Mudar}\r\n"));

        // The added line is found from now on: no second line, no rewrite.
        QFile::remove(path);
        EXPECT_EQ(lang.Translate(text), text);
        EXPECT_FALSE(QFile::exists(path));
        writeBytes(path, after);
    }
    EXPECT_EQ(lang.LangLineCount(), 4);
    EXPECT_EQ(lang.Translate(""), "");
    EXPECT_EQ(lang.LangLineCount(), 4);
}

TEST_F(LangFile, TextsThatCannotFormOneGroupAreNotCollected)
{
    write(kHeader);
    ASSERT_TRUE(lang.Init(path));
    lang.LangSel = 3;
    for (const char* text : {"a}b", "line one\r\nline two", "a\nb"}) {
        EXPECT_EQ(lang.Translate(QString::fromLatin1(text)), QString::fromLatin1(text));
        EXPECT_EQ(readBytes(path), kHeader);
    }
}

TEST_F(LangFile, MissingFileLeavesTranslationOff)
{
    path = dir.filePath(QStringLiteral("Lang.txt"));
    EXPECT_FALSE(lang.Init(path));
    EXPECT_FALSE(lang.TranslationOn());
    lang.LangSel = 3;
    EXPECT_EQ(lang.Translate("Guardar"), "Guardar");
    EXPECT_FALSE(QFile::exists(path));
    // Spanish, the language the texts are written in, is still offered.
    const QList<LanguageChoice> offered = lang.Languages();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].number, Lang::Spanish);
    EXPECT_EQ(offered[0].name, QStringLiteral("Español"));
}

TEST_F(LangFile, OversizedFileIsRefusedAndLeftAlone)
{
    QByteArray bytes = kHeader;
    for (int i = 1; i <= Lang::MaxLines; ++i)   // 1002 lines in all
        bytes += "{Texto " + QByteArray::number(i) + "}{Text}\r\n";
    write(bytes);
    EXPECT_FALSE(lang.Init(path));
    EXPECT_EQ(lang.LangLineCount(), 0);
    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate("Texto 5"), "Texto 5");
    EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(LangFile, FullTableReturnsTextAndWritesNothing)
{
    QByteArray bytes = kHeader;
    for (int i = 1; i < Lang::MaxLines; ++i)   // exactly 1001 lines
        bytes += "{Texto " + QByteArray::number(i) + "}{Text " + QByteArray::number(i) + "}\r\n";
    write(bytes);
    ASSERT_TRUE(lang.Init(path));
    EXPECT_EQ(lang.LangLineCount(), Lang::MaxLines);
    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate("Texto 1000"), "Text 1000");
    EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
    EXPECT_FALSE(lang.AddNewEntry("Nuevo"));
    EXPECT_EQ(lang.LangLineCount(), Lang::MaxLines);
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(LangFile, DamagedBytesSurviveARewrite)
{
    // Binary junk: a NUL, bytes Windows-1252 leaves undefined, a stray brace,
    // a line of high bytes and an unterminated last line.
    static const char raw[] = "{x\0y}{\x81\x8d\x8f\x90\x9d}\r\n}}{{\r\n\x80\x99\xff\xfe\r\n{tail";
    const QByteArray junk(raw, sizeof(raw) - 1);
    write(junk);
    ASSERT_TRUE(lang.Init(path));
    EXPECT_EQ(lang.LangLineCount(), 4);
    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate(QString::fromLatin1("x\0y", 3)), QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) +
                                                                  QChar(0x90) + QChar(0x9D));
    EXPECT_EQ(lang.Translate("Nuevo"), "Nuevo");
    EXPECT_EQ(readBytes(path), junk + "\r\n{Nuevo}\r\n");
}

TEST_F(LangFile, LineEndsAndEncoding)
{
    // CR LF, a lone CR and a lone LF each end a line.
    write("{Espa\xf1ol}{Ingl\xe9s}\r{Canci\xf3n}{Song}\n{Men\xfa}{Menu}\r\n{\x80}{Euro}");
    ASSERT_TRUE(lang.Init(path));
    EXPECT_EQ(lang.LangLineCount(), 4);
    lang.LangSel = 2;
    EXPECT_EQ(lang.Translate(QString::fromUtf8("Canción")), "Song");
    EXPECT_EQ(lang.Translate(QString::fromUtf8("Menú")), "Menu");
    EXPECT_EQ(lang.Translate(QString::fromUtf8("€")), "Euro");
    EXPECT_EQ(lang.GetLangName(2), QString::fromUtf8("Inglés"));
}

TEST_F(LangFile, UnwritableFileStillTranslates)
{
    QTemporaryDir gone;
    path = gone.filePath(QStringLiteral("Lang.txt"));
    writeBytes(path, kHeader + "{Cambiar}{}{Mudar}\r\n");
    ASSERT_TRUE(lang.Init(path));
    ASSERT_TRUE(gone.remove());   // the folder is gone: the rewrite fails
    lang.LangSel = 3;
    EXPECT_EQ(lang.Translate("Guardar"), "Guardar");
    EXPECT_EQ(lang.Translate("Cambiar"), "Mudar");
    EXPECT_FALSE(lang.SaveLang());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LangFile, LanguagesCarryTheirGroupNumber)
{
    write("{Espa\xf1ol}{}{Portugu\xeas}{}{}{Extra}\r\n");
    ASSERT_TRUE(lang.Init(path));
    const QList<LanguageChoice> choices = lang.Languages();
    ASSERT_EQ(choices.size(), 2);   // group 6 is never offered
    EXPECT_EQ(choices[0].number, 1);
    EXPECT_EQ(choices[0].name, QString::fromUtf8("Español"));
    EXPECT_EQ(choices[1].number, 3);
    EXPECT_EQ(choices[1].name, QString::fromUtf8("Português"));
}

TEST(LangShipped, HeaderOffersSpanishAndPortuguese)
{
    Lang lang;
    ASSERT_TRUE(lang.Init(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt")));
    const QList<LanguageChoice> choices = lang.Languages();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].number, 1);
    EXPECT_EQ(choices[0].name, QString::fromUtf8("Español"));
    // Portuguese is language 3, the one its help pages are opened for.
    EXPECT_EQ(choices[1].number, 3);
    EXPECT_EQ(choices[1].name, QString::fromUtf8("Português"));
}

// Every text of the shipped file reads right in Portuguese: each line carries
// a translation, each Spanish text appears once (a second line would never be
// found), and the blanks at either end and the number places survive, since
// many messages are joined from pieces and numbers.
TEST(LangShipped, EveryTextHasAPortugueseFormThatJoinsLikeTheSpanish)
{
    Lang lang;
    ASSERT_TRUE(lang.Init(QStringLiteral(BRAVIK_SOURCE_DIR "/resources/Lang.txt")));
    const auto edges = [](const QString& s) {
        return std::pair{s.startsWith(u' '), s.endsWith(u' ')};
    };
    const QRegularExpression place(QStringLiteral("%\\d"));
    const auto places = [&](const QString& s) {
        QStringList found;
        for (auto it = place.globalMatch(s); it.hasNext();)
            found << it.next().captured();
        return found;
    };
    QSet<QString> seen;
    for (int i = 1; i < lang.LangLineCount(); ++i) {
        const QString spanish = lang.GetString(Lang::Spanish, i);
        const QString portuguese = lang.GetString(3, i);
        SCOPED_TRACE(lang.LangLines()[i].toStdString());
        ASSERT_FALSE(spanish.isEmpty());
        EXPECT_FALSE(portuguese.isEmpty());
        EXPECT_FALSE(seen.contains(spanish));
        seen.insert(spanish);
        EXPECT_EQ(edges(portuguese), edges(spanish));
        EXPECT_EQ(places(portuguese), places(spanish));
    }
}

// Qt's own texts follow the program's: Spanish whenever the program speaks
// Spanish, otherwise the language the selected group is named after, and
// Portuguese for group 3 even when its name is written without accents.
TEST_F(LangFile, QtLanguageFollowsTheSelectedGroup)
{
    const struct {
        const char* header;
        int16_t selected;
        QLocale::Language expected;
    } cases[] = {
        {"{Espa\xf1ol}{}{Portugu\xeas}", 1, QLocale::Spanish},
        {"{Espa\xf1ol}{}{Portugu\xeas}", 0, QLocale::Spanish},
        {"{Espa\xf1ol}{}{Portugu\xeas}", 3, QLocale::Portuguese},
        {"{Espanol}{}{Portugues}", 3, QLocale::Portuguese},
        {"{Espa\xf1ol}{English}{Portugu\xeas}", 2, QLocale::English},
        {"{Espa\xf1ol}{}{}{Fran\xe7" "ais}", 4, QLocale::French},
        {"{Espa\xf1ol}{}{}{Zzz}", 4, QLocale::AnyLanguage},
        {"{Espa\xf1ol}{}{Portugu\xeas}", 2, QLocale::AnyLanguage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + std::to_string(c.selected));
        write(QByteArray(c.header) + "\r\n");
        ASSERT_TRUE(lang.Init(path));
        lang.LangSel = c.selected;
        EXPECT_EQ(QtLanguageOf(lang), c.expected);
    }
    // Translation off (no file): the texts are Spanish, and so are Qt's.
    Lang off;
    off.LangSel = 3;
    EXPECT_EQ(QtLanguageOf(off), QLocale::Spanish);
}
