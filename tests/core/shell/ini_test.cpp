/*
 * Exercises the INI code from both ends: IniClass builds, parses, edits and saves a document,
 * while IniFile, ReadIniKey and KeyReader look values up in INI text. Tests that need the disk use
 * a temporary directory and often compare raw bytes, so line ends and the Windows-1252 encoding
 * are checked too. The two sides follow different rules: in IniClass the last of repeated keys
 * wins and key names are exact, in IniFile the first wins and letter case is ignored. A change to
 * either side must keep that difference.
 */
#include "shell/ansi_text.h"
#include "shell/file_keys.h"
#include "shell/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns a marker text when the file cannot be opened, so that a missing file does not compare
// equal to the empty file that one test expects.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// A failed ASSERT returns from this helper only: the caller runs on, although its test is marked
// as failed. ASSERT macros also need the void return type.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Gives each test a temporary directory of its own, which QTemporaryDir removes with its contents
// when the fixture is destroyed.
class IniTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test builds paths in a
    // directory that was not created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(IniTest, DocumentTextAndFileBytes)
{
    IniClass ini;
    ini.NewINI();
    ini.WriteKey(QStringLiteral("General"), QStringLiteral("VERSION"), QStringLiteral("BRAVIK_RX6"));
    ini.WriteKey(QStringLiteral("ANALOG 0"), QStringLiteral("NOMBRE"), QStringLiteral("Tank"));
    // CR LF stands between lines and not after the last one, in the text as well as in the saved
    // bytes.
    EXPECT_EQ(ini.OutputINI(), QStringLiteral("[General]\r\nVERSION=BRAVIK_RX6\r\n[ANALOG 0]\r\nNOMBRE=Tank"));

    QString error;
    ASSERT_TRUE(ini.SaveINI(path("a.bvk"), &error)) << error.toStdString();
    EXPECT_EQ(readBytes(path("a.bvk")), QByteArray("[General]\r\nVERSION=BRAVIK_RX6\r\n[ANALOG 0]\r\nNOMBRE=Tank"));
}

TEST_F(IniTest, SectionsMergeRegardlessOfCaseAndKeysKeepTheirPlace)
{
    IniClass ini;
    ini.NewINI();
    ini.WriteKey(QStringLiteral("General"), QStringLiteral("VERSION"), QStringLiteral("x"));
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("A"), QStringLiteral("1"));
    // GENERAL joins the existing General section, so NOMBRE lands right after VERSION although
    // CAUDAL 0 was written in between.
    ini.WriteKey(QStringLiteral("GENERAL"), QStringLiteral("NOMBRE"), QStringLiteral("y"));
    // A null QString still creates the key, which is written as B= with nothing after the sign.
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("B"), QString());
    ini.WriteKey(QStringLiteral("caudal 0"), QStringLiteral("A"), QStringLiteral("2"));   // replaced in place
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("a"), QStringLiteral("3"));   // keys are exact
    ini.WriteKey(QStringLiteral("EMPTY"), QStringLiteral("K"), QStringLiteral(" 5"));
    EXPECT_EQ(ini.OutputINI(), QStringLiteral("[General]\r\nVERSION=x\r\nNOMBRE=y\r\n"
                                              "[CAUDAL 0]\r\nA=2\r\nB=\r\na=3\r\n"
                                              "[EMPTY]\r\nK= 5"));
    EXPECT_EQ(ini.sectionNames(), QStringList({"General", "CAUDAL 0", "EMPTY"}));
    EXPECT_EQ(ini.GetSection(QStringLiteral("caudal 0")), QStringList({"A", "B", "a"}));
    EXPECT_EQ(ini.ReadKey(QStringLiteral("GENERAL"), QStringLiteral("NOMBRE")), QStringLiteral("y"));
    // The section matches in any case but the key must match exactly, so nombre does not find
    // NOMBRE.
    EXPECT_EQ(ini.ReadKey(QStringLiteral("GENERAL"), QStringLiteral("nombre")), QString());
    EXPECT_EQ(ini.ReadKey(QStringLiteral("missing"), QStringLiteral("A")), QString());
}

TEST_F(IniTest, CompareModeOfDocuments)
{
    IniClass fresh;   // before NewINI section names compare exactly
    fresh.WriteKey(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    fresh.WriteKey(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(fresh.OutputINI(), QStringLiteral("[A]\r\nk=1\r\n[a]\r\nk=2"));

    IniClass exact;
    exact.setCaseSensitive(true);
    // NewINI fixes the compare mode for the document it starts. Exact comparison therefore holds
    // until the next NewINI, and a becomes a section beside A.
    exact.NewINI();
    exact.WriteKey(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    exact.setCaseSensitive(false);   // takes effect only with the next document
    exact.WriteKey(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(exact.sectionNames(), QStringList({"A", "a"}));
    exact.NewINI();
    EXPECT_EQ(exact.OutputINI(), QString());
    exact.WriteKey(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("1"));
    // With the new document a merges into A: k=2 replaces k=1, and the first spelling of the
    // section stays.
    exact.WriteKey(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("2"));
    EXPECT_EQ(exact.OutputINI(), QStringLiteral("[A]\r\nk=2"));
}

TEST_F(IniTest, EmptyDocumentReplacesOldFileWithEmptyOne)
{
    writeBytes(path("old.bvk"), QByteArray("[General]\r\nVERSION=OLD\r\n[X]\r\nY=long tail"));
    IniClass ini;
    ini.NewINI();
    ASSERT_TRUE(ini.SaveINI(path("old.bvk")));
    // Saving a document without sections empties the file; it does not delete it.
    EXPECT_TRUE(QFile::exists(path("old.bvk")));
    EXPECT_EQ(readBytes(path("old.bvk")), QByteArray());

    // A shorter document leaves no tail of a longer file.
    writeBytes(path("b.bvk"), QByteArray(5000, 'z'));
    // The empty document from above is still in use, so this adds its first section and the output
    // holds nothing else.
    ini.WriteKey(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    ASSERT_TRUE(ini.SaveINI(path("b.bvk")));
    EXPECT_EQ(readBytes(path("b.bvk")), QByteArray("[S]\r\nK=v"));
}

TEST_F(IniTest, FailedSaveReportsWhy)
{
    IniClass ini;
    ini.NewINI();
    ini.WriteKey(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QString error;
    // The parent folders do not exist and SaveINI does not create them, so the save fails.
    EXPECT_FALSE(ini.SaveINI(dir.filePath(QStringLiteral("no/such/folder/x.bvk")), &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder where the file should be cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.bvk")));
    // Cleared so that the message of the first failure cannot satisfy the check after the second
    // one.
    error.clear();
    EXPECT_FALSE(ini.SaveINI(path("taken.bvk"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path("taken.bvk")).isDir());
}

TEST_F(IniTest, ReadIniKeyFindsKeysRegardlessOfCase)
{
    IniClass ini;
    ini.NewINI();
    // The value has 303 characters and ends in END, so a cut at any shorter length would show in
    // the comparison.
    const QString longValue = QString(300, QLatin1Char('x')) + QStringLiteral("END");
    ini.WriteKey(QStringLiteral("General"), QStringLiteral("VERSION"), QStringLiteral("BRAVIK_RX5"));
    ini.WriteKey(QStringLiteral("General"), QStringLiteral("NOMBRE"), longValue);
    // The blank inside the parentheses belongs to the key: the table below looks up HABIL(0)
    // without it and must find nothing.
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("HABIL( 0)"), QStringLiteral("True"));
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("FACTOR"), QStringLiteral(" .5"));
    // Only the first equals sign of a line separates key from value, so the one inside a=b must
    // come back as text, along with the outer blanks.
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("TEXTO( 0)"), QStringLiteral(" a=b  "));
    ini.WriteKey(QStringLiteral("CAUDAL 0"), QStringLiteral("EMPTY"), QString());
    ASSERT_TRUE(ini.SaveINI(path("r.bvk")));
    const QString file = path("r.bvk");

    const struct {
        const char* section;
        const char* key;
        QString value;
    } cases[] = {
        {"General", "VERSION", QStringLiteral("BRAVIK_RX5")},
        {"GENERAL", "version", QStringLiteral("BRAVIK_RX5")},
        {"General", "NOMBRE", longValue},                 // read whole, no length cut
        {"caudal 0", "habil( 0)", QStringLiteral("True")},
        {"CAUDAL 0", "FACTOR", QStringLiteral(" .5")},    // value kept exactly, blank included
        {"CAUDAL 0", "TEXTO( 0)", QStringLiteral(" a=b  ")},
        {"CAUDAL 0", "EMPTY", QString()},
        {"CAUDAL 0", "MISSING", QString()},
        {"CAUDAL 1", "FACTOR", QString()},
        {"CAUDAL 0", "HABIL(0)", QString()},
    };
    const std::optional<IniFile> loaded = IniFile::load(file);
    // An ASSERT, because the loop dereferences the optional.
    ASSERT_TRUE(loaded.has_value());
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.section), k = QString::fromLatin1(c.key);
        // Both forms of ReadIniKey, one given a path and one given a loaded file, must answer
        // alike for each case.
        EXPECT_EQ(ReadIniKey(s, k, file), c.value) << c.section << '/' << c.key;
        EXPECT_EQ(ReadIniKey(s, k, *loaded), c.value) << c.section << '/' << c.key;
    }
    // EMPTY and MISSING both read as empty text, and Qt treats null and empty strings as equal;
    // contains is what tells the two apart.
    EXPECT_TRUE(loaded->contains(QStringLiteral("caudal 0"), QStringLiteral("empty")));
    EXPECT_FALSE(loaded->contains(QStringLiteral("CAUDAL 0"), QStringLiteral("MISSING")));
}

TEST_F(IniTest, MissingFileReadsAsEmpty)
{
    EXPECT_EQ(ReadIniKey(QStringLiteral("General"), QStringLiteral("VERSION"), path("none.bvk")), QString());
    EXPECT_EQ(ReadIniKey(QStringLiteral("General"), QStringLiteral("VERSION"), QString()), QString());
    QString error;
    // Where ReadIniKey just gives empty text, load makes the failure visible: it returns no object
    // and fills in the error.
    EXPECT_FALSE(IniFile::load(path("none.bvk"), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFileParse, TolerantLineHandling)
{
    // The text mixes LF with CR LF and holds lines that must be passed over: a key before the
    // first section, a blank line, a line without an equals sign and one without a key. Section A
    // is opened twice, the second time as [a].
    const IniFile ini = IniFile::fromText(
        QStringLiteral("orphan=1\n"
                       "[A]\r\n"
                       "x=1\n"
                       "x=2\r\n"
                       "\r\n"
                       "no equals here\r\n"
                       "  spaced key  =  v \r\n"
                       "eq=a=b\r\n"
                       "=nokey\r\n"
                       "[ B ]\r\n"
                       "y=3\r\n"
                       "[a]\r\n"
                       "z=4\r\n"
                       "x=5"));
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));   // first wins
    // Blanks around the key are trimmed, those of the value are not: everything after the equals
    // sign is kept, here two blanks, v and one blank.
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("SPACED KEY")), QStringLiteral("  v "));
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("eq")), QStringLiteral("a=b"));
    // z comes from the second block, [a], which continues A. The x=5 in that block changes
    // nothing, since x=1 was there first.
    EXPECT_EQ(ini.value(QStringLiteral("a"), QStringLiteral("z")), QStringLiteral("4"));
    // Blanks inside the brackets are trimmed too, so [ B ] is found as B.
    EXPECT_EQ(ini.value(QStringLiteral("B"), QStringLiteral("y")), QStringLiteral("3"));
    EXPECT_FALSE(ini.contains(QStringLiteral("A"), QStringLiteral("orphan")));
    EXPECT_FALSE(ini.contains(QStringLiteral("A"), QString()));
    EXPECT_FALSE(ini.contains(QStringLiteral("A"), QStringLiteral("no equals here")));
}

TEST(AnsiText, Windows1252BothWays)
{
    // Every byte decodes to one character and encodes back to itself.
    QByteArray all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString decoded = DecodeWindows1252(all);
    // An ASSERT, because the table check below indexes decoded by byte value.
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(EncodeWindows1252(decoded), all);

    // Most rows lie in 0x80 to 0x9F, where Windows-1252 departs from Latin-1. Byte 0x81 has no
    // character there and decodes to U+0081, which lets it encode back to itself.
    const struct {
        unsigned char byte;
        char16_t ch;
    } cases[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x91, 0x2018}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9F, 0x0178}, {0x81, 0x0081}, {0xA0, 0x00A0}, {0xD1, 0x00D1}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoded[c.byte].unicode(), c.ch) << int(c.byte);

    // The byte literals are split because a hex escape takes in all hex digits that follow:
    // without the break, the a after \xF1 would become part of the number.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("Caña €5 “ok”")), QByteArray("Ca\xF1" "a \x80" "5 \x93ok\x94"));
    EXPECT_EQ(EncodeWindows1252(QString::fromUtf8("\u0100\u4E2D\U0001F600x")), QByteArray("???x"));
    // Byte 0x85 is the ellipsis in Windows-1252, so U+0085 has no byte of its own, unlike U+0081.
    EXPECT_EQ(EncodeWindows1252(QString(QChar(0x0085))), QByteArray("?"));   // C1 control the page replaces
}

TEST_F(IniTest, AccentedTextRoundTripsThroughTheFile)
{
    IniClass ini;
    ini.NewINI();
    const QString name = QString::fromUtf8("Depósito Nº 3 – Peña €");
    ini.WriteKey(QString::fromUtf8("SECCIÓN"), QStringLiteral("NOMBRE"), name);
    ASSERT_TRUE(ini.SaveINI(path("acc.bvk")));
    // Each character takes one byte in the file: ó is F3, the en dash is 96 and the euro sign is
    // 80.
    EXPECT_EQ(readBytes(path("acc.bvk")), QByteArray("[SECCI\xD3N]\r\nNOMBRE=Dep\xF3sito N\xBA 3 \x96 Pe\xF1" "a \x80"));
    // Ignoring case has to cover accented letters as well: sección finds SECCIÓN.
    EXPECT_EQ(ReadIniKey(QString::fromUtf8("sección"), QStringLiteral("nombre"), path("acc.bvk")), name);
}

// Parsing, escaped values, existence tests and removals: each case parses
// its text into a new document, runs its operations (which report what they
// read) and compares that report and the document's file text.
TEST(IniDocumentOperations, ParseEscapeAndRemove)
{
    using Op = std::function<QString(IniClass&)>;
    // The lambdas in the table capture these by reference, so they must outlive the loop that runs
    // the cases.
    const QString S = QStringLiteral("S"), A = QStringLiteral("A"), B = QStringLiteral("B"), k = QStringLiteral("k");
    // For cases that only test parsing; they report nothing and are judged by the output alone.
    const auto none = [](IniClass&) { return QString(); };
    const struct {
        const char* what;
        QString text;
        bool commentMode;
        Op op;
        QString reported;
        // The document's text after op has run, with CR LF whatever line ends the input used.
        QString output;
    } cases[] = {
        {"last occurrence of a key wins and moves to the end", "[A]\nx=1\r\ny=3\nx=2\nz=4", false, none, {},
         "[A]\r\ny=3\r\nx=2\r\nz=4"},
        {"a key repeated at once keeps its place before later keys", "[A]\nx=1\nx=2\ny=3", false, none, {},
         "[A]\r\nx=2\r\ny=3"},
        {"sections merge regardless of case, first spelling kept", "[A]\nk=1\n[a]\nj=2", false, none, {},
         "[A]\r\nk=1\r\nj=2"},
        {"comment mode skips # lines", "#c=1\n[A]\n#k=2\nk=3", true, none, {}, "[A]\r\nk=3"},
        {"without comment mode # is an ordinary key", "#c=1\n[A]\n#k=2\nk=3", false, none, {},
         "[A]\r\n#k=2\r\nk=3"},
        {"nothing trimmed, empty section name, orphans and odd lines ignored, lone CR dropped",
         "x=0\n[]\n a = b=c \nno equals\n\n[B]\rq=1\n=v", false, none, {}, "[]\r\n a = b=c \r\n[B]q=1\r\n=v"},
        {"escaped value written", "", false,
         [&](IniClass& ini) {
             // Escaping keeps the value on one line: CR, LF and tab become a backslash and a
             // letter, while backslashes and quotes get a backslash in front.
             ini.WriteKeyEscaped(S, k, QStringLiteral("a\\b\r\nc\t\"q\""));
             return ini.ReadKeyEscaped(S, k);
         },
         "a\\b\r\nc\t\"q\"", "[S]\r\nk=a\\\\b\\r\\nc\\t\\\"q\\\""},
        {"escapes read back, unknown ones kept", "[S]\nk=a\\\\b\\tc\\q", false,
         [&](IniClass& ini) { return ini.KeyDataEscaped(S, k); }, "a\\b\tc\\q", "[S]\r\nk=a\\\\b\\tc\\q"},
        {"character codes; out of range or short codes kept; final backslash dropped",
         "[S]\nk=\\065\\128\\255x\\256\\6a\\07\\", false, [&](IniClass& ini) { return ini.ReadKeyEscaped(S, k); },
         QString::fromUtf8("A€ÿx\\256\\6a\\07"), "[S]\r\nk=\\065\\128\\255x\\256\\6a\\07\\"},
        {"missing section or key reads empty and removes nothing", "[A]\nk=1", false,
         [&](IniClass& ini) {
             // K is not k, because keys match exactly, so the key in the document must survive
             // this call.
             ini.RemoveKey(A, QStringLiteral("K"));
             ini.RemoveKey(B, k);
             ini.RemoveSection(B);
             ini.EmptySection(B);
             // Setting existence to false on something absent must not create it on the way.
             ini.setKeyExists(B, k, false);
             ini.setSectionExists(B, false);
             // The first two places take the empty reads and the other three a 0 for each failed
             // existence test, which gives ||0|0|0.
             return QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(ini.ReadKey(B, k), ini.ReadKeyEscaped(A, QStringLiteral("K")))
                 .arg(int(ini.KeyExists(A, QStringLiteral("K"))))
                 .arg(int(ini.KeyExists(B, k)))
                 .arg(int(ini.SectionExists(B)));
         },
         "||0|0|0", "[A]\r\nk=1"},
        {"removing the last key of a section keeps the section", "[A]\nk=1\n[B]\nj=2", false,
         [&](IniClass& ini) {
             ini.RemoveKey(QStringLiteral("a"), k);
             // The result 10 is two flags: the section is still there, the key is gone.
             return QStringLiteral("%1%2").arg(int(ini.SectionExists(A))).arg(int(ini.KeyExists(A, k)));
         },
         "10", "[A]\r\n[B]\r\nj=2"},
        {"a removed key written again goes to the end", "[A]\nk=1\nj=2", false,
         [&](IniClass& ini) {
             // Removal gives up the key's place, so the write that follows puts k behind j instead
             // of back in front.
             ini.setKeyExists(A, k, false);
             ini.setKeyData(A, k, QStringLiteral("3"));
             return ini.KeyData(A, QStringLiteral("j"));
         },
         "2", "[A]\r\nj=2\r\nk=3"},
        {"removing a section before the one being written", "[A]\nk=1\n[B]\nj=2\n[C]", false,
         [&](IniClass& ini) {
             // B is written before A is removed so that B moves forward after it was last used. A
             // position remembered from this write would be stale, and the next write to B must
             // still reach the right section.
             ini.WriteKey(B, QStringLiteral("j"), QStringLiteral("3"));
             ini.RemoveSection(QStringLiteral("a"));
             ini.WriteKey(B, QStringLiteral("j"), QStringLiteral("4"));
             ini.WriteKey(QStringLiteral("c"), k, QStringLiteral("5"));
             // A no longer exists, so this creates it again at the end, which gives the order
             // B,C,A.
             ini.WriteKey(A, k, QStringLiteral("6"));
             return ini.sectionNames().join(QLatin1Char(','));
         },
         "B,C,A", "[B]\r\nj=4\r\n[C]\r\nk=5\r\n[A]\r\nk=6"},
        {"existence set true adds what is missing, empty", "[A]\nk=1", false,
         [&](IniClass& ini) {
             ini.setKeyExists(A, k, true);
             // Creates section B along with the key, whose empty value is written as k=.
             ini.setKeyExists(B, k, true);
             ini.setSectionExists(QStringLiteral("C"), true);
             // Matches the C added just before, so no second section appears.
             ini.setSectionExists(QStringLiteral("c"), true);
             // Drops the keys but keeps the section, so SectionExists still reports 1.
             ini.EmptySection(A);
             return QString::number(int(ini.SectionExists(A)));
         },
         "1", "[A]\r\n[B]\r\nk=\r\n[C]"},
        {"inserted text adds to the document", "[A]\nk=1\nj=2", false,
         [&](IniClass& ini) {
             // The repeated k follows the parsing rule that the last one wins and moves to the
             // end, so k=3 comes after j=2, and [a] merges into A.
             ini.InsertData(QStringLiteral("[a]\nk=3\n[B]\nx=4"), false);
             return QString();
         },
         {}, "[A]\r\nj=2\r\nk=3\r\n[B]\r\nx=4"},
        {"input text replaces the document", "[A]\nk=1", false,
         [&](IniClass& ini) {
             ini.InputINI(QStringLiteral("[B]\nx=4"), false);
             return QString();
         },
         {}, "[B]\r\nx=4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IniClass ini;
        ini.InputINI(c.text, c.commentMode);
        // Must come before the output check, because op may edit the document.
        EXPECT_EQ(c.op(ini), c.reported);
        EXPECT_EQ(ini.OutputINI(), c.output);
    }

    // Escaping and unescaping give back any text.
    const QString any = QString::fromUtf8("\\065 \"x\"\t\r\n\\\\ñ\\");
    // The text starts with a real backslash before 065. Escaping doubles it, so it comes back as
    // typed and is not read as the code for A; the final backslash survives for the same reason.
    EXPECT_EQ(UnescapeIniText(EscapeIniText(any)), any);
}

// The compare mode of parsed documents follows CaseSensitive as it is when
// the document is started or text goes into an empty one.
TEST(IniDocumentOperations, ParsedDocumentsFollowTheCompareMode)
{
    IniClass ini;
    ini.setCaseSensitive(true);
    ini.InsertData(QStringLiteral("[A]\nk=1\n[a]\nk=2"), false);
    EXPECT_EQ(ini.sectionNames(), QStringList({"A", "a"}));
    ini.setCaseSensitive(false);
    ini.InsertData(QStringLiteral("[A]\nk=3"), false);   // the document holds sections: unchanged
    EXPECT_EQ(ini.sectionNames(), QStringList({"A", "a"}));
    // InputINI starts a new document, so the setting changed earlier now applies and the two
    // sections merge into one.
    ini.InputINI(QStringLiteral("[A]\nk=1\n[a]\nk=2"), false);
    EXPECT_EQ(ini.OutputINI(), QStringLiteral("[A]\r\nk=2"));
}

TEST_F(IniTest, OpenAndInsertFiles)
{
    // Written as raw Windows-1252 bytes, without SaveINI, so that decoding is tested apart from
    // encoding.
    writeBytes(path("a.ini"), QByteArray("[Secci\xF3n]\r\nNombre=Pe\xF1" "a \x80\r\n"));
    writeBytes(path("b.ini"), QByteArray("[B]\nx=1"));
    IniClass ini;
    ASSERT_TRUE(ini.OpenINI(path("a.ini"), false));
    EXPECT_EQ(ini.CurrentFileName(), path("a.ini"));
    EXPECT_EQ(ini.ReadKey(QString::fromUtf8("SECCIóN"), QStringLiteral("Nombre")), QString::fromUtf8("Peña €"));

    EXPECT_TRUE(ini.InsertINI(path("b.ini"), false));
    // A failed insert keeps the document, unlike a failed OpenINI, which empties it.
    EXPECT_FALSE(ini.InsertINI(path("none.ini"), false));
    EXPECT_EQ(ini.sectionNames(), QStringList({QString::fromUtf8("Sección"), "B"}));

    // A file that cannot be read leaves an empty document and the name of
    // the last file read.
    EXPECT_FALSE(ini.OpenINI(path("none.ini"), false));
    EXPECT_EQ(ini.OutputINI(), QString());
    EXPECT_EQ(ini.CurrentFileName(), path("a.ini"));
}

// A record's reader looks its keys up through one section handle, mostly in
// file order; in any order it must find what single look-ups find.
TEST(IniFileParse, RecordReaderFindsWhatSingleLookUpsFind)
{
    // Section A comes in two blocks with B between them, and the second block repeats y and, as X,
    // also x. A reader must carry on past B without picking up w, and the first values must win.
    const IniFile ini = IniFile::fromText(QStringLiteral("[A]\r\nx=1\r\ny=2\r\n"
                                                         "[B]\r\nx=3\r\nw=5\r\n"
                                                         "[a]\r\ny=9\r\nz=4\r\nX=7\r\n"
                                                         "[Ñ]\r\nclave=6"));
    // The rows try file order with a late return to x, backward jumps, and repeated keys in other
    // letter cases.
    const char* const orders[][6] = {
        {"x", "y", "z", "w", "missing", "x"},
        {"z", "y", "x", "z", "X", "w"},
        {"w", "Z", "x", "x", "Y", "y"},
    };
    // C is not in the file, so each of its look-ups must fail in both ways of reading.
    for (const char* section : {"A", "b", "ñ", "C"}) {
        for (const auto& order : orders) {
            // One reader serves a whole row, so any position it keeps carries over from key to
            // key; the next row starts with a new one.
            KeyReader reader(ini, QString::fromUtf8(section));
            for (const char* key : order) {
                const QString k = QString::fromLatin1(key);
                // The marker shows that text leaves its output alone when the key is missing; an
                // empty start value could not show that.
                QString read = QStringLiteral("unset");
                const bool found = reader.text(k, read);
                const std::optional<QStringView> single = ini.find(QString::fromUtf8(section), k);
                EXPECT_EQ(found, single.has_value()) << section << '/' << key;
                EXPECT_EQ(read, single ? single->toString() : QStringLiteral("unset")) << section << '/' << key;
            }
        }
    }
    // The loop only proves that two ways of reading agree, and both could be wrong alike, so fixed
    // values follow: y is 2 from the first block, not 9 from the second.
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("3"));
    EXPECT_EQ(ini.value(QString::fromUtf8("ñ"), QStringLiteral("CLAVE")), QStringLiteral("6"));
}
