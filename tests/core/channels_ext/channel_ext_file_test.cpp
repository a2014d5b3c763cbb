/*
 * Checks how the channel pages read their sections from configuration text and, for the auxiliary
 * inputs, how they write them. The reading tests start from a garbage store, so a default seen
 * afterwards was put there by RestoreConf and not left over. A second garbage store serves as the
 * reference for what must stay untouched; this works because GarbageStore gives the same content
 * on each call.
 */
#include "channels_ext/e_aux_data.h"
#include "channels_ext/e_math_data.h"
#include "channels_ext/e_modbus_data.h"
#include "channels_ext/e_onewire_data.h"
#include "shell/text_forms.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

TEST(EModbusFile, ChannelKeysAndTheirDefaults)
{
    const ModelState pva = ModelNamed("Bravik PVA410");   // 32 channels
    auto store = GarbageStore();
    const auto before = GarbageStore();
    // Each section exercises one rule: 0 the keys and defaults, 1 and 2 the SIZE32 key, 31 the
    // last channel of the model and 32 the first one beyond it. The section without a number holds
    // port settings.
    E_MODBUS::RestoreConf(FileOfLines({"[MODBUS 0]", "SLAVE= 3", "REGADD= 40001", "TYPE= 2", "ENDIAN=true",
                                       "PERSISTENCIA( 0)= 9", "PERSIST( 0)= 4", "ACTNO( 0 7)= 1",
                                       "[MODBUS 1]", "SIZE32=True", "TYPE= 2", "[MODBUS 2]", "SIZE32=False",
                                       "[MODBUS 31]", "NOMBRE=Last", "[MODBUS 32]", "NOMBRE=Beyond",
                                       "[MODBUS]", "BAUD= 1200"}),
                          *store, pva);
    const ModbusChannelConfig& m0 = store->ModbusChannels[0];
    // The blank written before a number is skipped when it is read.
    EXPECT_EQ(m0.SlaveAddress, 3);
    EXPECT_EQ(m0.RegisterAddress, 40001);
    EXPECT_EQ(m0.ValueType, 2);
    EXPECT_FALSE(m0.LittleEndian);              // only "True" is true
    // The text also holds "PERSISTENCIA( 0)= 9", the spelling other pages use; 4 and not 9 shows
    // that it is ignored here.
    EXPECT_EQ(m0.Alarms[0].Persistence, 4.0f);  // "PERSIST(" on this page
    EXPECT_EQ(m0.Alarms[0].ActionsNormal[7], 1);
    // Missing keys: Clear's defaults, and zero for what Clear keeps.
    EXPECT_EQ(m0.Multiplier, 1.0f);
    // Clear keeps the group, but reading a file does not: without the key, the garbage value is
    // replaced by 0.
    EXPECT_EQ(m0.Group, 0);
    EXPECT_FALSE(m0.AnalogMode);
    EXPECT_EQ(m0.Constant, 0.0f);
    EXPECT_EQ(m0.Alarms[0].Condition, 0);
    // The page uses alarm slot 0 only, so slot 1 still has its garbage.
    EXPECT_TRUE(m0.Alarms[1] == before->ModbusChannels[0].Alarms[1]);

    // SIZE32=True wins over the "TYPE= 2" that follows it in the same section.
    EXPECT_EQ(store->ModbusChannels[1].ValueType, 1);   // older 32-bit mark
    // SIZE32=False selects nothing by itself, and with no TYPE key the type falls to 0.
    EXPECT_EQ(store->ModbusChannels[2].ValueType, 0);
    EXPECT_EQ(store->ModbusChannels[31].Name, QStringLiteral("Last"));
    EXPECT_TRUE(store->ModbusChannels[32] == before->ModbusChannels[32]);   // beyond the model
}

TEST(EOneWireFile, ProbeKeys)
{
    auto store = GarbageStore();
    // Probe 0 lacks ADDRESS2 while probe 1 has it with no text, to tell a missing key from an
    // empty one.
    E_OneWire::RestoreConf(FileOfLines({"[1WIRE 0]", "ID=True", "ADDRESS1=040.001.002.003", "INTERFAZ= 4",
                                        "[1WIRE 1]", "ADDRESS2="}),
                           *store, ModelNamed("Bravik RX6"));
    const OneWireProbeConfig& p0 = store->OneWireProbes[0];
    EXPECT_TRUE(p0.UseProbeId);
    EXPECT_EQ(p0.Address1, QStringLiteral("040.001.002.003"));
    EXPECT_EQ(p0.Address2, QStringLiteral("0"));   // missing: the default
    EXPECT_EQ(p0.Interface, 4);
    const OneWireProbeConfig& p1 = store->OneWireProbes[1];
    EXPECT_FALSE(p1.UseProbeId);                   // missing: single-probe mode
    EXPECT_TRUE(p1.Address2.isEmpty());            // present and empty
}

TEST(EMathFile, ChannelsOfTheModelOnly)
{
    auto store = GarbageStore();
    const auto before = GarbageStore();
    // The equation has an equals sign of its own, so a line may be split at its first one only.
    E_Math::RestoreConf(FileOfLines({"[MATH 3]", "ECUACION=F1=A0*2", "INTERFAZ= 6", "[MATH 4]", "NOMBRE=x"}),
                        *store, ModelNamed("Bravik RX5"));   // four math channels
    EXPECT_EQ(store->MathChannels[3].Equation, QStringLiteral("F1=A0*2"));
    EXPECT_EQ(store->MathChannels[3].Interface, 6);
    // The section has no key for this flag, so a channel read from a sparse file ends up with SMS
    // notification on.
    EXPECT_TRUE(store->MathChannels[3].Alarms[0].NotifySms);
    // Channel 4 has a section in the text, but the model stops at channel 3, so it is skipped.
    EXPECT_TRUE(store->MathChannels[4] == before->MathChannels[4]);
}

// The auxiliary inputs have sections of their own, which no configuration
// file holds; what one writes the other reads.
TEST(EAuxFile, SectionsReadBackWhatTheyWrite)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto store = GarbageStore();
    IniClass ini;
    ini.NewINI();
    E_Aux::SaveConf(ini, *store, model);
    // Slot numbers in keys carry a leading blank, as in "( 3)"; the last slot shows that all four
    // are reached.
    EXPECT_EQ(ini.ReadKey(QStringLiteral("AUX 0"), QStringLiteral("PERSISTENCIA( 3)")),
              BlankNumber(store->AuxInputs[0].Alarms[3].Persistence));
    auto read = GarbageStore();
    // Both garbage stores start out equal, so without this change a RestoreConf that did nothing
    // would pass the comparison below.
    for (int i = 0; i <= 3; ++i)
        read->AuxInputs[i].Name = QStringLiteral("other");
    E_Aux::RestoreConf(IniFile::fromText(ini.OutputINI()), *read, model);
    EXPECT_EQ(StoreDifferences(*read, *store), "");
}
