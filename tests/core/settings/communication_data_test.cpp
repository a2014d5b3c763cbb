#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/zentaro_data.h"

#include <gtest/gtest.h>

TEST(GprsBoxes, NumbersOutsideTheFieldAreRefused)
{
    using GPRS::Number;
    struct Case {
        Number field;
        const char* text;
        bool stored;
        int32_t value;
    };
    const Case cases[] = {
        {Number::ServerPort, "65535", true, 65535},
        {Number::ServerPort, "65536", false, 0},
        {Number::ServerPort, "-1", false, 0},
        {Number::ApnRetries, " 5 ", true, 5},
        {Number::ApnRetries, "-3", false, 0},
        {Number::FtpRetries, "-1", false, 0},
        {Number::ApnTimeout, "-3", true, -3},
        {Number::ApnTimeout, "40000", false, 0},
        {Number::ServerTimeout, "1.5", false, 0},
        {Number::ServerTimeout, "12a", false, 0},
        {Number::FtpRetryTime, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GprsConfig g;
        EXPECT_EQ(GPRS::StoreNumber(g, c.field, QString::fromLatin1(c.text)), c.stored);
        EXPECT_EQ(GPRS::NumberValue(g, c.field), c.value);
    }
}

TEST(GprsBoxes, AddressTexts)
{
    for (const char* text : {"0", "", "10.0.0.1", "010.000.000.001", "255.255.255.255"})
        EXPECT_TRUE(GPRS::IsAddressText(QString::fromLatin1(text))) << text;
    for (const char* text : {"256.1.1.1", "1.2.3", "1.2.3.4.5", "1..2.3", "1.2.3.4 ", "00", "a.b.c.d", "1234.1.1.1"})
        EXPECT_FALSE(GPRS::IsAddressText(QString::fromLatin1(text))) << text;
}

TEST(ModbusPort, ForcedMasterOnlyOnAConnectedDeviceWithoutTheSlaveFeature)
{
    DeviceState d;
    d.DeviceFeatures = 0;
    EXPECT_FALSE(CONF_MODBUS::ForcedMaster(d)) << "no device connected";
    d.ConnectionActive = true;
    EXPECT_TRUE(CONF_MODBUS::ForcedMaster(d));
    d.DeviceFeatures = 0x2000;
    EXPECT_FALSE(CONF_MODBUS::ForcedMaster(d));
}

TEST(VoicePage, AddingChecksTheNumberAndTheRoom)
{
    using Aut_Voz::AddOutcome;
    EXPECT_EQ(Aut_Voz::CheckAdd(u"600111222", 0), AddOutcome::Added);
    EXPECT_EQ(Aut_Voz::CheckAdd(u"+34600", 249), AddOutcome::Added);
    EXPECT_EQ(Aut_Voz::CheckAdd(u"600", 250), AddOutcome::ListFull);
    EXPECT_EQ(Aut_Voz::CheckAdd(u"", 250), AddOutcome::Nothing);
    EXPECT_EQ(Aut_Voz::CheckAdd(u"600-111", 0), AddOutcome::InvalidNumber);
    EXPECT_EQ(Aut_Voz::CheckAdd(u"6.5", 0), AddOutcome::InvalidNumber);
}

TEST(VoicePage, StoringRenumbersAndRecountsTheList)
{
    VoiceAuthConfig v;
    v.TelList[0] = QString();   // a file with a gap
    v.TelList[1] = QStringLiteral("12");
    v.TelList[7] = QStringLiteral("3");
    v.TelMacro = 45;            // no item in the list
    const QStringList shown = Aut_Voz::PageNumbers(v);
    EXPECT_EQ(shown, (QStringList{"12", "3"}));

    Aut_Voz::StorePage(v, shown, std::nullopt, true);
    EXPECT_EQ(v.TelList[0], QStringLiteral("12"));
    EXPECT_EQ(v.TelList[1], QStringLiteral("3"));
    EXPECT_TRUE(v.TelList[7].isEmpty());
    EXPECT_EQ(v.TelCount, 2);
    EXPECT_EQ(v.TelMacro, 45) << "a macro without an item is kept";
    EXPECT_TRUE(v.TelSendAck);

    // The same characters split differently give the same CRC.
    VoiceAuthConfig other;
    Aut_Voz::StorePage(other, {"1", "23"}, int16_t(-1), false);
    EXPECT_EQ(other.TelCrc, v.TelCrc);
    EXPECT_EQ(other.TelMacro, -1);

    Aut_Voz::StorePage(other, {}, int16_t(3), false);
    EXPECT_EQ(other.TelCount, 0);
    EXPECT_EQ(other.TelCrc, -1);
    EXPECT_EQ(other.TelMacro, 3);
}

TEST(VoicePage, MacroItemsStandForNoneAndZeroToThirtyNine)
{
    const auto items = Aut_Voz::MacroItems(IdentityTranslate);
    ASSERT_EQ(items.size(), 41);
    EXPECT_EQ(items[0], (std::pair<QString, int>{"No", -1}));
    EXPECT_EQ(items[1], (std::pair<QString, int>{" 0", 0}));
    EXPECT_EQ(items[40], (std::pair<QString, int>{" 39", 39}));
}

TEST(GroupsAndZentaroBoxes, PeriodIsWholeOrMarkedAndRatioDecimal)
{
    EXPECT_EQ(Grupos::PeriodField(u" 150").verdict, FieldVerdict::Valid);
    EXPECT_EQ(Grupos::PeriodField(u" 150").value, 150.0f);
    EXPECT_TRUE(Grupos::PeriodField(u"12,5").refused());
    EXPECT_TRUE(Grupos::PeriodField(u"").refused());
    // A fraction is shown red but stored as it is.
    EXPECT_EQ(Grupos::PeriodField(u"2.5").verdict, FieldVerdict::Marked);
    EXPECT_EQ(Grupos::PeriodField(u"2.5").value, 2.5f);
    EXPECT_EQ(Zentaro::RatioOf(u"0.25"), 0.25f);
    EXPECT_FALSE(Zentaro::RatioOf(u"1,5"));
    EXPECT_FALSE(Zentaro::RatioOf(u""));
}
