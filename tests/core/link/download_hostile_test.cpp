// Replies a garbled link or a faulty device could send: texts with control
// characters, and values that the configuration file could not carry back.

#include "download_fixture.h"

#include "link/device_features.h"
#include "link/download_parser.h"
#include "shell/channel_ids.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/ini.h"

#include <gtest/gtest.h>

#include <memory>

// A line holding a control character is refused like a garbled one: nothing
// of it is stored and the line number stays expected, so the download asks
// again (or fails) instead of keeping a text that would break the file.
TEST(DownloadHostile, LinesWithControlCharactersAreRefused)
{
    const QString lines[] = {
        QStringLiteral("#BD000DNAME,Pozo 3\n[CAUDAL 0]\nNOMBRE=inyectado"),
        QStringLiteral("#BD000DINAME,0,Puerta\r"),
        QStringLiteral("#BD000FLOWUNIT,0,m3\t"),
        QStringLiteral("#BD000MACRO,{abc\x01}"),
        QString(QStringLiteral("#BD000REST,ok")) + QChar(0x85),   // a C1 control (NEL)
    };
    for (const QString& line : lines) {
        auto store = GarbageStore();
        ConfigDownloadParser parser(*store, 0);
        parser.startAttempt();
        const ConfigStore before = *store;
        EXPECT_FALSE(parser.ParseConfigLine(line)) << qPrintable(line);
        EXPECT_EQ(parser.expectedLine(), 0);
        EXPECT_EQ(StoreDifferences(before, *store), "") << qPrintable(line);
    }
}

namespace {

// What a download stores, written to a file and read back into a fresh store.
std::unique_ptr<ConfigStore> SavedAndReopened(const ConfigStore& store, const ModelState& model)
{
    const QString text = BuildConfigDocument(store, model).OutputINI();
    auto reopened = std::make_unique<ConfigStore>();
    ClearAllPages(*reopened, model);
    RestoreConfigPages(IniFile::fromText(text), *reopened, model);
    return reopened;
}

} // namespace

// Whatever the device sends for the telephone entries and the MODBUS port, the
// store a download leaves survives a save and an open unchanged.
TEST(DownloadHostile, WhatADownloadStoresSurvivesSaveAndOpen)
{
    const ModelState model = ModelNamed("Bravik J400 MODBUS");
    const int32_t features = DeviceFeature::ExtendedPhoneMasks | DeviceFeature::ModbusSlave
        | DeviceFeature::ModbusParityStopBits;
    const struct {
        const char* line;
        std::function<void(const ConfigStore&)> expect;
    } cases[] = {
        // priority 9, privilege 7, mask mode 3 are stored as received; the
        // mask keeps its channels in order, without the gap and the code 5
        // that has no tag
        {"TLF,0,+34600111222,9,7,0,3,21,255,5,22,255,255,255,255,255,255,255,255,255,255,255,255",
         [](const ConfigStore& s) {
             EXPECT_EQ(s.GeneralSettings.PhoneNumbers[0], "+34600111222");
             EXPECT_EQ(s.GeneralSettings.PhonePriority[0], 9);
             EXPECT_EQ(s.GeneralSettings.PhonePrivilege[0], 7);
             EXPECT_EQ(s.GeneralSettings.PhoneMaskMode[0], 3);
             EXPECT_EQ(s.GeneralSettings.PhoneMask[0][0], 21);
             EXPECT_EQ(s.GeneralSettings.PhoneMask[0][1], 22);
             EXPECT_EQ(s.GeneralSettings.PhoneMask[0][2], EmptyChannelCode);
         }},
        {"TLF,1,+34600111333,8,3,0,2,21,255",
         [](const ConfigStore& s) {
             EXPECT_EQ(s.GeneralSettings.PhonePriority[1], 8);
             EXPECT_EQ(s.GeneralSettings.PhonePrivilege[1], 3);
             EXPECT_EQ(s.GeneralSettings.PhoneMaskMode[1], 2);
         }},
        {"TLF,2,+34600111444,-1,-2,0,-1,255", {}},
        // stop bits 0 is one stop bit
        {"MODBUS.PRM,19200,0,5,2,0",
         [](const ConfigStore& s) { EXPECT_EQ(s.GeneralSettings.ModbusStopBits, 1); }},
        {"MODBUS.PRM,9600,0,5,1,2",
         [](const ConfigStore& s) { EXPECT_EQ(s.GeneralSettings.ModbusStopBits, 2); }},
    };
    for (const auto& c : cases) {
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        store->SourceModel = model.CurrentModelName;   // as a download leaves it
        ConfigDownloadParser parser(*store, features);
        parser.startAttempt();
        ASSERT_TRUE(parser.ParseConfigLine(ConfigLine(0, QString::fromLatin1(c.line)))) << c.line;
        if (c.expect)
            c.expect(*store);
        auto back = SavedAndReopened(*store, model);
        EXPECT_EQ(StoreDifferences(*store, *back), "") << c.line;
    }
}
