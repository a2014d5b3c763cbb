/*
 * Checks two small calculators, both of which give their result as text. PulseEquivalence takes
 * the quantity per pulse and a time base as typed and turns them into a flow rate, or gives a
 * status saying why it cannot. It checks the time base first, then the quantity, then the range of
 * the result. The bit mask functions add up the ticked bits.
 */
#include "shell/calculators.h"

#include <gtest/gtest.h>

using Q = PulseQuantityUnit;
using F = FlowRateUnit;

TEST(PulseCalculator, Results)
{
    struct Case {
        const char* quantity;
        Q unit;
        const char* timeBase;
        F flow;
        const char* text;
    };
    // Quantity divided by seconds, then converted: 10 litres in 60 s is 600 litres per hour, so .6
    // m3 per hour, and 2.5 in 10 s is 900 per hour. Results that are not negative start with a
    // blank where the minus sign would be. "Other" units are taken as they are, without the factor
    // 1000.
    const Case cases[] = {
        {"10", Q::Litres, "60", F::CubicMetresPerHour, " .6"},
        {"1", Q::CubicMetres, "1", F::LitresPerSecond, " 1000"},
        {"2.5", Q::Litres, "10", F::OtherPerHour, " 900"},
        {"2.5", Q::OtherUnit, "10", F::OtherPerSecond, " .25"},
        {"1", Q::Litres, "3", F::LitresPerSecond, " .3333333"},   // seven significant digits
        {"-4", Q::Litres, "2", F::LitresPerSecond, "-2"},
        {"0", Q::Litres, "-5", F::LitresPerSecond, " 0"},          // never "-0"
        {" 10 ", Q::Litres, " 60 ", F::CubicMetresPerHour, " .6"},  // blanks around numbers
        {"1e1", Q::Litres, "6e1", F::CubicMetresPerHour, " .6"},    // exponents
        {"100000", Q::CubicMetres, "1", F::LitresPerSecond, " 100000000"},  // no exponent in the result
        {"0.00001", Q::Litres, "1", F::LitresPerSecond, " .00001"},
        {"1", Q::Litres, "2.5e0", F::LitresPerSecond, ""},         // not a whole number: refused below
    };
    for (const Case& c : cases) {
        const PulseCalcResult r = PulseEquivalence(c.quantity, c.unit, c.timeBase, c.flow);
        // An empty expected text marks a refused entry, which has no result to compare.
        if (*c.text == 0) {
            EXPECT_EQ(r.status, PulseCalcStatus::TimeBaseInvalid) << c.timeBase;
            continue;
        }
        EXPECT_EQ(r.status, PulseCalcStatus::Ok) << c.quantity << " / " << c.timeBase;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.quantity << " / " << c.timeBase;
        EXPECT_TRUE(r.message.isEmpty());
    }
}

TEST(PulseCalculator, TimeBaseRoundsHalfToEven)
{
    // Written with an exponent, a time base passes the whole-number check
    // and rounds to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    EXPECT_EQ(PulseEquivalence("1", Q::Litres, "5e-1", F::LitresPerSecond).status, PulseCalcStatus::TimeBaseZero);
    // 1.5 becomes 2, and 1 / 2 gives .5. The next line tells the rounding rules apart: rounding
    // 2.5 up would divide by 3 and give .3333333.
    EXPECT_EQ(PulseEquivalence("1", Q::Litres, "15e-1", F::LitresPerSecond).text, QStringLiteral(" .5"));
    EXPECT_EQ(PulseEquivalence("1", Q::Litres, "25e-1", F::LitresPerSecond).text, QStringLiteral(" .5"));
}

TEST(PulseCalculator, RefusedEntriesCheckTimeBaseFirst)
{
    struct Case {
        const char* quantity;
        const char* timeBase;
        PulseCalcStatus status;
    };
    // A decimal point or comma in the time base is refused even if the value is whole, as in
    // "60.0". The words "inf" and "nan" do not count as numbers.
    const Case cases[] = {
        {"10", "60.0", PulseCalcStatus::TimeBaseInvalid},
        {"10", "6,0", PulseCalcStatus::TimeBaseInvalid},
        {"abc", "", PulseCalcStatus::TimeBaseInvalid},  // the quantity is not looked at
        {"10", "1 0", PulseCalcStatus::TimeBaseInvalid},
        {"10", "e5", PulseCalcStatus::TimeBaseInvalid},
        {"1,5", "60", PulseCalcStatus::QuantityInvalid},  // decimal comma
        {"", "60", PulseCalcStatus::QuantityInvalid},
        {"1.2.3", "60", PulseCalcStatus::QuantityInvalid},
        {"2x", "60", PulseCalcStatus::QuantityInvalid},
        {"inf", "60", PulseCalcStatus::QuantityInvalid},
        {"nan", "60", PulseCalcStatus::QuantityInvalid},
    };
    for (const Case& c : cases) {
        const PulseCalcResult r = PulseEquivalence(c.quantity, Q::Litres, c.timeBase, F::LitresPerSecond);
        EXPECT_EQ(r.status, c.status) << c.quantity << " / " << c.timeBase;
        EXPECT_TRUE(r.text.isEmpty());
    }
}

TEST(PulseCalculator, NoResultGivesAMessageNotInfinity)
{
    struct Case {
        const char* quantity;
        Q unit;
        const char* timeBase;
        PulseCalcStatus status;
    };
    // A time base must fit 16 bits, from -32768 to 32767. 1e400 is too large even for a double but
    // still reports the range, not an invalid entry. 1e36 m3 is 1e39 litres, above the float limit
    // of about 3.4e38, while 3e38 litres just fits.
    const Case cases[] = {
        {"10", Q::Litres, "0", PulseCalcStatus::TimeBaseZero},
        {"10", Q::Litres, "-0", PulseCalcStatus::TimeBaseZero},
        {"10", Q::Litres, "32768", PulseCalcStatus::TimeBaseOutOfRange},
        {"10", Q::Litres, "-32769", PulseCalcStatus::TimeBaseOutOfRange},
        {"10", Q::Litres, "1e400", PulseCalcStatus::TimeBaseOutOfRange},
        {"1e39", Q::Litres, "1", PulseCalcStatus::ResultOutOfRange},
        {"1e999", Q::Litres, "1", PulseCalcStatus::ResultOutOfRange},
        {"1e36", Q::CubicMetres, "1", PulseCalcStatus::ResultOutOfRange},  // overflows once in litres
        {"3e38", Q::Litres, "1", PulseCalcStatus::Ok},
    };
    for (const Case& c : cases) {
        const PulseCalcResult r = PulseEquivalence(c.quantity, c.unit, c.timeBase, F::LitresPerSecond);
        EXPECT_EQ(r.status, c.status) << c.quantity << " / " << c.timeBase;
        // A message must be present exactly when the status is not Ok, and the result text then
        // stays empty.
        EXPECT_EQ(r.message.isEmpty(), c.status == PulseCalcStatus::Ok);
        if (c.status != PulseCalcStatus::Ok) {
            EXPECT_TRUE(r.text.isEmpty());
        }
    }
    // 3e38 per pulse and second is 1.08e42 per hour: beyond a float.
    EXPECT_EQ(PulseEquivalence("3e38", Q::Litres, "1", F::OtherPerHour).status, PulseCalcStatus::ResultOutOfRange);
    EXPECT_EQ(PulseEquivalence("10", Q::Litres, "32767", F::LitresPerSecond).status, PulseCalcStatus::Ok);
    EXPECT_EQ(PulseEquivalence("10", Q::Litres, "-32768", F::LitresPerSecond).status, PulseCalcStatus::Ok);
}

TEST(PulseCalculator, UnitLists)
{
    // Comparing whole lists fixes the order of the items as well as their wording.
    EXPECT_EQ(PulseQuantityUnitItems(), (QStringList{"Litros", "m3", "Otra unidad"}));
    EXPECT_EQ(FlowRateUnitItems(),
              (QStringList{"Litros / segundo", "m3 / hora", "Otra unidad / segundo", "Otra unidad / hora"}));
}

TEST(BitMaskCalculator, SumOfTickedBits)
{
    std::array<bool, 16> bits{};
    EXPECT_EQ(BitMaskText(bits), QStringLiteral(" 0"));
    bits[0] = bits[15] = true;
    // Bit i is worth 2 to the power i, so bits 0 and 15 give 1 + 32768. The sum must stay positive
    // beyond 32767, up to 65535 with all sixteen ticked.
    EXPECT_EQ(BitMaskSum(bits), 32769);
    EXPECT_EQ(BitMaskText(bits), QStringLiteral(" 32769"));
    bits.fill(true);
    EXPECT_EQ(BitMaskText(bits), QStringLiteral(" 65535"));
    bits.fill(false);
    bits[3] = true;
    EXPECT_EQ(BitMaskSum(bits), 8);
}
