/*
 * Drives the two calculators through their own widgets and compares the exact text of the result
 * box, leading blank included. The pulse calculator is taken from a good result through rejected
 * boxes to a zero time base, so each step relies on what the previous one left. The last test
 * covers the function that opens the bit-mask dialog: one instance while it is open, a new one
 * after exit.
 */
#include "shell/calculator_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
bool isRed(QLineEdit* box)
{
    return box->palette().color(QPalette::Base) == QColor(255, 0, 0);
}
}  // namespace

TEST(PulseCalculatorDialog, ComputesMarksBadBoxesAndKeepsEarlierResult)
{
    PulseCalculatorDialog d(IdentityTranslate);
    QStringList messages;
    d.setMessageHandler([&](const QString&, const QString& text) { messages << text; });
    EXPECT_EQ(d.quantityUnitBox()->currentText(), QStringLiteral("Litros"));
    EXPECT_EQ(d.flowUnitBox()->currentText(), QStringLiteral("Litros / segundo"));

    d.quantityBox()->setText(QStringLiteral("10"));
    d.timeBaseBox()->setText(QStringLiteral("60"));
    d.flowUnitBox()->setCurrentIndex(1);  // m3 / hora
    d.calculateButton()->click();
    // With the time base in seconds, 10 litres in 60 s are 600 litres an hour, or 0.6 m3; the text
    // has no zero before the point.
    EXPECT_EQ(d.resultBox()->text(), QStringLiteral(" .6"));

    // Both boxes are now bad, but the time base is checked first and ends the calculation, so the
    // quantity gets its mark at the next click.
    d.timeBaseBox()->setText(QStringLiteral("6.5"));
    d.quantityBox()->setText(QStringLiteral("x"));
    d.calculateButton()->click();
    EXPECT_TRUE(isRed(d.timeBaseBox()));
    EXPECT_FALSE(isRed(d.quantityBox()));  // not examined
    EXPECT_EQ(d.resultBox()->text(), QStringLiteral(" .6"));

    d.timeBaseBox()->setText(QStringLiteral("60"));
    d.calculateButton()->click();
    EXPECT_FALSE(isRed(d.timeBaseBox()));
    EXPECT_TRUE(isRed(d.quantityBox()));
    EXPECT_EQ(d.resultBox()->text(), QStringLiteral(" .6"));
    EXPECT_TRUE(messages.isEmpty());

    d.quantityBox()->setText(QStringLiteral("1"));
    // Zero passes as a number but gives no result: it raises a message and empties the result box,
    // where a rejected box leaves the old result standing.
    d.timeBaseBox()->setText(QStringLiteral("0"));
    d.calculateButton()->click();
    EXPECT_FALSE(isRed(d.quantityBox()));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(d.resultBox()->text().isEmpty());
}

TEST(BitMaskCalculatorDialog, ShowsTheMaskOfTheTickedBits)
{
    BitMaskCalculatorDialog d(IdentityTranslate);
    EXPECT_EQ(d.bitBox(15)->text(), QStringLiteral("Bit 15"));
    EXPECT_TRUE(d.resultBox()->text().isEmpty());
    d.bitBox(0)->click();
    d.bitBox(15)->click();
    // 1 + 32768: bit 15 counts as a positive value, not as the sign of a 16-bit number.
    EXPECT_EQ(d.resultBox()->text(), QStringLiteral(" 32769"));
    d.bitBox(0)->click();
    d.bitBox(15)->click();
    EXPECT_EQ(d.resultBox()->text(), QStringLiteral(" 0"));
}

TEST(CalculatorDialogs, OneOpenAtATimeAndFreshAfterExit)
{
    QWidget parent;
    QPointer<BitMaskCalculatorDialog> first = showBitMaskCalculator(&parent, IdentityTranslate);
    ASSERT_TRUE(first);
    first->bitBox(2)->click();
    EXPECT_EQ(showBitMaskCalculator(&parent, IdentityTranslate), first.data());

    first->exitButton()->click();
    // No event loop runs here, so the deferred deletion is delivered by hand; until then the
    // guarded pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    BitMaskCalculatorDialog* second = showBitMaskCalculator(&parent, IdentityTranslate);
    EXPECT_TRUE(second->resultBox()->text().isEmpty());
    EXPECT_FALSE(second->bitBox(2)->isChecked());
    second->close();
}
