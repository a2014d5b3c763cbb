/*
 * Clears a copy of a garbage-filled ConfigStore through each settings page and checks which fields
 * change. The untouched original is the reference: the listed fields must hold the given defaults,
 * and the closing StoreDifferences call must then find nothing else changed. That comparison has
 * to come after the field checks, and a field that a Clear starts to write needs its own check
 * before it. The last test needs no store: it repairs a ZentaroConfig in place.
 */
#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/general_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/sample_rate_data.h"
#include "settings/zentaro_data.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

// The phone numbers 0..20 are emptied; their priorities, privileges and
// masks are left as they were.
TEST(GeneralClear, WritesGeneralFieldsAndEmptiesPhoneNumbersOnly)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    General::Clear(*after, ModelNamed("Bravik RX5"));

    // Both names refer into the stores instead of copying the settings, so the field checks and
    // the closing comparison look at the same objects.
    GeneralConfig& a = after->GeneralSettings;
    const GeneralConfig& b = before->GeneralSettings;
    EXPECT_WRITTEN(a, b, DeviceName, QString());
    EXPECT_WRITTEN(a, b, SmsCentre, QString());
    EXPECT_WRITTEN(a, b, ResendTime, 10);
    EXPECT_WRITTEN(a, b, ResendCount, 3);
    EXPECT_WRITTEN(a, b, OwnPhone, QString());
    EXPECT_WRITTEN(a, b, RestoreMessage, QString());
    for (int i = 0; i <= 20; ++i)
        EXPECT_WRITTEN(a, b, PhoneNumbers[i], QString());
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(ConfModbusClear, WritesBusDefaults)
{
    // The bus settings share GeneralSettings with the page tested above, so the closing comparison
    // also shows that this Clear leaves names, phones and resend values alone.
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    CONF_MODBUS::Clear(*after, ModelNamed("Bravik PVA410"));

    GeneralConfig& a = after->GeneralSettings;
    const GeneralConfig& b = before->GeneralSettings;
    EXPECT_WRITTEN(a, b, ModbusSpeed, 9600);
    EXPECT_WRITTEN(a, b, ModbusParity, 0);
    EXPECT_WRITTEN(a, b, ModbusStopBits, 1);
    EXPECT_WRITTEN(a, b, ModbusMaster, true);
    EXPECT_WRITTEN(a, b, ModbusAddress, 1);
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// Inputs 0..7 get one cubic metre per count; input 8 is not touched.
TEST(SampleRateClear, WritesSampleCountAndTotalRatioOfInputsZeroToSeven)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    SampleRate::Clear(*after, ModelNamed("Sorvo VF"));

    EXPECT_WRITTEN(*after, *before, GeneralSettings.SampleCount, 64);
    // Sorvo VF has two flow inputs, yet all eight ratios are reset: Clear does not stop at the
    // model's count.
    for (int i = 0; i <= 7; ++i)
        EXPECT_WRITTEN(*after, *before, FlowInputs[i].TotalRatio, 1.0f);
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(GruposClear, ZeroesGroupsZeroToThree)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    Grupos::Clear(*after, ModelNamed("Sorvo VE"));

    for (int g = 0; g <= 3; ++g) {
        EXPECT_WRITTEN(*after, *before, AnalogGroups[g].Output, 0);
        EXPECT_WRITTEN(*after, *before, AnalogGroups[g].ExcitationVoltage, 0);
        EXPECT_WRITTEN(*after, *before, AnalogGroups[g].ActivationPeriod, 0);
    }
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(GprsClear, WritesEveryField)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    GPRS::Clear(*after, ModelNamed("Bravik RX6"));

    GprsConfig& a = after->GprsSettings;
    const GprsConfig& b = before->GprsSettings;
    EXPECT_WRITTEN(a, b, ApnServer, QString());
    EXPECT_WRITTEN(a, b, ApnPassword, QString());
    EXPECT_WRITTEN(a, b, ApnUser, QString());
    EXPECT_WRITTEN(a, b, ApnRetries, 10);
    EXPECT_WRITTEN(a, b, ApnRetryTime, 60);
    EXPECT_WRITTEN(a, b, ApnTimeout, 120);
    EXPECT_WRITTEN(a, b, AlwaysConnected, false);
    EXPECT_WRITTEN(a, b, GprsEnabled, false);
    // The default address is the text "0", not an empty string; the FTP address below follows the
    // same rule.
    EXPECT_WRITTEN(a, b, ServerIp, QStringLiteral("0"));
    EXPECT_WRITTEN(a, b, ServerPort, 0);
    EXPECT_WRITTEN(a, b, ServerTimeout, 300);
    EXPECT_WRITTEN(a, b, FtpServerIp, QStringLiteral("0"));
    EXPECT_WRITTEN(a, b, FtpPath, QString());
    EXPECT_WRITTEN(a, b, FtpUser, QString());
    EXPECT_WRITTEN(a, b, FtpPassword, QString());
    EXPECT_WRITTEN(a, b, FtpRetries, 10);
    EXPECT_WRITTEN(a, b, FtpRetryTime, 60);
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

// These two pages reset only their own controls.
TEST(ZentaroAndVoiceListClear, LeaveTheStoreAlone)
{
    auto before = GarbageStore();
    auto after = std::make_unique<ConfigStore>(*before);
    Zentaro::Clear(*after, ModelNamed("Sorvo VE"));
    Aut_Voz::Clear(*after, ModelNamed("Sorvo VE"));
    // No field was checked beforehand, so a single value written by either Clear makes this fail.
    EXPECT_EQ(StoreDifferences(*after, *before), "");
}

TEST(ZentaroCorrectSettings, ReplacesOutOfRangeValuesByFirstValidOnes)
{
    struct Case {
        int16_t offTime, sampleRate;
        int16_t wantOffTime, wantSampleRate;
        bool changed;
    };
    // Off times 1 to 3 and rates 3, 5, 10, 20 and 30 pass. Each field is judged alone and gets its
    // first valid value, not the nearest: {2, 31} keeps the 2 and turns 31 into 3, not 30.
    const Case cases[] = {
        {0, 0, 1, 3, true},       // a fresh store
        {1, 3, 1, 3, false},
        {3, 30, 3, 30, false},
        {2, 5, 2, 5, false},
        {2, 10, 2, 10, false},
        {2, 20, 2, 20, false},
        {4, 20, 1, 20, true},
        {-1, 4, 1, 3, true},
        {2, 31, 2, 3, true},
    };
    for (const Case& k : cases) {
        ZentaroConfig z{k.offTime, k.sampleRate, 2.5f};
        EXPECT_EQ(Zentaro::CorrectSettings(z), k.changed) << k.offTime << " " << k.sampleRate;
        EXPECT_EQ(z.ZentaroOffTime, k.wantOffTime);
        EXPECT_EQ(z.ZentaroSampleRate, k.wantSampleRate);
        // The ratio must come through unchanged even when a neighbouring field is replaced.
        EXPECT_EQ(z.ZentaroAux1Ratio, 2.5f);
    }
}
