#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "channels/e_digital_data.h"
#include "channels/flags_data.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

namespace {

const ModelState Rx5 = ModelNamed("Bravik RX5");

// The defaults of an analog slot as a file without its keys leaves them.
void ExpectAnalogSlotDefaults(const AlarmConfig& a)
{
    EXPECT_FALSE(a.Enabled);
    EXPECT_TRUE(a.NotifySms);
    EXPECT_FALSE(a.NotifyGprs);
    EXPECT_TRUE(a.AlarmText.isEmpty());
    EXPECT_EQ(a.Minimum, 0.0f);
    EXPECT_EQ(a.Persistence, 0.0f);
    EXPECT_TRUE(a.Always);
    EXPECT_EQ(a.StartTime, TimeOfDay());
    EXPECT_EQ(a.Weekdays, 127);
    EXPECT_EQ(a.Condition, 0);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(a.ActionsHigh[p], 0);
        EXPECT_EQ(a.ActionsLow[p], 0);
        EXPECT_EQ(a.ActionsNormal[p], 0);
    }
}

} // namespace

// A flow input whose keys are partly missing: the missing ones give the
// defaults, including the persistence, condition and actions that Clear
// itself keeps, so nothing of the previous configuration shows through.
TEST(CaudalFile, MissingKeysGiveDefaultsAndPresentOnesAreRead)
{
    auto store = GarbageStore();
    const auto before = GarbageStore();
    Caudal::RestoreConf(FileOfLines({"[CAUDAL 1]", "NOMBRE=Entrada", "INTERFAZ= 6", "HABIL( 0)=True",
                                     "MAXIMO( 0)= 12.5", "PERSISTENCIA( 0)= 3", "FLAG( 0)= 16", "SEMANA( 0)= 256",
                                     "ACTNO( 0 7)= 149", "SIEMPRE( 2)=False", "HABIL( 4)=True"}),
                        *store, Rx5);
    const FlowInputConfig& f = store->FlowInputs[1];
    EXPECT_EQ(f.Name, QStringLiteral("Entrada"));
    EXPECT_EQ(f.Interface, 6);
    EXPECT_EQ(f.Ratio, 1.0f);                   // missing: the default, not 0
    EXPECT_EQ(f.TotalRatio, before->FlowInputs[1].TotalRatio);   // the flow settings page's
    EXPECT_TRUE(f.Alarms[0].Enabled);
    EXPECT_EQ(f.Alarms[0].Maximum, 12.5f);
    EXPECT_EQ(f.Alarms[0].Persistence, 3.0f);
    EXPECT_EQ(f.Alarms[0].Condition, 16);
    EXPECT_EQ(f.Alarms[0].Weekdays, 127);       // 256 is no byte: skipped
    EXPECT_EQ(f.Alarms[0].ActionsNormal[7], 149);
    EXPECT_FALSE(f.Alarms[2].Always);
    ExpectAnalogSlotDefaults(f.Alarms[1]);
    ExpectAnalogSlotDefaults(store->FlowInputs[5].Alarms[3]);
    EXPECT_TRUE(f.Alarms[4] == before->FlowInputs[1].Alarms[4]);   // slot 4 is never read
    EXPECT_EQ(f.Alarms[0].ActionsHigh[8], before->FlowInputs[1].Alarms[0].ActionsHigh[8]);
    EXPECT_TRUE(store->FlowInputs[9] == before->FlowInputs[9]);
}

// Reading never stops: a bad or missing value is skipped and every later
// key of the flag and every later flag is still read.
TEST(FlagsFile, ReadingGoesOnPastBadValues)
{
    auto store = GarbageStore();
    Flags::RestoreConf(FileOfLines({"[FLAG 2]", "HABIL( 0)=True", "SEMANA( 0)= 300", "ACTHI( 0 0)= 99999",
                                    "ACTLO( 0 0)= 5", "INICIO( 0)=late", "FINAL( 0)=23:00:00", "[FLAG 3]",
                                    "SMS( 0)=True", "PERSIST( 0)= 2.5", "REARM( 0)= 4", "[FLAG 15]",
                                    "TEXTO( 0)=Ultimo"}),
                       *store, Rx5);
    const AlarmConfig& f2 = store->FlagAlarms[2].Alarms[0];
    EXPECT_TRUE(f2.Enabled);
    EXPECT_EQ(f2.Weekdays, 127);
    EXPECT_EQ(f2.ActionsHigh[0], 0);
    EXPECT_EQ(f2.ActionsLow[0], 5);
    EXPECT_EQ(f2.StartTime, TimeOfDay());
    EXPECT_EQ(f2.EndTime, TimeOfDay::fromHms(23, 0, 0));
    const AlarmConfig& f3 = store->FlagAlarms[3].Alarms[0];
    EXPECT_TRUE(f3.NotifySms);
    EXPECT_EQ(f3.Persistence, 2.5f);
    EXPECT_EQ(f3.Rearm, 4.0f);
    EXPECT_EQ(store->FlagAlarms[15].Alarms[0].AlarmText, QStringLiteral("Ultimo"));
    // A flag without keys: the flag defaults, no SMS and no GPRS.
    const AlarmConfig& f7 = store->FlagAlarms[7].Alarms[0];
    EXPECT_FALSE(f7.NotifySms);
    EXPECT_FALSE(f7.NotifyGprs);
    EXPECT_TRUE(f7.Always);
    EXPECT_EQ(f7.Weekdays, 127);
    EXPECT_EQ(f7.ActionsHigh[0], 0);
}

TEST(EDigitalFile, DigitalKeysOnly)
{
    auto store = GarbageStore();
    const auto before = GarbageStore();
    E_Digital::RestoreConf(FileOfLines({"[DIGITAL 8]", "NC=True", "PERSIST( 1)= 10", "REARM( 1)= 20",
                                        "PERSISTENCIA( 1)= 99", "MINIMO( 1)= 5", "ACTNO( 1 0)= 9",
                                        "ACTHI( 1 0)= 8"}),
                           *store, Rx5);
    const DigitalInputConfig& d = store->DigitalInputs[8];
    EXPECT_TRUE(d.NormallyClosed);
    EXPECT_EQ(d.Alarms[1].Persistence, 10.0f);
    EXPECT_EQ(d.Alarms[1].Rearm, 20.0f);
    EXPECT_EQ(d.Alarms[1].ActionsHigh[0], 8);
    // Not digital keys: the fields stay as they were.
    EXPECT_EQ(d.Alarms[1].Minimum, before->DigitalInputs[8].Alarms[1].Minimum);
    EXPECT_EQ(d.Alarms[1].ActionsNormal, before->DigitalInputs[8].Alarms[1].ActionsNormal);
}

TEST(EAnalogFile, VfDefaultsSurviveMissingKeys)
{
    auto store = GarbageStore();
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };
    E_Analog::RestoreConf(FileOfLines({"[ANALOG 0]", "NOMBRE=Presion", "IE= 4", "GRUPO= 2"}), *store,
                          ModelNamed("Sorvo VF"), bracket);
    const AnalogInputConfig& a = store->AnalogInputs[0];
    EXPECT_EQ(a.Name, QStringLiteral("Presion"));
    EXPECT_EQ(a.Unit, QStringLiteral("[bar]"));
    EXPECT_EQ(a.ScaleEnd, 10.0f);
    EXPECT_EQ(a.InputStart, 4.0f);
    EXPECT_EQ(a.Group, 2);
    EXPECT_EQ(a.Interface, 0);
}
