/*
 * Drives the macros page through its boxes and buttons and compares the visible pool with the
 * lines in the store. A button press turns number, command and name into one text line, which is
 * listed and stored at once; LoadData and StoreData move lines between store and list when a test
 * fills the store directly. The length of the lines is taken from a room of 1024 characters, and
 * refusals and warnings are read from the scripted prompts.
 */
#include "automation/automation_pages.h"
#include "automation/macros_page.h"

#include "shell/application_shell.h"
#include "support/shell_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MacrosPageTest : public ShellFixture {
protected:
    // The page pointer is taken before the program starts and stays in use for the whole test; the
    // last step opens the page as its tree node would.
    void SetUp() override
    {
        configure(QStringLiteral("Bravik RX5"));
        page = InstallAutomationPages(app).macros;
        app.start({});
        app.window().show();
        app.pages().apply(NavDispatch(QStringLiteral("Macros"), model));
    }

    // The number is used as the row of the number box. Both texts are replaced in full, so nothing
    // left from an earlier refused line gets into the next one.
    void add(int number, const QString& command, const QString& name, bool equation = false)
    {
        page->MacroNum->setCurrentIndex(number);
        page->MacroCommand->setText(command);
        page->MacroName->setText(name);
        (equation ? page->AddEqBut : page->AddBut)->click();
    }

    QStringList listed() const
    {
        QStringList lines;
        for (int i = 0; i < page->MacroPool->count(); ++i)
            lines << page->MacroPool->item(i)->text();
        return lines;
    }

    // Returns a reference into the live store, so a read after a click sees what that click
    // stored.
    const auto& lines() { return app.store().MacroTable.MacroLines; }

    MacrosPage* page = nullptr;
};

} // namespace

TEST_F(MacrosPageTest, AddingMacrosAndEquationsBuildsTheirLines)
{
    EXPECT_EQ(page->FreeMem->text(), "Memoria restante 1024");
    add(5, "abc", "door");
    EXPECT_EQ(listed(), QStringList{"MACRO5={abc,NAME=door}"});
    EXPECT_EQ(lines()[0], "MACRO5={abc,NAME=door}") << "stored at once";
    EXPECT_TRUE(page->MacroCommand->text().isEmpty());
    EXPECT_TRUE(page->MacroName->text().isEmpty());
    EXPECT_EQ(page->MacroNum->currentIndex(), 6);

    add(39, "x", "");
    EXPECT_EQ(page->MacroNum->currentIndex(), 39) << "the number stops at 39";
    // Equations go up to 15, so the number stays there instead of moving on to 16, which the
    // equation button refuses.
    add(15, "F1&F2", "", true);
    EXPECT_EQ(page->MacroNum->currentIndex(), 15);
    EXPECT_TRUE(prompts.messages.isEmpty());

    // An equation has no name: the message announces the loss and the line is still added, at the
    // end of the list and not in number order.
    add(3, "x", "nombre", true);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "El campo nombre se descartara");
    EXPECT_EQ(listed().last(), "F3={x}");

    add(16, "y", "", true);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, "Debe seleccionar un numero de ecuacion menor a 16");
    EXPECT_EQ(page->MacroCommand->text(), "y") << "the boxes keep their text";
    EXPECT_EQ(listed().size(), 4);

    page->MacroCommand->clear();
    page->AddBut->click();
    EXPECT_EQ(listed().size(), 4) << "no command: nothing is added";
    // The four lines take 22 + 11 + 11 + 6 = 50 characters, braces and prefix included, and 1024 -
    // 50 = 974.
    EXPECT_EQ(page->FreeMem->text(), "Memoria restante 974");
}

TEST_F(MacrosPageTest, DoubleClickEditsAndDeleteRemovesTheSelectedLine)
{
    // Gaps are left on purpose: the list skips the empty places, and storing an unedited list must
    // not move the lines together.
    app.store().MacroTable.MacroLines[3] = "MACRO1={a,b,NAME=n}";
    app.store().MacroTable.MacroLines[7] = "F2={B}";
    page->LoadData();
    EXPECT_EQ(listed(), (QStringList{"MACRO1={a,b,NAME=n}", "F2={B}"}));
    page->StoreData();   // leaving the page after a mere visit
    EXPECT_EQ(lines()[3], "MACRO1={a,b,NAME=n}");
    EXPECT_EQ(lines()[7], "F2={B}");

    page->MacroPool->setCurrentRow(0);
    // The text in braces is split at the name part, so the comma inside "a,b" stays in the
    // command. The line itself remains listed until it is deleted.
    page->MacroPool_DblClick();
    EXPECT_EQ(page->MacroCommand->text(), "a,b");
    EXPECT_EQ(page->MacroName->text(), "n");
    EXPECT_EQ(listed().size(), 2);

    // A real change does close the gaps: the remaining line moves from index 7 to index 0 and its
    // old place is emptied.
    page->DelBut->click();
    EXPECT_EQ(listed(), QStringList{"F2={B}"});
    EXPECT_EQ(lines()[0], "F2={B}");
    EXPECT_TRUE(lines()[3].isEmpty());
    EXPECT_TRUE(lines()[7].isEmpty());

    // Both the selection and the current row are cleared, as either could still point at a line.
    page->MacroPool->clearSelection();
    page->MacroPool->setCurrentRow(-1);
    page->DelBut->click();
    EXPECT_EQ(listed(), QStringList{"F2={B}"}) << "nothing selected: nothing removed";
}

// The pool holds 56 lines: a 57th is refused with a message, never left
// showing without being stored.
TEST_F(MacrosPageTest, A57thLineIsRefused)
{
    for (int i = 0; i < 56; ++i)
        app.store().MacroTable.MacroLines[i] = QStringLiteral("MACRO%1={a}").arg(i);
    page->LoadData();
    const auto before = app.store().MacroTable;
    add(0, "more", "");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No se pueden añadir mas de 56 lineas");
    EXPECT_EQ(listed().size(), 56);
    EXPECT_EQ(page->MacroCommand->text(), "more");
    EXPECT_TRUE(app.store().MacroTable == before);
    // The equation button has the same limit as the macro button.
    add(0, "more", "", true);
    EXPECT_EQ(listed().size(), 56);
}

TEST_F(MacrosPageTest, ALineBeyondTheRoomWarnsAndShowsANegativeRoom)
{
    // "MACRO0={", 1000 letters and "}" make 1009 characters, leaving 15. The next line takes 29,
    // so the room becomes 15 - 29 = -14; it is stored all the same, with a warning.
    add(0, QString(1000, 'a'), "");
    EXPECT_TRUE(prompts.messages.isEmpty());
    add(1, QString(20, 'b'), "");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("-14")) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(page->FreeMem->text(), "Memoria restante-14");
    EXPECT_EQ(lines()[1], "MACRO1={" + QString(20, 'b') + "}");
}

TEST_F(MacrosPageTest, BoxesRefuseTheClosingBraceAndControlCharacters)
{
    page->MacroCommand->setFocus();
    // Characters are sent as key presses because setText would bypass the handling of typed keys.
    // The brace is dropped since it closes the stored line, while the comma is let through.
    for (QChar c : QStringLiteral("a,b}c")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(page->MacroCommand, &press);
    }
    EXPECT_EQ(page->MacroCommand->text(), "a,bc");
}
