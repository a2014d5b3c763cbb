#include "shell/page_registry.h"

#include "shell/clear_all_pages.h"
#include "shell/nav_tree.h"
#include "support/store_fixtures.h"

#include <QStringList>
#include <gtest/gtest.h>

// Each window has its one row, found by its id and named as the tree names
// it; only configuration pages have a store part.
TEST(PageRegistry, EveryPageHasItsEntryAndName)
{
    int configPages = 0;
    for (const PageInfo& page : Pages()) {
        SCOPED_TRACE(page.name);
        EXPECT_EQ(&PageOf(page.id), &page);
        EXPECT_EQ(NavPageName(page.id), QString::fromLatin1(page.name));
        if (page.isConfigPage()) {
            ++configPages;
            EXPECT_TRUE(page.SaveConf && page.RestoreConf && page.InFile);
        } else {
            EXPECT_FALSE(page.SaveConf || page.RestoreConf);
        }
    }
    EXPECT_EQ(configPages, 21);
    EXPECT_EQ(NavPageName(NavPage::Terminal), QStringLiteral("Terminal"));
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
        for (const PageInfo* page : FileOrder()) {
            const NavPage id = page->id;
            bool expected = true;
            if (id == NavPage::E_MODBUS)
                expected = r.modbusChannels;
            else if (id == NavPage::E_Modular)
                expected = r.expansion;
            else if (id == NavPage::E_OneWire)
                expected = r.probes;
            EXPECT_EQ(PageInFile(id, model), expected) << page->name;
        }
        EXPECT_FALSE(PageInFile(NavPage::Zentaro, model));
        EXPECT_FALSE(PageInFile(NavPage::E_Aux, model));
        EXPECT_FALSE(PageInFile(NavPage::Terminal, model));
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
