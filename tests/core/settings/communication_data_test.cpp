#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/zentaro_data.h"
#include "shell/config_file.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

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

// Forced only by a device on the link that reported its features without the
// slave bit: no link, or no features read yet on it (a mask still 0), is no
// such report.
TEST(ModbusPort, ForcedMasterOnlyOnADeviceThatReportedNoSlaveFeature)
{
    const struct {
        bool connected;
        bool known;
        int32_t features;
        bool forced;
    } cases[] = {
        {false, false, 0, false},     {false, true, 0, false},          // no device connected
        {true, false, 0, false},                                        // nothing read yet on this link
        {true, true, 0, true},        {true, true, 0x1000, true},       // reported without the slave feature
        {true, true, 0x2000, false},  {true, false, 0x2000, false},
    };
    for (const auto& c : cases) {
        DeviceState d;
        d.ConnectionActive = c.connected;
        d.FeaturesKnown = c.known;
        d.DeviceFeatures = c.features;
        EXPECT_EQ(CONF_MODBUS::ForcedMaster(d), c.forced)
            << c.connected << " " << c.known << " " << c.features;
    }
}

// Shown forced, the page stores nothing of the role: the store keeps the
// role the user set. Not shown forced, the option chosen is stored.
TEST(ModbusPort, TheForcedRoleNeverReachesTheStore)
{
    const struct {
        bool chosenMaster, shownForced, stored, result;
    } cases[] = {
        {false, false, true, false}, {true, false, false, true},
        {true, true, false, false},   // forced: the user's slave stays
        {true, true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CONF_MODBUS::StoredMaster(c.chosenMaster, c.shownForced, c.stored), c.result)
            << c.chosenMaster << c.shownForced << c.stored;
}

// A file saved while linked to a device that reported it cannot be a slave
// says master on a model with MODBUS channels, whatever the store holds; at
// any other time it says the store's role.
TEST(ModbusPort, AFileSavedWhileForcedSaysMaster)
{
    const struct {
        const char* model;
        bool connected, known;
        int32_t features;
        bool storedMaster;
        const char* written;
    } cases[] = {
        {"Bravik J400 MODBUS", true, true, 0x1000, false, "True"},    // forced
        {"Bravik J400 MODBUS", true, true, 0x3000, false, "False"},   // the device can be a slave
        {"Bravik J400 MODBUS", true, false, 0, false, "False"},       // features not read
        {"Bravik J400 MODBUS", false, true, 0x1000, false, "False"},  // no link
        {"Bravik PVA410", true, true, 0, false, "True"},
        {"Bravik RX5", true, true, 0, false, "False"},                // no MODBUS channels, no port page
        {"Bravik RX5", true, true, 0, true, "True"},
    };
    for (const auto& c : cases) {
        const ModelState model = ModelNamed(c.model);
        auto store = std::make_unique<ConfigStore>();
        store->GeneralSettings.ModbusMaster = c.storedMaster;
        DeviceState d;
        d.ConnectionActive = c.connected;
        d.FeaturesKnown = c.known;
        d.DeviceFeatures = c.features;
        const IniClass ini = BuildConfigDocument(*store, model, &d);
        EXPECT_EQ(ini.ReadKey(QStringLiteral("MODBUS"), QStringLiteral("MASTER")).toStdString(), c.written)
            << c.model << " " << c.connected << c.known << " " << c.features;
        EXPECT_EQ(store->GeneralSettings.ModbusMaster, c.storedMaster);
    }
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
