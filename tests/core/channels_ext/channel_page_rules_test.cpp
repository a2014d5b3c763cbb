/*
 * Checks the rules between the boxes of the channel pages and the stored fields: option lists,
 * titles, number boxes, probe addresses and the MODBUS group and layout. They are plain functions,
 * so no window is needed. The rule running through them is that an input which cannot be stored
 * leaves the field as it was, so showing and leaving a page does not alter a value the page cannot
 * express.
 */
#include "channels_ext/channel_page_rules.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

TEST(ChannelPageRules, OptionsOfCodesAndBack)
{
    // An option is the position of a code in the page's table: code 6 is at position 1 of the
    // first table, code 5 at position 2 of the other. StoreOptionCode goes the opposite way.
    EXPECT_EQ(OptionOfCode(6, EnableInterfaceCodes), 1);
    EXPECT_EQ(OptionOfCode(5, ProbeInterfaceCodes), 2);
    EXPECT_EQ(OptionOfCode(1, EnableInterfaceCodes), -1);   // from an edited file: nothing selected
    // Code 1 is not in the table, so the page shows nothing selected; storing that state must not
    // lose the 1.
    int16_t field = 1;
    StoreOptionCode(-1, EnableInterfaceCodes, field);
    EXPECT_EQ(field, 1) << "no option selected keeps the code";
    StoreOptionCode(2, ProbeInterfaceCodes, field);
    EXPECT_EQ(field, 5);
}

TEST(ChannelPageRules, Titles)
{
    // The two blanks are intended: one ends the prefix and one precedes the number.
    EXPECT_EQ(ChannelTitle({}, "Configuracion canal matematico ", 0), QStringLiteral("Configuracion canal matematico  0"));
    EXPECT_EQ(AuxInputTitle({}, 1), QStringLiteral("Configuracion entrada auxiliar  1 (150mVCC)"));
    EXPECT_EQ(AuxInputTitle({}, 3), QStringLiteral("Configuracion entrada auxiliar  3 (100VCC)"));
    // An input without a known range gets a title without the bracketed part.
    EXPECT_EQ(AuxInputTitle({}, 4), QStringLiteral("Configuracion entrada auxiliar  4"));
}

TEST(ChannelPageRules, NumberBoxesStoreOnlyWhatConvertsAndFits)
{
    float f = 7;
    EXPECT_TRUE(StoreNumberText(u" 0.5", f));
    EXPECT_EQ(f, 0.5f);
    // A decimal comma, an empty box and letters do not convert; 1e39 converts but is above the
    // largest float, about 3.4e38.
    for (const char16_t* bad : {u"0,5", u"", u"abc", u"1e39"}) {
        EXPECT_FALSE(StoreNumberText(bad, f));
        EXPECT_EQ(f, 0.5f);
    }
    int16_t slave = 3;
    EXPECT_TRUE(StoreNumberText(u" 1", slave));
    EXPECT_EQ(slave, 1);
    // The 16-bit limit is 32767, and the value is refused, not wrapped.
    EXPECT_FALSE(StoreNumberText(u"40000", slave));   // beyond 16 bits
    // A typed fraction is refused for a whole-number field; it is not rounded.
    EXPECT_FALSE(StoreNumberText(u"1.5", slave));
    EXPECT_EQ(slave, 1);
    int32_t mask = 255;
    // Above 2147483647, the largest 32-bit value.
    EXPECT_FALSE(StoreNumberText(u"9999999999", mask));
    EXPECT_EQ(mask, 255);
}

TEST(ChannelPageRules, ProbeAddressTexts)
{
    EXPECT_TRUE(IsProbeAddressText(u"040.1.2.255"));
    // Each of the four parts is padded to three digits, so 40 becomes 040.
    EXPECT_EQ(NormalProbeAddress(u"40.1.2.255"), QStringLiteral("040.001.002.255"));
    // "0", the cleared value, is not an address either. Normalising hands back any text it cannot
    // read unchanged.
    for (const char16_t* bad : {u"0", u"", u"1.2.3", u"1.2.3.256", u"1.2.3.4.5", u"a.1.2.3", u"1..2.3"}) {
        EXPECT_FALSE(IsProbeAddressText(bad)) << QString::fromUtf16(bad).toStdString();
        EXPECT_EQ(NormalProbeAddress(bad), QString::fromUtf16(bad));
    }
}

// A box shown by the program gives back its text as it is; typing is held
// to the box's rule.
TEST(ChannelPageRules, ProbeAddressStored)
{
    const struct {
        const char16_t* text;
        bool typed;
        const char* stored;   // nullptr: the field keeps its value
    } cases[] = {
        {u"40.255.1.0", false, "40.255.1.0"}, {u"0.0.0.0", false, "0.0.0.0"}, {u"0", false, "0"},
        {u"", false, ""},                     {u"1.2.3.999", false, "1.2.3.999"},
        {u"40.1.2.3", true, "040.001.002.003"}, {u"1.2.3", true, nullptr}, {u"1.2.3.256", true, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> stored = StoredProbeAddress(c.text, c.typed);
        EXPECT_EQ(stored.has_value(), c.stored != nullptr) << QString::fromUtf16(c.text).toStdString() << c.typed;
        // EXPECT_EQ does not stop the test, so this guard keeps a mismatch from reading an empty
        // optional or a null pointer.
        if (stored && c.stored) {
            EXPECT_EQ(stored->toStdString(), c.stored);
        }
    }
}

TEST(ChannelPageRules, ModbusGroupAndLayout)
{
    EXPECT_EQ(ModbusGroupItem(3), 3);
    EXPECT_EQ(ModbusGroupItem(-1), -1);
    // A group the list does not offer shows as nothing selected, which the next checks require to
    // be harmless when stored.
    EXPECT_EQ(ModbusGroupItem(7), -1);
    int16_t group = 7;
    // The second argument tells whether the group list is shown; the selection counts only when it
    // is.
    StoreModbusGroup(-1, true, group);
    EXPECT_EQ(group, 7) << "J400 MODBUS: nothing selected keeps the group";
    StoreModbusGroup(2, true, group);
    EXPECT_EQ(group, 2);
    // Shown without the list (the PVA410, or a channel last shown under
    // another model), the list's selection is not the channel's: the group
    // stays, -1 or a device's group alike.
    StoreModbusGroup(1, false, group);
    EXPECT_EQ(group, 2);
    group = -1;
    StoreModbusGroup(3, false, group);
    EXPECT_EQ(group, -1);
    EXPECT_TRUE(ModbusGroupListShown(ModelNamed("Bravik J400 MODBUS")));
    for (const char* name : {"Bravik PVA410", "Bravik J400", "Sorvo VE"})
        EXPECT_FALSE(ModbusGroupListShown(ModelNamed(name))) << name;

    // In digital mode the minimum and maximum boxes are reused for rearm and persistence, so their
    // labels change with the mode and the hysteresis box has none.
    const ModbusModeLayout digital = ModbusLayoutFor(false);
    EXPECT_FALSE(digital.conversionEnabled);
    EXPECT_TRUE(digital.maskEnabled);
    EXPECT_STREQ(digital.minimumLabel, "Rearme:");
    EXPECT_STREQ(digital.maximumLabel, "Persisten:");
    EXPECT_STREQ(digital.hysteresisLabel, "");
    EXPECT_STREQ(ModbusLayoutFor(true).persistenceLabel, "Persisten:");
    EXPECT_EQ(ModbusNodeKey(7), QStringLiteral("MODBUS_7"));
}
