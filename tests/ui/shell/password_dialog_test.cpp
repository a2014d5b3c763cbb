/*
 * Keys are typed into the masked dialog with synthetic events, its buttons are clicked, and what
 * it hands over is compared with what was typed. Fixture opens the dialog and gathers its warnings
 * in a list, so an accepted key shows as an empty list and a refused one as a single entry.
 */
#include "shell/password_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Sends one key press per character with key code 0, the character travelling in the event's text.
// The edit handles it as user input, so its own limits apply: of "123456" it keeps "1234".
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

struct Fixture {
    Fixture()
        : dialog(IdentityTranslate, QStringLiteral("Bravik RX5"))
    {
        dialog.setWarningHandler([this](const QString& title, const QString& text) {
            warnings << title + QStringLiteral(": ") + text;
        });
        dialog.show();
    }
    PasswordDialog dialog;
    QStringList warnings;
};

}  // namespace

TEST(PasswordDialog, MaskedAndAtMostFourCharacters)
{
    Fixture f;
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("Clave de acceso"));
    type(f.dialog.entry(), QStringLiteral("123456"));
    EXPECT_EQ(f.dialog.entry()->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.dialog.entry()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.dialog.entry()->displayText(), QStringLiteral("****"));

    f.dialog.acceptButton()->click();
    EXPECT_TRUE(f.warnings.isEmpty());
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    // Nothing of the key is left in the dialog once it has closed and been taken.
    EXPECT_TRUE(f.dialog.entry()->text().isEmpty());
    EXPECT_EQ(f.dialog.takePassword(), QStringLiteral("1234"));
    // The key is handed over once; a second call gives an empty optional.
    EXPECT_FALSE(f.dialog.takePassword());
}

TEST(PasswordDialog, NonNumericKeyIsRefusedAndKept)
{
    // Nothing typed, a letter and a blank between digits are each refused.
    for (const QString& typed : {QString(), QStringLiteral("12a"), QStringLiteral("1 2")}) {
        Fixture f;
        type(f.dialog.entry(), typed);
        f.dialog.acceptButton()->click();
        ASSERT_EQ(f.warnings.size(), 1) << typed.toStdString();
        EXPECT_TRUE(f.warnings.front().startsWith(QStringLiteral("Bravik RX5: ")));
        EXPECT_TRUE(f.dialog.isVisible());
        EXPECT_EQ(f.dialog.entry()->text(), typed);
        EXPECT_FALSE(f.dialog.takePassword());
    }
}

TEST(PasswordDialog, SignedAndDecimalKeysPassAsTyped)
{
    // A sign, a leading blank, a decimal point and an exponent are accepted, and the text comes
    // back untrimmed: " 1.5" keeps its blank.
    for (const QString& typed : {QStringLiteral("-12"), QStringLiteral(" 1.5"), QStringLiteral("1e3")}) {
        Fixture f;
        type(f.dialog.entry(), typed);
        f.dialog.acceptButton()->click();
        EXPECT_TRUE(f.warnings.isEmpty()) << typed.toStdString();
        EXPECT_EQ(f.dialog.takePassword(), typed);
    }
}

TEST(PasswordDialog, CancelGivesNothing)
{
    Fixture f;
    type(f.dialog.entry(), QStringLiteral("1234"));
    f.dialog.cancelButton()->click();
    EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(f.dialog.isVisible());
    EXPECT_TRUE(f.dialog.entry()->text().isEmpty());
    EXPECT_FALSE(f.dialog.takePassword());
}
