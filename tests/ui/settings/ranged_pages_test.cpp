// The pages show what a download stored in a field with a list or a range,
// and keep it: a value no item stands for selects nothing and survives the
// pages' store.

#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/config_page.h"
#include "shell/program_pages.h"
#include "support/fake_hub_link.h"
#include "support/fake_serial_port.h"
#include "support/ranged_fields.h"
#include "support/shell_fixture.h"
#include "support/virtual_clock.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RangedPagesTest : public ShellFixture {
protected:
    void SetUp() override
    {
        configure(QStringLiteral("Bravik PVA410"));
        pages = InstallProgramPages(app, services);
        app.start({});
        pages.general->connection()->TimerComms->stop();
        app.window().show();
    }

    VirtualClock clock;
    FakeSerialPort port{clock};
    Comms comms{port, clock, prompts, device, model};
    FakeHubLink link{device};
    FixedPcClock pc;
    FakeHubFiles files;
    ProgramServices services{comms, link, pc, files};
    ProgramPages pages;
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
        app.loadPages(false);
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
