/*
 * Feeds short INI texts to the RestoreConf of each settings page and checks what lands in the
 * ConfigStore; a few tests also look at what SaveConf writes. Stores start out filled with
 * garbage, so a field that should fall back to its default but is not written shows up. A missing
 * or unreadable value gives the default without stopping the keys after it, while a number that
 * fits its field is mostly kept even if the page cannot offer it. The model decides which keys are
 * read and written.
 */
#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/general_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/sample_rate_data.h"
#include "settings/zentaro_data.h"
#include "shell/channel_ids.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

// A file lacking the keys gives the defaults, not 0; a value that does not
// fit is skipped and the keys after it are still read.
TEST(GeneralFile, MissingKeysKeepDefaultsAndBadValuesAreSkipped)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto store = GarbageStore();
    // The file has none of the keys checked below, so the defaults must come from RestoreConf
    // itself, over the garbage.
    General::RestoreConf(FileOfLines({"[General]", "VERSION=BRAVIK_RX5"}), *store, model);
    EXPECT_EQ(store->GeneralSettings.ResendTime, 10);
    EXPECT_EQ(store->GeneralSettings.ResendCount, 3);
    EXPECT_TRUE(store->GeneralSettings.DeviceName.isEmpty());
    EXPECT_TRUE(store->GeneralSettings.PhoneNumbers[0].isEmpty());

    store = GarbageStore();
    // Two ways to be unreadable: "abc" is no number, and 70000 is a number too large for its
    // field. The good keys stand after them to show that reading goes on.
    General::RestoreConf(FileOfLines({"[GENERAL]", "RENVT=abc", "RENVN= 70000", "PTLF=+34600", "NOMBRE=Pozo"}),
                         *store, model);
    EXPECT_EQ(store->GeneralSettings.ResendTime, 10);
    EXPECT_EQ(store->GeneralSettings.ResendCount, 3);
    EXPECT_EQ(store->GeneralSettings.OwnPhone, QStringLiteral("+34600"));
    EXPECT_EQ(store->GeneralSettings.DeviceName, QStringLiteral("Pozo"));
}

TEST(GeneralFile, PhoneEntriesAndTheOlderPhoneKeys)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto store = GarbageStore();
    // A known value other than the file's 9, so the check below cannot pass on what was there
    // before.
    store->GeneralSettings.PhonePriority[1] = 7;
    // After the number, priority, privilege and mask mode, each token fills the mask position
    // given by its place, and an empty token uses up a place too: ",,XX,FG0" puts FG0 at position
    // 2. The "TLF 0" line must have no effect, because "TLFM" values are present.
    General::RestoreConf(FileOfLines({"[GENERAL]", "TLFM 0=600111,Prio=3,PRV2,MASKMODE2,DI8,PB3",
                                      "TLFM 1=600222,Prio=9,PRV0,MASKMODE0,,XX,FG0", "TLF 0=999"}),
                         *store, model);
    const GeneralConfig& g = store->GeneralSettings;
    EXPECT_EQ(g.PhoneNumbers[0], QStringLiteral("600111"));
    EXPECT_EQ(g.PhonePriority[0], 3);
    EXPECT_EQ(g.PhonePrivilege[0], 2);
    EXPECT_EQ(g.PhoneMaskMode[0], 2);
    EXPECT_EQ(g.PhoneMask[0][0], ChannelNameToCode(u"DI8"));
    EXPECT_EQ(g.PhoneMask[0][1], ChannelNameToCode(u"PB3"));
    // Positions after the last token are set to the empty code, so no garbage remains in the mask.
    EXPECT_EQ(g.PhoneMask[0][2], EmptyChannelCode);
    EXPECT_EQ(g.PhonePriority[1], 9);   // out of the list, kept as the file has it
    EXPECT_EQ(g.PhoneMask[1][0], EmptyChannelCode);
    EXPECT_EQ(g.PhoneMask[1][1], EmptyChannelCode);   // unknown tag: the empty code, never a channel
    EXPECT_EQ(g.PhoneMask[1][2], ChannelNameToCode(u"FG0"));
    EXPECT_TRUE(g.PhoneNumbers[2].isEmpty());

    // Without any "TLFM" value the older keys are read: no mask-mode field,
    // channel tokens D0..D7 and A0..A3, any token making the mask an
    // include list.
    store = GarbageStore();
    // Planted to tell "left alone" from "emptied": the older format skips an unknown token without
    // writing its position, whereas the newer one stores the empty code there.
    store->GeneralSettings.PhoneMask[0][2] = 61;
    // "TLFM 0=" has a key but no value, so it does not keep the older keys from being read. D0
    // stands for DI0 and A3 for AI3.
    General::RestoreConf(FileOfLines({"[GENERAL]", "TLFM 0=", "TLF 0=600333,Prio=4,PRV1,D0,A3,Z9", "TLF 1=600444"}),
                         *store, model);
    const GeneralConfig& o = store->GeneralSettings;
    EXPECT_EQ(o.PhoneNumbers[0], QStringLiteral("600333"));
    EXPECT_EQ(o.PhonePriority[0], 4);
    EXPECT_EQ(o.PhonePrivilege[0], 1);
    EXPECT_EQ(o.PhoneMaskMode[0], 1);
    EXPECT_EQ(o.PhoneMask[0][0], ChannelNameToCode(u"DI0"));
    EXPECT_EQ(o.PhoneMask[0][1], ChannelNameToCode(u"AI3"));
    EXPECT_EQ(o.PhoneMask[0][2], 61);   // unknown token leaves the position
    EXPECT_EQ(o.PhoneMask[0][3], EmptyChannelCode);
    EXPECT_EQ(o.PhoneNumbers[1], QStringLiteral("600444"));
    // An older entry without channel tokens gets mode 0; the tokens of entry 0 gave mode 1.
    EXPECT_EQ(o.PhoneMaskMode[1], 0);
}

TEST(GeneralFile, PhoneItemNamesChannelsByModel)
{
    GeneralConfig g;
    g.PhoneNumbers[0] = QStringLiteral("600");
    // Empties the whole mask first, so only the four codes set below can add tokens to the text.
    g.PhoneMask[0].fill(EmptyChannelCode);
    g.PhoneMask[0][0] = 29;
    g.PhoneMask[0][1] = 255;
    g.PhoneMask[0][2] = 1000;   // no tag: left out
    g.PhoneMask[0][3] = 108;
    // The flag picks the name of code 29: EX0 when true, MB0 when false. Codes 255 and 1000 add
    // neither a tag nor an empty place, so PB3 follows directly although it sits at mask position
    // 3.
    EXPECT_EQ(General::PhoneListItem(g, 0, true), QStringLiteral("600,Prio=0,PRV0,MASKMODE0,EX0,PB3"));
    EXPECT_EQ(General::PhoneListItem(g, 0, false), QStringLiteral("600,Prio=0,PRV0,MASKMODE0,MB0,PB3"));
}

TEST(ConfModbusFile, ReadingRules)
{
    const ModelState model = ModelNamed("Bravik PVA410");
    struct Case {
        // The strings' backing arrays live as long as the cases array because it is initialised as
        // an aggregate; a Case copied to something longer-lived would keep a dangling list.
        std::initializer_list<const char*> lines;
        int32_t speed;
        int16_t parity, stopBits;
        bool master;
        int16_t address;
    };
    // The slave address is taken only with MASTER=False: 17 is read, but 7 with an empty MASTER
    // and 9 without one both end as 1. Zero stop bits count as missing and give 1, while 5 and -2
    // are kept. An address of 70000 does not fit 16 bits and gives 1.
    const Case cases[] = {
        {{"[GENERAL]", "NOMBRE=x"}, 9600, 0, 1, true, 1},   // no section: the defaults
        {{"[MODBUS]", "BAUD= 19200", "PARITY= 2", "STOPBITS= 2", "MASTER=False", "SLAVE_ADDRESS= 17"}, 19200, 2, 2,
         false, 17},
        {{"[MODBUS]", "STOPBITS= 0"}, 9600, 0, 1, true, 1},
        {{"[MODBUS]", "MASTER=False"}, 9600, 0, 1, false, 1},
        {{"[MODBUS]", "MASTER=", "SLAVE_ADDRESS= 7"}, 9600, 0, 1, true, 1},   // older file: master
        {{"[MODBUS]", "BAUD=fast", "PARITY= 1", "MASTER=False", "SLAVE_ADDRESS= 70000"}, 9600, 1, 1, false, 1},
        // Values the lists do not offer are kept as written (the download
        // stores them too); the page shows no selection for them.
        {{"[MODBUS]", "BAUD= 115200", "PARITY= 3", "STOPBITS= 5", "SLAVE_ADDRESS= 9"}, 115200, 3, 5, true, 1},
        {{"[MODBUS]", "BAUD= 9", "PARITY=-1", "STOPBITS=-2"}, 9, -1, -2, true, 1},
        {{"[MODBUS 0]", "BAUD= 1200"}, 9600, 0, 1, true, 1},   // a channel section is another section
    };
    for (const Case& c : cases) {
        // Names a failing case by its second line, so each case needs at least two lines.
        SCOPED_TRACE(*(c.lines.begin() + 1));
        // A new store for each case, so that no value read by one case can satisfy the next.
        auto store = GarbageStore();
        CONF_MODBUS::RestoreConf(FileOfLines(c.lines), *store, model);
        const GeneralConfig& g = store->GeneralSettings;
        EXPECT_EQ(g.ModbusSpeed, c.speed);
        EXPECT_EQ(g.ModbusParity, c.parity);
        EXPECT_EQ(g.ModbusStopBits, c.stopBits);
        EXPECT_EQ(g.ModbusMaster, c.master);
        EXPECT_EQ(g.ModbusAddress, c.address);
    }
}

TEST(GprsFile, MissingSectionGivesDefaultsAndFlagsNeedExactTrue)
{
    const ModelState model = ModelNamed("Bravik RX6");
    auto store = GarbageStore();
    GPRS::RestoreConf(FileOfLines({"[General]", "VERSION=BRAVIK_RX6"}), *store, model);
    // The expected values come from Clear on a second garbage store, which ties both paths
    // together: a default changed in only one of them fails here.
    auto expected = GarbageStore();
    GPRS::Clear(*expected, model);
    EXPECT_TRUE(store->GprsSettings == expected->GprsSettings);

    store = GarbageStore();
    // Only the exact spelling "True" sets a flag, so ALWAYS_CON=true reads as false. 40000 exceeds
    // the 16-bit limit of 32767 and is dropped, whereas the port field is wide enough to hold
    // 70000. Negative numbers are read like others.
    GPRS::RestoreConf(FileOfLines({"[GPRS]", "ALWAYS_CON=true", "ENABLED=True", "APN_RETRIES= 40000",
                                   "APN_RETIME= 30", "SERVER_PORT= 70000", "SERVER_TIMEOUT=x", "FTP_RETRIES=-3",
                                   "FTP_RETIME=-3", "FTP_PASS=s3cret"}),
                      *store, model);
    const GprsConfig& g = store->GprsSettings;
    EXPECT_FALSE(g.AlwaysConnected);
    EXPECT_TRUE(g.GprsEnabled);
    EXPECT_EQ(g.ApnRetries, 10) << "beyond 16 bits: the default";
    EXPECT_EQ(g.ApnRetryTime, 30);
    EXPECT_EQ(g.ServerPort, 70000) << "beyond the box's range, kept as the download keeps it";
    EXPECT_EQ(g.ServerTimeout, 300) << "no number: the default";
    EXPECT_EQ(g.FtpRetries, -3);
    EXPECT_EQ(g.FtpRetryTime, -3);
    EXPECT_EQ(g.FtpPassword, QStringLiteral("s3cret"));
    // The section exists but has no SERVER_IP, so defaults apply key by key and not just to a
    // missing section.
    EXPECT_EQ(g.ServerIp, QStringLiteral("0"));
}

TEST(SampleRateFile, KeysFollowTheModel)
{
    // One file is read for two models, so the differences below come from the model alone.
    const IniFile file = FileOfLines({"[GENERAL]", "SAMPLERATE= 256", "[CAUDAL 0]", "TOTALRATIO= .001",
                                      "[CAUDAL 2]", "TOTALRATIO= 10"});
    auto store = GarbageStore();
    SampleRate::RestoreConf(file, *store, ModelNamed("Sorvo VF"));   // two flow inputs
    EXPECT_EQ(store->GeneralSettings.SampleCount, 256);
    EXPECT_EQ(store->FlowInputs[0].TotalRatio, 0.001f);
    EXPECT_EQ(store->FlowInputs[1].TotalRatio, 1.0f);   // missing: the default
    EXPECT_EQ(store->FlowInputs[2].TotalRatio, 1.0f);   // not read on a two-input model

    store = GarbageStore();
    SampleRate::RestoreConf(file, *store, ModelNamed("Bravik RX5"));   // eight flow inputs, no sampling choice
    // The file says 256, but this model has no sampling choice, so the key is ignored and the
    // default is stored.
    EXPECT_EQ(store->GeneralSettings.SampleCount, 64);
    EXPECT_EQ(store->FlowInputs[2].TotalRatio, 10.0f);

    IniClass ini;
    ini.NewINI();
    SampleRate::SaveConf(ini, *store, ModelNamed("Bravik RX5"));
    // SaveConf follows the same model rule as reading: no SAMPLERATE key here, and sections for
    // flow inputs 0 to 7 only.
    EXPECT_EQ(ini.ReadKey(QStringLiteral("GENERAL"), QStringLiteral("SAMPLERATE")), QString());
    // Numbers are written with a leading blank in place of a sign and without a zero before the
    // point, so 0.001 becomes " .001", the same form the file above uses.
    EXPECT_EQ(ini.ReadKey(QStringLiteral("CAUDAL 0"), QStringLiteral("TOTALRATIO")), QStringLiteral(" .001"));
    EXPECT_EQ(ini.ReadKey(QStringLiteral("CAUDAL 7"), QStringLiteral("TOTALRATIO")), QStringLiteral(" 1"));
    EXPECT_EQ(ini.GetSection(QStringLiteral("CAUDAL 8")), QStringList());
}

// A rate or weight the lists cannot show is kept as written; only a value
// that is no number keeps the default.
TEST(SampleRateFile, ValuesOutsideTheListsAreKept)
{
    const IniFile file = FileOfLines({"[GENERAL]", "SAMPLERATE= 128", "[CAUDAL 0]", "TOTALRATIO= .5", "[CAUDAL 1]",
                                      "TOTALRATIO=x"});
    auto store = GarbageStore();
    SampleRate::RestoreConf(file, *store, ModelNamed("Sorvo VF"));
    EXPECT_EQ(store->GeneralSettings.SampleCount, 128);
    EXPECT_EQ(store->FlowInputs[0].TotalRatio, 0.5f);
    EXPECT_EQ(store->FlowInputs[1].TotalRatio, 1.0f);
    // The item functions turn a stored value into its position in the list. -1 means that no item
    // matches: 0.011 is not rounded to its neighbour 0.01.
    EXPECT_EQ(SampleRate::SampleRateItem(256), 1);
    EXPECT_EQ(SampleRate::TotalizerWeightItem(0.01f), 1);
    EXPECT_EQ(SampleRate::TotalizerWeightItem(0.011f), -1);
}

TEST(AutVozFile, ListMacroAndAcknowledgement)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto store = GarbageStore();
    // Remembered from the garbage, because RestoreConf must leave the count and the checksum as
    // they were.
    const int16_t count = store->VoiceAuthSettings.TelCount;
    const int32_t crc = store->VoiceAuthSettings.TelCrc;
    Aut_Voz::RestoreConf(FileOfLines({"[AUT_VOZ]", "SEND_ACK=True", "TEL 0=", "TEL 1=600111", "TEL 250=600250"}),
                         *store, model);
    // A reference into the store, so the checks after the second RestoreConf see the new values;
    // replacing the store in between would leave it dangling.
    const VoiceAuthConfig& v = store->VoiceAuthSettings;
    EXPECT_EQ(v.TelMacro, -1);   // no "MACRO": no macro, not macro 0
    EXPECT_TRUE(v.TelSendAck);
    EXPECT_TRUE(v.TelList[0].isEmpty());
    EXPECT_EQ(v.TelList[1], QStringLiteral("600111"));
    EXPECT_TRUE(v.TelList[2].isEmpty());   // the earlier list does not survive
    EXPECT_EQ(v.TelList[250], QStringLiteral("600250"));
    EXPECT_EQ(v.TelCount, count);
    EXPECT_EQ(v.TelCrc, crc);

    // This file has no SEND_ACK, so the flag set by the first file must fall back to false.
    Aut_Voz::RestoreConf(FileOfLines({"[AUT_VOZ]", "MACRO= 5"}), *store, model);
    EXPECT_EQ(v.TelMacro, 5);
    EXPECT_FALSE(v.TelSendAck);

    IniClass ini;
    ini.NewINI();
    store->VoiceAuthSettings.TelMacro = -1;
    Aut_Voz::SaveConf(ini, *store, model);
    EXPECT_EQ(ini.ReadKey(QStringLiteral("AUT_VOZ"), QStringLiteral("MACRO")), QStringLiteral("-1"));
    // MACRO and SEND_ACK plus TEL 0 to TEL 250: the list is saved in full, empty numbers included.
    EXPECT_EQ(ini.GetSection(QStringLiteral("AUT_VOZ")).size(), 2 + 251);
}

TEST(GruposFile, MissingGroupGivesZeros)
{
    auto store = GarbageStore();
    Grupos::RestoreConf(FileOfLines({"[GRUPO 0]", "SALIDA= 2", "VOLTAJE= 24", "PERIOD= 150", "[GRUPO 1]",
                                     "SALIDA= 99999", "VOLTAJE= 12"}),
                        *store, ModelNamed("Sorvo VE"));
    EXPECT_EQ(store->AnalogGroups[0].Output, 2);
    EXPECT_EQ(store->AnalogGroups[0].ExcitationVoltage, 24);
    EXPECT_EQ(store->AnalogGroups[0].ActivationPeriod, 150.0f);
    EXPECT_EQ(store->AnalogGroups[1].Output, 0);   // does not fit: skipped
    EXPECT_EQ(store->AnalogGroups[1].ExcitationVoltage, 12);
    // A group without a section must equal a value-initialised one, which covers all its compared
    // fields at once.
    EXPECT_TRUE(store->AnalogGroups[2] == AnalogGroupConfig{});
}

// One value that cannot be read costs only its own key: every reader of
// these pages goes on with the keys after it.
TEST(CommunicationFiles, OneBadValueSkipsOnlyItsKey)
{
    const ModelState model = ModelNamed("Sorvo VE");
    struct Case {
        const char* name;
        std::initializer_list<const char*> lines;
        // One pointer type fits every page because their RestoreConf functions share this
        // signature. A function pointer carries no default arguments, so the translator has to be
        // passed explicitly in the loop.
        void (*restore)(const IniFile&, ConfigStore&, const ModelState&, const TranslateFn&);
        std::function<void(const ConfigStore&)> check;
    };
    // In each case good keys follow the bad one, and the check looks at both. Zentaro differs from
    // the rest: its unreadable off time leaves the store's value in place, where the others take
    // their default.
    const Case cases[] = {
        {"GPRS", {"[GPRS]", "APN_SERVER=movistar", "APN_RETRIES=diez", "APN_RETIME= 45", "SERVER_IP=10.0.0.1"},
         GPRS::RestoreConf,
         [](const ConfigStore& s) {
             EXPECT_EQ(s.GprsSettings.ApnRetries, 10);
             EXPECT_EQ(s.GprsSettings.ApnRetryTime, 45);
             EXPECT_EQ(s.GprsSettings.ServerIp, QStringLiteral("10.0.0.1"));
         }},
        {"MODBUS", {"[MODBUS]", "BAUD= 19200", "PARITY=par", "STOPBITS= 2"}, CONF_MODBUS::RestoreConf,
         [](const ConfigStore& s) {
             EXPECT_EQ(s.GeneralSettings.ModbusSpeed, 19200);
             EXPECT_EQ(s.GeneralSettings.ModbusParity, 0);
             EXPECT_EQ(s.GeneralSettings.ModbusStopBits, 2);
         }},
        {"AUT_VOZ", {"[AUT_VOZ]", "MACRO=x", "SEND_ACK=True", "TEL 0=600111"}, Aut_Voz::RestoreConf,
         [](const ConfigStore& s) {
             EXPECT_EQ(s.VoiceAuthSettings.TelMacro, -1);
             EXPECT_TRUE(s.VoiceAuthSettings.TelSendAck);
             EXPECT_EQ(s.VoiceAuthSettings.TelList[0], QStringLiteral("600111"));
         }},
        {"GRUPO", {"[GRUPO 0]", "SALIDA= 2", "VOLTAJE=doce", "PERIOD= 150"}, Grupos::RestoreConf,
         [](const ConfigStore& s) {
             EXPECT_EQ(s.AnalogGroups[0].Output, 2);
             EXPECT_EQ(s.AnalogGroups[0].ExcitationVoltage, 0);
             EXPECT_EQ(s.AnalogGroups[0].ActivationPeriod, 150.0f);
         }},
        {"ZTR", {"[ZTR]", "OFFTIME= 99999", "SAMPLERATE= 20", "AUX1RATIO= .25"}, Zentaro::RestoreConf,
         [](const ConfigStore& s) {
             EXPECT_EQ(s.ZentaroSettings.ZentaroOffTime, 2);   // kept
             EXPECT_EQ(s.ZentaroSettings.ZentaroSampleRate, 20);
             EXPECT_EQ(s.ZentaroSettings.ZentaroAux1Ratio, 0.25f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = GarbageStore();
        // Sets the value that the ZTR case expects to survive; the checks of the other cases do
        // not look at it.
        store->ZentaroSettings.ZentaroOffTime = 2;
        c.restore(FileOfLines(c.lines), *store, model, {});
        c.check(*store);
    }
}
