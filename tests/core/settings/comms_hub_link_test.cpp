/*
 * Checks that DownloadIntoStore hands the download function a separate store set to defaults, and
 * that the working store takes over the result only when that function returns true.
 */
#include "settings/comms_hub_link.h"

#include "shell/clear_all_pages.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

TEST(DownloadIntoStoreTest, FailedDownloadKeepsTheWorkingStore)
{
    const ModelState model = ModelNamed("Bravik RX5");
    // Filled with garbage so that a value reset to its default by mistake differs from the copy
    // taken next.
    auto working = GarbageStore();
    const auto before = std::make_unique<ConfigStore>(*working);
    const bool ok = DownloadIntoStore(*working, model, {}, [](ConfigStore& fresh) {
        // Half the configuration arrived before the line broke.
        EXPECT_EQ(fresh.GeneralSettings.ResendTime, 10) << "the copy starts from the defaults";
        fresh.GeneralSettings.DeviceName = "half";
        fresh.FlowInputs[0].Ratio = 2.5f;
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(StoreDifferences(*working, *before), "");
}

TEST(DownloadIntoStoreTest, SuccessfulDownloadReplacesTheStoreOverDefaults)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto working = GarbageStore();
    const auto before = std::make_unique<ConfigStore>(*working);
    ASSERT_TRUE(DownloadIntoStore(*working, model, {}, [](ConfigStore& fresh) {
        fresh.GeneralSettings.DeviceName = "Pozo 3";
        return true;
    }));
    // The expected store is built from the old one by clearing the pages, setting the macro line
    // count to 0 and adding the downloaded name, so fields that no page clears keep their old
    // values.
    auto expected = std::make_unique<ConfigStore>(*before);
    ClearAllPages(*expected, model);
    expected->MacroTable.MacroLineCount = 0;
    expected->GeneralSettings.DeviceName = "Pozo 3";
    EXPECT_EQ(StoreDifferences(*working, *expected), "");
    // What no page clears is kept.
    EXPECT_EQ(working->VoiceAuthSettings, before->VoiceAuthSettings);
    EXPECT_EQ(working->RealTimeData, before->RealTimeData);
}
