#include "channels_ext/e_modbus_data.h"
#include "shell/text_forms.h"
#include "support/file_fixtures.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

// The MODBUS channel sections of both MODBUS models: one section per channel
// of the model, in channel order, read back into the same fields; the port
// section "MODBUS" beside them is neither written nor read.
TEST(ModbusSections, EachModbusModelWritesAndReadsItsChannels)
{
    struct Case {
        const char* model;
        int channels;
    };
    for (const Case c : {Case{"Bravik PVA410", 32}, Case{"Bravik J400 MODBUS", 96}}) {
        SCOPED_TRACE(c.model);
        const ModelState model = ModelNamed(c.model);
        const auto store = GarbageStore();
        for (int i = 0; i < c.channels; ++i) {
            ModbusChannelConfig& m = store->ModbusChannels[i];
            m.Group = static_cast<int16_t>(i % 4);
            m.ValueType = static_cast<int16_t>(i % 3);
            m.LittleEndian = i % 2;
            m.Multiplier = 1;
            m.Mask = 255;
        }
        store->ModbusChannels[c.channels - 1].Group = -1;   // stored without a group
        IniClass ini;
        ini.NewINI();
        ini.WriteKey(QStringLiteral("MODBUS"), QStringLiteral("BAUD"), QStringLiteral(" 9600"));
        E_MODBUS::SaveConf(ini, *store, model);

        QStringList expected{QStringLiteral("MODBUS")};
        for (int i = 0; i < c.channels; ++i)
            expected << QStringLiteral("MODBUS ") + QString::number(i);
        EXPECT_EQ(ini.sectionNames(), expected);
        const QString last = QStringLiteral("MODBUS ") + QString::number(c.channels - 1);
        EXPECT_EQ(ini.ReadKey(last, QStringLiteral("GRUPO")), QStringLiteral("-1"));
        EXPECT_EQ(ini.ReadKey(QStringLiteral("MODBUS 1"), QStringLiteral("TYPE")), QStringLiteral(" 1"));
        EXPECT_EQ(ini.ReadKey(QStringLiteral("MODBUS 1"), QStringLiteral("ENDIAN")), QStringLiteral("True"));
        EXPECT_EQ(ini.ReadKey(QStringLiteral("MODBUS 0"), QStringLiteral("MULT")), QStringLiteral(" 1"));
        EXPECT_EQ(ini.ReadKey(QStringLiteral("MODBUS 0"), QStringLiteral("MASCARA")), QStringLiteral(" 255"));
        EXPECT_FALSE(ini.OutputINI().contains(QStringLiteral("SIZE32")));
        EXPECT_EQ(ini.GetSection(QStringLiteral("MODBUS")).size(), 1) << "the port section is left alone";

        const auto read = GarbageStore();
        E_MODBUS::RestoreConf(IniFile::fromText(ini.OutputINI()), *read, model);
        EXPECT_EQ(StoreDifferences(*read, *store), "");
    }
}

// "SIZE32" only appears in files this program did not write; "True" there
// means the 32-bit value type, whatever "TYPE" says.
TEST(ModbusSections, OlderSize32KeyReadsAsThe32BitType)
{
    auto store = GarbageStore();
    E_MODBUS::RestoreConf(FileOfLines({"[MODBUS 0]", "SIZE32=True", "[MODBUS 1]", "SIZE32=True", "TYPE= 2",
                                       "[MODBUS 2]", "SIZE32=False", "TYPE= 2", "[MODBUS 3]", "SIZE32=true"}),
                          *store, ModelNamed("Bravik J400 MODBUS"));
    EXPECT_EQ(store->ModbusChannels[0].ValueType, 1);
    EXPECT_EQ(store->ModbusChannels[1].ValueType, 1);
    EXPECT_EQ(store->ModbusChannels[2].ValueType, 2);
    EXPECT_EQ(store->ModbusChannels[3].ValueType, 0);   // only "True" is true; no "TYPE": 16-bit
}
