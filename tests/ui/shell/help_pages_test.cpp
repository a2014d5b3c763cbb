#include "shell/config_page.h"
#include "support/scripted_prompts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

// Every help topic the program opens has its page in both languages that
// have help, among the pages shipped beside the program.
TEST(HelpPages, EveryTopicTheProgramOpensIsShippedInSpanishAndPortuguese)
{
    const QString source = QStringLiteral(BRAVIK_SOURCE_DIR);
    const QRegularExpression call(QStringLiteral(R"(ShowHelpPage\(\s*QStringLiteral\(\s*"([^"]+)\"\s*\))"));
    QSet<QString> topics;
    QDirIterator files(source + QStringLiteral("/ui"), {QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : call.globalMatch(text))
            topics.insert(m.captured(1));
    }
    ASSERT_TRUE(topics.contains(QStringLiteral("General")));
    for (const QString& topic : topics)
        for (const char* suffix : {"_ES.htm", "_PT.htm"}) {
            const QString page = source + QStringLiteral("/resources/html/") + topic + QLatin1String(suffix);
            EXPECT_TRUE(QFileInfo(page).isFile() && QFileInfo(page).size() > 0) << page.toStdString();
        }
}

// A help page that is not there is said so, with its path, in a message.
TEST(HelpPages, MissingPageIsNamedInAMessage)
{
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };
    for (const int16_t language : {int16_t(1), int16_t(3)}) {
        ScriptedPrompts prompts;
        ShowHelpPage(QStringLiteral("NoSuchTopic"), language, prompts, bracket, QStringLiteral("Bravik RX5"));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Bravik RX5"));
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("[No se encuentra la pagina de ayuda ]")));
        EXPECT_TRUE(prompts.messages[0].text.endsWith(language == 1 ? QStringLiteral("NoSuchTopic_ES.htm")
                                                                     : QStringLiteral("NoSuchTopic_PT.htm")));
    }
}
