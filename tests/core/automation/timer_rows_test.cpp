#include "automation/timer_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString Bits(std::initializer_list<int> set)
{
    QString text(32, QLatin1Char('0'));
    for (int k : set)
        text[k] = QLatin1Char('1');
    return text;
}

} // namespace

// The lowest bit stands first; whole masks come back unchanged through the
// boxes, and odd stored values show as the decoder reads them.
TEST(DayOfMonthMask, Dec2BinAndTheBoxes)
{
    const double full = std::ldexp(1.0, 32) - 1;
    const struct {
        double mask;
        QString bits;
        double stored;   // what the boxes give back
    } cases[] = {
        {0, Bits({}), 0},
        {1, Bits({0}), 1},
        {3, Bits({0, 1}), 3},
        {16385, Bits({0, 14}), 16385},
        {std::ldexp(1.0, 30), Bits({30}), std::ldexp(1.0, 30)},
        {std::ldexp(1.0, 31), Bits({31}), std::ldexp(1.0, 31)},
        {full, QString(32, QLatin1Char('1')), full},
        {5.5, Bits({0, 2}), 5},
        {full + 1000, QString(32, QLatin1Char('1')), full},
        {-3, Bits({}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(Dec2Bin(c.mask), c.bits);
        const std::array<bool, 32> boxes = DayOfMonthBoxes(c.mask);
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(boxes[k], c.bits[k] == QLatin1Char('1')) << k;
        EXPECT_EQ(DaysOfMonthFromBoxes(boxes), c.stored);
        // Boxes that were only shown keep the stored value; a changed box
        // stores the exact mask of the boxes.
        EXPECT_EQ(DaysOfMonthToStore(c.mask, boxes), c.mask);
        std::array<bool, 32> changed = boxes;
        changed[3] = !changed[3];
        EXPECT_EQ(DaysOfMonthToStore(c.mask, changed), DaysOfMonthFromBoxes(changed));
    }
}

TEST(WeekdayMask, ShownBoxesKeepTheStoredMask)
{
    std::array<bool, 7> noSunday = WeekdayBoxes(127);
    noSunday[6] = false;
    EXPECT_EQ(WeekdaysToStore(127, noSunday), 63);
    // Only shown, a mask with bit 7 (from a file) stays as it is.
    EXPECT_EQ(WeekdaysToStore(255, WeekdayBoxes(255)), 255);
    EXPECT_EQ(WeekdaysToStore(255, noSunday), 63);
}

// What a period box stores. A cyclic period is a float: a fraction is
// marked but stored as typed (a device may hold .5 s); a long period is a
// whole number of days that fits 16 bits. Anything else is invalid and the
// timer keeps its period.
TEST(PeriodBoxes, VerdictsAndStoredValues)
{
    using V = FieldVerdict;
    const struct {
        const char16_t* text;
        V cyclic;
        std::optional<float> seconds;
        std::optional<int16_t> days;
    } cases[] = {
        {u"60", V::Valid, 60.0f, 60},
        {u" 30 ", V::Valid, 30.0f, 30},
        {u"0", V::Valid, 0.0f, 0},
        {u"1.5", V::Marked, 1.5f, std::nullopt},
        {u" .5", V::Marked, 0.5f, std::nullopt},
        {u"1.25", V::Marked, 1.25f, std::nullopt},
        {u"1,5", V::Invalid, std::nullopt, std::nullopt},
        {u"", V::Invalid, std::nullopt, std::nullopt},
        {u"12abc", V::Invalid, std::nullopt, std::nullopt},
        {u"-5", V::Invalid, std::nullopt, std::nullopt},
        {u"40000", V::Valid, 40000.0f, std::nullopt},
        {u"32767", V::Valid, 32767.0f, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        const FieldCheck<float> cyclic = CyclicPeriodField(c.text);
        EXPECT_EQ(cyclic.verdict, c.cyclic);
        EXPECT_EQ(cyclic.value, c.seconds);
        EXPECT_EQ(LongPeriodField(c.text).value, c.days);
    }
    EXPECT_EQ(PeriodText(60.0f), " 60");
    EXPECT_EQ(PeriodText(int16_t(30)), " 30");
}

TEST(TimerPageTexts, TitleAndRowCaptions)
{
    EXPECT_EQ(TimerPageTitle(TimerKind::Cyclic, 12, {}), "Configuracion temporizadores ciclicos  12 a 15");
    EXPECT_EQ(TimerPageTitle(TimerKind::Long, 0, {}), "Configuracion temporizadores largos  0 a 3");
    EXPECT_EQ(TimerRowCaption(5, {}), "Temporizador  5");
}
