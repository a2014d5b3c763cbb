// Files a user (or a faulty device) could hand the program: a value with a
// line break, a huge configuration file, a language file of line ends.

#include "shell/config_file.h"
#include "shell/ini.h"
#include "shell/lang.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// A text with a line break would end its line in the file and its tail would
// read back as sections and keys of its own: the save is refused, naming the
// field, and the old file stays as it was.
TEST(HostileFiles, SaveRefusesALineBreakInsideAValueAndNamesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pozo.bvk"));
    ASSERT_TRUE(WriteFile(path, "old"));

    const ModelState model = ModelNamed("Sorvo VE");
    for (const QString& name : {QStringLiteral("Pozo 3\n[CAUDAL 0]\nNOMBRE=inyectado"), QStringLiteral("a\rb")}) {
        auto store = std::make_unique<ConfigStore>();
        store->FlowInputs[1].Name = name;
        RecordingPrompts prompts;
        EXPECT_FALSE(SaveConfigFile(path, *store, model, prompts));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("[CAUDAL 1] NOMBRE")))
            << qPrintable(prompts.messages[0].text);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old");
    }

    IniClass ini;
    ini.WriteKey(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("x\ny"));
    QString error;
    EXPECT_FALSE(ini.SaveINI(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("[S] K")));
}

// A file far beyond the largest configuration is refused before it is read
// whole; the store is untouched and the user is told why.
TEST(HostileFiles, HugeConfigurationFileIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.bvk"));
    QByteArray bytes = "[General]\r\nVERSION=x\r\n";
    bytes += QByteArray(IniFile::MaxFileBytes, '\n');
    ASSERT_TRUE(WriteFile(path, bytes));

    QString error;
    EXPECT_FALSE(IniFile::load(path, &error));
    EXPECT_FALSE(error.isEmpty());

    ModelState model = ModelNamed("Sorvo VE");
    auto store = GarbageStore();
    const ConfigStore before = *store;
    RecordingPrompts prompts;
    EXPECT_FALSE(OpenConfigFile(path, false, *store, model, prompts).read);
    EXPECT_EQ(StoreDifferences(before, *store), "");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("demasiado grande")));
}

// The line limit of the language file is checked while the file is split,
// and a file beyond the byte limit is not read whole.
TEST(HostileFiles, LanguageFileBeyondItsLimitsIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lang.txt"));
    Lang lang;

    ASSERT_TRUE(WriteFile(path, QByteArray(Lang::MaxLines + 5, '\n')));
    EXPECT_FALSE(lang.Init(path));

    ASSERT_TRUE(WriteFile(path, "{Espa\xf1ol}{}{Portugu\xeas}\r\n" + QByteArray(Lang::MaxBytes, 'x')));
    EXPECT_FALSE(lang.Init(path));

    ASSERT_TRUE(WriteFile(path, "{Espa\xf1ol}{}{Portugu\xeas}\r\n{Abrir}{}{Abrir}"));
    EXPECT_TRUE(lang.Init(path));
}

// A lone CR ends a line like LF and CR LF: no value read back holds a line
// break, so what was read can always be saved again.
TEST(HostileFiles, LoneCarriageReturnEndsALine)
{
    const IniFile file = IniFile::fromText(u"[S]\r\nA=one\rB=two\nC=three\r\n\r\nD=four");
    EXPECT_EQ(file.value(u"S", u"A"), "one");
    EXPECT_EQ(file.value(u"S", u"B"), "two");
    EXPECT_EQ(file.value(u"S", u"C"), "three");
    EXPECT_EQ(file.value(u"S", u"D"), "four");
}
