#include "shell/config_page.h"
#include "support/program_fixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// Every help button of every window opens a page that ships beside the
// program, in Spanish and in Portuguese. (The test program has no html
// folder beside it, so each press names the page it looked for.)

TEST(HelpPages, EveryHelpButtonHasItsPageInSpanishAndPortuguese)
{
    Program program;
    ScriptedPrompts& prompts = program.prompts;
    Lang& lang = program.lang;
    const QString shipped = QStringLiteral(BRAVIK_SOURCE_DIR "/resources/html/");
    const QString notFound = QStringLiteral("No se encuentra la pagina de ayuda ");
    int buttons = 0;
    for (ConfigPage* page : program.shell.configPages())
        for (QPushButton* help : page->findChildren<QPushButton*>())
            if (help->text() == QStringLiteral("?")) {
                ++buttons;
                for (const int16_t language : {int16_t(1), int16_t(3)}) {
                    lang.LangSel = language;
                    prompts.messages.clear();
                    help->click();
                    ASSERT_EQ(prompts.messages.size(), 1) << page->objectName().toStdString();
                    const QString text = prompts.messages[0].text;
                    ASSERT_TRUE(text.startsWith(notFound)) << text.toStdString();
                    const QString name = QFileInfo(text.mid(notFound.size())).fileName();
                    EXPECT_TRUE(name.endsWith(language == 1 ? QStringLiteral("_ES.htm") : QStringLiteral("_PT.htm")));
                    EXPECT_GT(QFileInfo(shipped + name).size(), 0) << name.toStdString();
                }
            }
    EXPECT_GT(buttons, 0);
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

// The standard help key opens the help of the page shown.
TEST(HelpPages, HelpKeyOpensTheHelpOfThePageShown)
{
    Program program;
    MainWindow& window = program.shell.window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(program.shell.pages().apply(NavDispatch(QStringLiteral("CTimer4_7"), program.model)));
    program.prompts.messages.clear();
    QTest::keySequence(&window, QKeySequence::HelpContents);
    ASSERT_EQ(program.prompts.messages.size(), 1);
    EXPECT_TRUE(program.prompts.messages[0].text.endsWith(QStringLiteral("CT_ES.htm")))
        << program.prompts.messages[0].text.toStdString();
}
