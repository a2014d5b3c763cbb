/*
 * Checks how expansion channels are written to and read from configuration text. A channel has a
 * "MINPUT n" section with its common keys and, depending on its mode, one further section such as
 * "MINPUT.A n" for the analog part. Writing starts from cleared defaults so that the expected text
 * is known, and reading starts from garbage so that a default must have been stored to be seen.
 */
#include "expansion/e_modular_data.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

namespace {

const ModelState J400Model = ModelNamed("Bravik J400");

} // namespace

// Only the part of the channel's mode is written, after the common keys.
TEST(EModularFile, WritesTheModeSectionOnly)
{
    auto store = std::make_unique<ConfigStore>();
    // Gives the fields not set below known values; the expected text relies on them.
    E_Modular::Clear(*store, J400Model);
    store->ExpChannels[0].Mode = 4;
    store->ExpChannels[0].Group = 3;
    store->ExpChannels[0].Analog.Interface = 3;
    store->ExpChannels[1].Mode = 5;
    store->ExpChannels[1].Output.Name = QStringLiteral("Bomba");
    // Mode 7 has no part, so channel 2 gets its common section and nothing more.
    store->ExpChannels[2].Mode = 7;
    IniClass ini;
    ini.NewINI();
    E_Modular::SaveConf(ini, *store, J400Model);
    const QString text = ini.OutputINI();

    const QList<QString> names = SectionNames(text);
    EXPECT_EQ(names.mid(0, 6), (QList<QString>{"MINPUT 0", "MINPUT.A 0", "MINPUT 1", "MINPUT.DO 1", "MINPUT 2",
                                                "MINPUT 3"}));
    // One common section for each of the 128 channels, plus the mode sections of channels 0 and 1.
    EXPECT_EQ(names.size(), 128 + 2);
    EXPECT_EQ(SectionText(text, QStringLiteral("MINPUT 0")),
              QStringLiteral("[MINPUT 0]\r\nMODO= 4\r\nDIR= 0\r\nENTRADA= 0\r\nGRUPO= 3"));
    const QStringList analog = SectionText(text, QStringLiteral("MINPUT.A 0")).split(QStringLiteral("\r\n"));
    // The group appears here a second time, with the same value as in the common section.
    EXPECT_EQ(analog.mid(0, 10).join(QLatin1Char('|')),
              QStringLiteral("[MINPUT.A 0]|NOMBRE=|UNIDAD=|INTERFAZ= 3|IE= 0|FE= 0|EqIE= 0|EqFE= 0|GRUPO= 3|"
                             "HABIL( 0)=False"));
    // The header and the eight keys from NOMBRE to GRUPO make 9 lines; the other 40 are alarm slot
    // 0, from "HABIL( 0)" to "ACTNO( 0 7)".
    EXPECT_EQ(analog.size(), 1 + 8 + 16 + 24);
    EXPECT_EQ(analog.back(), QStringLiteral("ACTNO( 0 7)= 0"));
    EXPECT_EQ(SectionText(text, QStringLiteral("MINPUT.DO 1")), QStringLiteral("[MINPUT.DO 1]\r\nNOMBRE=Bomba"));
}

TEST(EModularFile, ReadingRules)
{
    auto store = GarbageStore();
    const auto before = GarbageStore();
    // Each channel carries one rule: 0 fallbacks and a section of the wrong mode, 1 number forms,
    // 2 a group given twice, 3 an unreadable mode and 4 a mode without a part.
    E_Modular::RestoreConf(FileOfLines({"[MINPUT 0]", "MODO= 4", "GRUPO= 5", "[MINPUT.A 0]", "INTERFAZ= 2",
                                        "SEMANA( 0)= 300", "[MINPUT.D 0]", "NOMBRE=not read",
                                        "[MINPUT 1]", "MODO= 2.5", "DIR= 3", "[MINPUT.Q 1]", "RATIO= .25",
                                        "PERSISTENCIA( 0)= 6", "[MINPUT 2]", "MODO= 4", "GRUPO= 6",
                                        "[MINPUT.A 2]", "INTERFAZ= 3", "GRUPO= 7", "[MINPUT 3]", "MODO=x",
                                        "[MINPUT 4]", "MODO= 7"}),
                           *store, J400Model);
    const auto& ch = store->ExpChannels;
    EXPECT_EQ(ch[0].Mode, 4);
    EXPECT_EQ(ch[0].Group, 5);                 // the analog section has no "GRUPO": kept
    EXPECT_EQ(ch[0].Analog.Interface, 1);     // anything but 3 is 4-20 mA
    // The file's 300 ends as 127; cutting it to eight bits would have left 44.
    EXPECT_EQ(ch[0].Analog.Alarms[0].Weekdays, 127);
    EXPECT_TRUE(ch[0].Digital.Name.isEmpty()); // not the channel's mode: the default
    EXPECT_EQ(ch[1].Mode, 2);                  // a half goes to the even neighbour
    EXPECT_EQ(ch[1].Address, 3);
    // The file has ".25", so a number without its leading zero is accepted.
    EXPECT_EQ(ch[1].Flow.Ratio, 0.25f);
    EXPECT_EQ(ch[1].Flow.Alarms[0].Persistence, 6.0f);
    // Clear keeps this field on the flow part, but a reading without the key sets it to 0.
    EXPECT_EQ(ch[1].Flow.Alarms[0].Condition, 0);
    // The analog section is read after the common one, so its 7 replaces the 6.
    EXPECT_EQ(ch[2].Group, 7);
    EXPECT_EQ(ch[2].Analog.Interface, 3);
    // A mode that is not a number falls back to 0 in place of keeping the garbage.
    EXPECT_EQ(ch[3].Mode, 0);
    EXPECT_EQ(ch[4].Mode, 7);                  // kept as read, no part
    // Action lists of a part that is not read keep what they held, as Clear does not reset them
    // either.
    EXPECT_EQ(ch[0].Flow.Alarms[0].ActionsHigh, before->ExpChannels[0].Flow.Alarms[0].ActionsHigh);
    EXPECT_TRUE(ch[128] == before->ExpChannels[128]);
}
