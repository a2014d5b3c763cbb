/*
 * Runs tables of inputs through two number readers and a schedule check. LeadingNumber takes the
 * number that begins the text and gives 0 if there is none, while StrictNumber reads the whole
 * text or returns nothing. Both run under a German default locale to show that only the dot
 * separates decimals.
 */
#include "link/download_parser.h"
#include "link/numbers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <optional>

TEST(LeadingNumber, ReadsTheNumberAtTheStartInEveryLocale)
{
    // An unfinished exponent is dropped ("1e" is 1), a blank after the sign is skipped ("- 5" is
    // -5), and an underflow gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0}, {"abc", 0}, {"-", 0}, {".", 0}, {"12", 12}, {"  12", 12}, {"\t-3", -3},
        {"+4", 4}, {"2.5", 2.5}, {"-.25", -0.25}, {"7.", 7}, {"1e3", 1000}, {"1.5E-2", 0.015},
        {"1e", 1}, {"1e+", 1}, {"12abc", 12}, {"3,5", 3}, {"1.2.3", 1.2}, {"1 000", 1000},
        {"- 5", -5}, {"0x1F", 0}, {"&H1F", 0}, {"1e-400", 0}, {"000.000", 0},
    };
    // A user locale with "," as decimal separator changes nothing.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
    // The default locale is shared by the whole process, so later tests need it back.
    QLocale::setDefault(saved);
}

TEST(StrictNumber, ReadsTheWholeTextWithADotAndFailsOnAnythingElse)
{
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2.5", 2.5}, {" 7 ", 7}, {"-0.5", -0.5}, {"1e2", 100}, {"040", 40},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"2x", std::nullopt},
        {"1,5", std::nullopt}, {"1.000,5", std::nullopt}, {"1e999", std::nullopt},
    };
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : cases)
        EXPECT_EQ(StrictNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
    QLocale::setDefault(saved);
}

TEST(CheckSiempre, TrueOnlyForEveryWeekdayAndTheWholeDay)
{
    // Only the low seven week bits count: 255 passes, 128 has none of them, and 63 and 126 each
    // lack one.
    const struct {
        int32_t start, stop;
        uint8_t week;
        bool always;
    } cases[] = {
        {0, 86399, 127, true}, {0, 90000, 255, true}, {0, 86400, 127, true},
        {1, 86399, 127, false}, {0, 86398, 127, false}, {0, 86399, 63, false}, {0, 86399, 126, false},
        {0, 86399, 128, false},
    };
    for (const auto& c : cases) {
        int32_t start = c.start, stop = c.stop;
        // The plus prints the week as a number, not as a character.
        EXPECT_EQ(CheckSiempre(start, stop, c.week), c.always) << c.start << ' ' << c.stop << ' ' << +c.week;
    }
}
