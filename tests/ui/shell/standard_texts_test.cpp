/*
 * The texts of Qt's standard buttons are read four times: before the shell exists, after it starts
 * in Portuguese, after Spanish is chosen in the language dialog, and after the shell is destroyed.
 * ShownStandardTexts takes each reading from newly built boxes. The shell lives in an inner block,
 * so that its destruction comes before the last reading.
 */
#include "shell/application_shell.h"
#include "shell/language_dialog.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Prompts answered at once with "no" or nothing, so that start-up cannot wait on a box.
struct NoPrompts : UserPrompts {
    void message(const QString&, const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};

// The texts of Qt's standard buttons as a message box and a button box
// show them now.
struct StandardTexts {
    QString yes, no, cancel;
};

// Builds both boxes anew on each call and never shows them, so nothing blocks and no text from an
// earlier language is reused.
StandardTexts ShownStandardTexts()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                    QMessageBox::Yes | QMessageBox::No);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            buttons.button(QDialogButtonBox::Cancel)->text()};
}

struct StandardTextsTest : ::testing::Test {
    QTemporaryDir dir;
    MemorySettingsStore settings;
    NoPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("Lang.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Group 1 is Spanish, group 2 is empty and group 3 is Portuguese, so the stored "Idioma"
        // of " 3" selects Portuguese.
        file.write("{Espa\xf1ol}{}{Portugu\xeas}\r\n");
    }
};

}  // namespace

// The standard buttons speak the language read at start-up, change with the
// language chosen later, and go back to Qt's English once the shell is gone.
TEST_F(StandardTextsTest, StandardButtonsFollowTheProgramsLanguage)
{
    const StandardTexts english = ShownStandardTexts();
    // The starting point must be Qt's own English, or the comparison at the end would prove
    // nothing. The "&" marks the shortcut letter and is part of the text.
    ASSERT_EQ(english.yes, QStringLiteral("&Yes"));
    {
        // The shell borrows the fixture's settings, language, model and device, which outlive this
        // block.
        ApplicationShell app(settings, lang, model, device, &prompts);
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 3"}, {"ComPort", " 1"}, {"Target", "Sorvo VE"}};
        app.start({});

        const StandardTexts portuguese = ShownStandardTexts();
        EXPECT_EQ(portuguese.yes, QString::fromUtf8("&Sim"));
        EXPECT_EQ(portuguese.no, QString::fromUtf8("&Não"));
        EXPECT_EQ(portuguese.cancel, QString::fromUtf8("Cancelar"));

        // "Idioma" at run time: Spanish, the first entry of the question.
        ASSERT_TRUE(AnswerModalDialog<LanguageDialog>([&] { app.askLanguage(); },
                                                      [](LanguageDialog& dialog) {
                                                          dialog.combo()->setCurrentIndex(0);
                                                          dialog.accept();
                                                      }))
            << "no language dialog";
        ASSERT_EQ(lang.LangSel, Lang::Spanish);
        const StandardTexts spanish = ShownStandardTexts();
        EXPECT_EQ(spanish.yes, QString::fromUtf8("&Sí"));
        EXPECT_EQ(spanish.no, QString::fromUtf8("&No"));
        EXPECT_EQ(spanish.cancel, QString::fromUtf8("Cancelar"));
    }
    EXPECT_EQ(ShownStandardTexts().yes, english.yes);
}
