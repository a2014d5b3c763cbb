#include "shell/page_registry.h"

#include "shell/clear_all_pages.h"
#include "support/store_fixtures.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString Names(std::span<const PageId> order)
{
    QStringList names;
    for (PageId id : order)
        names.append(QString::fromLatin1(PageOf(id).name));
    return names.join(QLatin1Char(' '));
}

} // namespace

TEST(PageRegistry, CallingOrders)
{
    EXPECT_EQ(Names(StartupClearOrder()),
              "Caudal CTimer E_Analog E_Math E_Digital General Grupos LTimer WTimer MTimer E_MODBUS Macros GPRS "
              "Flags Zentaro E_Aux E_OneWire Aut_Voz CONF_MODBUS E_Modular");
    EXPECT_EQ(Names(DownloadClearOrder()),
              "Caudal CTimer E_Analog E_Math E_Digital General Grupos LTimer WTimer MTimer E_MODBUS Macros GPRS "
              "Flags Zentaro E_Aux E_OneWire Aut_Voz CONF_MODBUS SampleRate E_Modular");
    EXPECT_EQ(Names(DownloadLoadDataOrder()),
              "Caudal CTimer E_Analog E_Math E_Digital General Grupos LTimer WTimer MTimer E_MODBUS Macros GPRS "
              "Flags Zentaro E_Aux E_OneWire CONF_MODBUS SampleRate E_Modular");
    EXPECT_EQ(Names(FileOrder()),
              "E_Analog Caudal E_Digital CTimer WTimer MTimer LTimer General Grupos E_MODBUS E_Modular Macros GPRS "
              "Flags E_Math Aut_Voz CONF_MODBUS E_OneWire SampleRate");
}

TEST(PageRegistry, EveryPageHasItsEntryAndName)
{
    for (int i = 0; i < PageCount; ++i) {
        const PageInfo& page = PageOf(static_cast<PageId>(i));
        SCOPED_TRACE(page.name);
        EXPECT_EQ(page.id, static_cast<PageId>(i));
        EXPECT_EQ(PageNamed(QString::fromLatin1(page.name)), page.id);
        EXPECT_TRUE(page.Clear && page.SaveConf && page.RestoreConf && page.InFile);
    }
    EXPECT_EQ(PageNamed(u"e_analog"), std::nullopt);
    EXPECT_EQ(PageNamed(u"Terminal"), std::nullopt);
}

// Which pages a file of each model holds.
TEST(PageRegistry, ModelConditionsForFiles)
{
    struct Row {
        const char* model;
        bool modbusChannels, expansion, probes;
    };
    const Row rows[] = {
        {"Bravik RX5", false, false, true},       {"Bravik RX6", false, false, true},
        {"Bravik PVA410", true, false, false},    {"Bravik J400", false, true, false},
        {"Bravik J400 MODBUS", true, false, false}, {"Sorvo VF", false, false, false},
        {"Sorvo VE", false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        const ModelState model = ModelNamed(r.model);
        for (PageId id : FileOrder()) {
            bool expected = true;
            if (id == PageId::E_MODBUS)
                expected = r.modbusChannels;
            else if (id == PageId::E_Modular)
                expected = r.expansion;
            else if (id == PageId::E_OneWire)
                expected = r.probes;
            EXPECT_EQ(PageInFile(id, model), expected) << PageOf(id).name;
        }
        EXPECT_FALSE(PageInFile(PageId::Zentaro, model));
        EXPECT_FALSE(PageInFile(PageId::E_Aux, model));
    }
}

// The registry's Clear of each page is that page's own: ClearAllPages runs
// them in the download order and gives each page's defaults, the VF
// pressure unit translated.
TEST(PageRegistry, ClearAllPagesWritesEveryPagesDefaults)
{
    const ModelState vf = ModelNamed("Sorvo VF");
    auto store = GarbageStore();
    ClearAllPages(*store, vf, [](const QString& s) { return "[" + s + "]"; });
    EXPECT_EQ(store->AnalogInputs[0].Unit, QStringLiteral("[bar]"));
    EXPECT_EQ(store->GeneralSettings.ModbusSpeed, 9600);
    EXPECT_EQ(store->GeneralSettings.SampleCount, 64);
    EXPECT_EQ(store->FlowInputs[7].TotalRatio, 1.0f);
    EXPECT_EQ(store->GprsSettings.ServerTimeout, 300);
    EXPECT_EQ(store->ExpChannels[127].Analog.Interface, 1);
    EXPECT_EQ(store->CyclicTimers[15].Weekdays, 127);
    EXPECT_TRUE(store->MacroTable.MacroLines[55].isEmpty());
}
