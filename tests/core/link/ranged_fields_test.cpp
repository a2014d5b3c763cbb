// Fields the pages offer as a list or a range: whatever value the download
// stores, inside the list or not, a saved configuration file gives it back.

#include "support/ranged_fields.h"

#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/ini.h"
#include "support/store_fixtures.h"

#include <gtest/gtest.h>

TEST(RangedFields, WhatTheDownloadStoresSurvivesSaveAndOpen)
{
    for (const RangedField& f : RangedFields()) {
        SCOPED_TRACE(std::string(f.field) + " <- " + f.line);
        const ModelState model = ModelNamed(f.model);
        auto store = DownloadedStore(f);
        ASSERT_TRUE(store);
        EXPECT_EQ(f.value(*store), f.downloaded);

        const QString text = BuildConfigDocument(*store, model).OutputINI();
        auto reopened = std::make_unique<ConfigStore>();
        ClearAllPages(*reopened, model);
        RestoreConfigPages(IniFile::fromText(text), *reopened, model);
        EXPECT_EQ(f.value(*reopened), f.downloaded);
        EXPECT_EQ(StoreDifferences(*store, *reopened), "");
    }
}
