/*
 * Pins how typed text becomes a number: TypedNumber parses the text, while NumberField and
 * PeriodField return a value with a verdict on whether it is accepted.
 */
#include "shell/field_rules.h"

#include <gtest/gtest.h>

#include <QString>

// The one number check behind every numeric box.
TEST(FieldRules, TypedNumberReadsTheWholeText)
{
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"12", 12},        {u" 7 ", 7},          {u"-.5", -0.5},      {u"+3", 3},
        {u"1 2", 12},       {u"\t1\n5", 15},      {u"1E+20", 1e20},    {u"2.5e-1", 0.25},
        {u"&H1F", 31},      {u"-&hff", -255},     {u"99999999999999999999", 1e20},
        {u"1,5", {}},       {u"", {}},            {u"  ", {}},         {u"12abc", {}},
        {u".", {}},         {u"1.2.3", {}},       {u"&H", {}},         {u"&HG1", {}},
        {u"0x10", {}},      {u"1e", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        // An empty optional means no number at all, which must stay distinct from 0.
        EXPECT_EQ(TypedNumber(c.text), c.value);
    }
}

TEST(FieldRules, NumberFieldFitsTheFieldType)
{
    EXPECT_EQ(NumberField<int16_t>(u"32767").value, int16_t(32767));
    EXPECT_TRUE(NumberField<int16_t>(u"32768").refused());
    // A whole-number field refuses a fraction instead of rounding it, while 1e3 passes because
    // 1000 is whole.
    EXPECT_TRUE(NumberField<int16_t>(u"1.5").refused());
    EXPECT_EQ(NumberField<int16_t>(u"1e3").value, int16_t(1000));
    EXPECT_EQ(NumberField<int32_t>(u"-7").verdict, FieldVerdict::Valid);
    EXPECT_EQ(NumberField<float>(u"0.5").value, 0.5f);
    // The largest float is about 3.4e38, so 1e39 is refused and not stored as infinity.
    EXPECT_TRUE(NumberField<float>(u"1e39").refused());
}

TEST(FieldRules, PeriodsMarkFractionsAndStoreThem)
{
    // Marked is milder than refused: 2.5 shows red but still delivers its value.
    EXPECT_EQ(PeriodField(u"2.5", true).verdict, FieldVerdict::Marked);
    EXPECT_EQ(PeriodField(u"2.5", true).value, 2.5f);
    EXPECT_TRUE(PeriodField(u"2.5", true).shownRed());
    EXPECT_FALSE(PeriodField(u"2.5", true).refused());
    EXPECT_EQ(PeriodField(u"-3", true).verdict, FieldVerdict::Valid);
    // The flag decides on negative values: -3 passes with true only.
    EXPECT_TRUE(PeriodField(u"-3", false).refused());
    EXPECT_TRUE(PeriodField(u"-0.5", false).refused());
}
