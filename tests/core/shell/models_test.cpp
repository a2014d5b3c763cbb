/*
 * Checks how picking a model by name fills a ModelState: one flag, the product identifier, the
 * position in the model list and the channel counts. It covers a first switch, a switch from one
 * model to another, and a refused name that must leave the earlier state alone. Lookups by product
 * number and by identifier are checked apart, since they need no ModelState.
 */
#include "shell/models.h"

#include <gtest/gtest.h>

TEST(Models, SwitchSetsFlagIdentifierAndCounts)
{
    struct Case {
        const char* name;
        const char* productId;
        std::array<int, 8> counts;  // analog, digital, flow, modbus, probes, outputs, math, expansion
    };
    const Case cases[] = {
        {"Bravik RX5", "BRAVIK_RX5", {0, 8, 8, 0, 4, 6, 4, 0}},
        {"Bravik RX6", "BRAVIK_RX6", {0, 9, 8, 0, 4, 2, 4, 0}},
        {"Bravik PVA410", "PVA410", {4, 8, 8, 32, 0, 4, 4, 0}},
        {"Bravik J400", "BRAVIK_J400", {2, 2, 2, 0, 0, 1, 16, 96}},
        {"Bravik J400 MODBUS", "BRAVIK_J400 MODBUS", {2, 2, 2, 96, 0, 1, 16, 0}},
        {"Sorvo VF", "SORVO_VF", {1, 4, 2, 0, 0, 0, 4, 0}},
        {"Sorvo VE", "SORVO", {4, 8, 8, 0, 0, 0, 4, 0}},
    };
    // Rows stand in index order: row i is compared with index() and with flags[i], so a new model
    // needs the same position in this table and in the flags array, and the table needs ModelCount
    // rows.
    for (int i = 0; i < ModelCount; ++i) {
        const Case& c = cases[i];
        ModelState m;
        ASSERT_TRUE(m.TargetDeviceChange(QString::fromLatin1(c.name))) << c.name;
        EXPECT_EQ(m.index(), i) << c.name;
        EXPECT_EQ(m.TargetProductId, QString::fromLatin1(c.productId));
        const std::array<int, 8> got = {m.AnalogCount, m.DigitalCount, m.FlowCount, m.ModbusCount,
                                        m.OneWireCount, m.OutputCount, m.MathCount, m.ExpChannelCount};
        EXPECT_EQ(got, c.counts) << c.name;
        EXPECT_EQ(m.AuxInputCount, 0);
        const bool flags[] = {m.IsRX5, m.IsRX6, m.IsPVA410, m.IsJ400, m.IsJ400Modbus, m.IsVF, m.IsVE};
        for (int f = 0; f < ModelCount; ++f)
            EXPECT_EQ(flags[f], f == i) << c.name << " flag " << f;
    }
}

TEST(Models, J400ModbusAfterJ400ClearsExpansion)
{
    ModelState m;
    m.TargetDeviceChange("Bravik J400");
    // The 96 channels move from ExpChannelCount to ModbusCount, so the second switch has to write
    // zeros too, not just the new model's nonzero values.
    m.TargetDeviceChange("Bravik J400 MODBUS");
    EXPECT_FALSE(m.IsJ400);
    EXPECT_TRUE(m.IsJ400Modbus);
    EXPECT_EQ(m.ExpChannelCount, 0);
    EXPECT_EQ(m.ModbusCount, 96);
    EXPECT_EQ(m.caption(), "Tesselar Bravik J400 MODBUS v5.61");
}

TEST(Models, UnknownNameIsRefusedAndChangesNothing)
{
    ModelState m;
    // A model is picked first, so that a refused name which reset the state would show up as lost
    // values.
    m.TargetDeviceChange("Sorvo VE");
    for (const char* bad : {"sorvo ve", "Sorvo VE ", "", "Bravik RX7"}) {
        EXPECT_FALSE(m.TargetDeviceChange(QString::fromLatin1(bad))) << bad;
        EXPECT_TRUE(m.IsVE);
        EXPECT_EQ(m.CurrentModelName, "Sorvo VE");
        EXPECT_EQ(m.TargetProductId, "SORVO");
        EXPECT_EQ(m.AnalogCount, 4);
    }
}

TEST(Models, ProductNumbersAndIdentifiers)
{
    EXPECT_EQ(ModelNameForProductNumber(1), "Sorvo VE");
    EXPECT_EQ(ModelNameForProductNumber(2), "Bravik PVA410");
    EXPECT_EQ(ModelNameForProductNumber(7), "Bravik J400 MODBUS");
    EXPECT_TRUE(ModelNameForProductNumber(0).isEmpty());
    EXPECT_TRUE(ModelNameForProductNumber(8).isEmpty());
    EXPECT_TRUE(ModelNameForProductNumber(-1).isEmpty());
    EXPECT_EQ(ModelIndexForProductId("SORVO"), VE);
    EXPECT_EQ(ModelIndexForProductId("BRAVIK_J400 MODBUS"), J400Modbus);
    EXPECT_FALSE(ModelIndexForProductId("sorvo").has_value());
}
