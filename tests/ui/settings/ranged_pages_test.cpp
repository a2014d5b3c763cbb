// The pages show what a download stored in a field with a list or a range,
// and keep it: a value no item stands for selects nothing and survives the
// pages' store.

#include "automation/ctimer_page.h"
#include "automation/ltimer_page.h"
#include "link/upload_statements.h"
#include "settings/connection_panel.h"
#include "settings/gprs_page.h"
#include "settings/general_page.h"
#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/config_page.h"
#include "shell/program_pages.h"
#include "support/fake_hub_link.h"
#include "support/fake_serial_port.h"
#include "support/ranged_fields.h"
#include "support/scripted_program_fixture.h"
#include "support/virtual_clock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class RangedPagesTest : public ScriptedProgramFixture {
protected:
    void SetUp() override { start("Bravik PVA410"); }
};

// The number an item stands for: its attached number, else the number its
// text begins with ("0.01m3", "64Hz").
float ItemValue(const QComboBox* list, int i)
{
    if (const QVariant data = list->itemData(i); data.isValid())
        return data.toFloat();
    static const QRegularExpression leading(QStringLiteral("^-?[0-9.]+"));
    return leading.match(list->itemText(i)).captured().toFloat();
}

bool Listed(const QComboBox* list, double value)
{
    for (int i = 0; i < list->count(); ++i)
        if (ItemValue(list, i) == float(value))
            return true;
    return false;
}

} // namespace

TEST_F(RangedPagesTest, DownloadedValuesAreShownAndKept)
{
    for (const RangedField& f : RangedFields()) {
        SCOPED_TRACE(std::string(f.field) + " <- " + f.line);
        app.core().TargetDeviceChange(QString::fromLatin1(f.model));
        auto downloaded = DownloadedStore(f);
        ASSERT_TRUE(downloaded);
        app.store() = *downloaded;
        app.loadPages();
        if (f.list) {
            const QList<QComboBox*> lists = app.window().findChildren<QComboBox*>(QString::fromLatin1(f.list));
            ASSERT_EQ(lists.size(), 1);
            const QComboBox* list = lists.front();
            if (Listed(list, f.downloaded)) {
                ASSERT_GE(list->currentIndex(), 0);
                EXPECT_EQ(ItemValue(list, list->currentIndex()), float(f.downloaded));
            } else {
                EXPECT_EQ(list->currentIndex(), -1);
            }
        }
        app.storePages();
        EXPECT_EQ(f.value(app.store()), f.downloaded);
    }
}

// A value the page refuses typed is refused by the upload from the store as
// well, under the same name: the window and the upload name a box one way.
TEST_F(RangedPagesTest, TheUploadNamesWhatThePageRefusesAsThePageDoes)
{
    struct Row {
        std::function<QLineEdit*()> box;
        const char* typed;
        std::function<void(ConfigStore&)> stored;
    };
    auto gprsBox = [this](GPRS::Number field) { return [=, this] { return pages.communication.gprs->numberBox(field); }; };
    const Row rows[] = {
        {[this] { return static_cast<CTimerPage*>(pages.automation.timers[0])->cyclic[1].Period; }, "-5",
         [](ConfigStore& s) { s.CyclicTimers[1] = {true, -5.0f, true}; }},
        {[this] { return static_cast<LTimerPage*>(pages.automation.timers[3])->longRows[2].Period; }, "-1",
         [](ConfigStore& s) { s.LongTimers[2] = {true, -1, {}}; }},
        {gprsBox(GPRS::Number::ServerPort), "70000", [](ConfigStore& s) { s.GprsSettings.ServerPort = 70000; }},
        {gprsBox(GPRS::Number::ApnRetries), "-1", [](ConfigStore& s) { s.GprsSettings.ApnRetries = -1; }},
        {gprsBox(GPRS::Number::FtpRetries), "-1", [](ConfigStore& s) { s.GprsSettings.FtpRetries = -1; }},
    };
    int row = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(row++);
        // Shown from the store the value is named by nobody but the upload;
        // typed, by the page.
        const auto before = std::make_unique<ConfigStore>(app.store());
        r.stored(app.store());
        app.loadPages();
        ASSERT_TRUE(app.typedInvalidFields().isEmpty());
        TypeOver(r.box(), QString::fromLatin1(r.typed));
        const QStringList typed = app.typedInvalidFields();
        ASSERT_EQ(typed.size(), 1) << typed.join(u'|').toStdString();

        const UploadPlan plan = BuildUploadStatements(app.store(), model, 0x3ffffff);
        ASSERT_EQ(plan.errors.size(), 1) << plan.errors.value(0).message().toStdString();
        EXPECT_EQ(plan.errors[0].field, typed[0]);
        app.store() = *before;
    }
}
