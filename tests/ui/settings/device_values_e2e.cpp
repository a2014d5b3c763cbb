#include "settings/general_page.h"

#include "automation/ctimer_page.h"
#include "settings/grupos_page.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

// What a device holds is read, saved and written back as it is, even where
// the window would not take it typed: fractional periods are only marked,
// and an odd telephone entry is named by the upload, which then sends
// nothing.
class DeviceValuesE2e : public WindowFixture {
protected:
    DeviceValuesE2e() : WindowFixture(0) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Sorvo VE"), QStringLiteral("sorvo_ve.txt"), 60000));
    }

    int uploadLines() { return sim->requestCount(QStringLiteral("#45")); }
};

TEST_F(DeviceValuesE2e, FractionalPeriodsAndAnOddPhoneEntrySaveAndOnlyTheEntryRefusesTheUpload)
{
    ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
    EXPECT_EQ(app.store().CyclicTimers[1].Period, 0.5f);
    EXPECT_EQ(app.store().AnalogGroups[1].ActivationPeriod, 2.5f);
    EXPECT_EQ(app.store().GeneralSettings.PhoneNumbers[1], "   ");

    // The periods are shown red on their pages; the odd entry on its own.
    ASSERT_TRUE(open(QStringLiteral("CTimer0_3")));
    EXPECT_TRUE(IsShownRed(static_cast<CTimerPage*>(pages.automation.timers[0])->cyclic[1].Period));
    ASSERT_TRUE(open(QStringLiteral("Grupos")));
    EXPECT_TRUE(IsShownRed(pages.communication.grupos->Period[1]));
    ASSERT_TRUE(open(QStringLiteral("General")));
    EXPECT_FALSE(IsShownRed(phones->ListaTlf));
    EXPECT_EQ(phones->ListaTlf->item(1)->background().color(), QColor(255, 0, 0));

    // Saved as sent: nothing refuses it.
    const QString path = saveConfig(QStringLiteral("ve.bvk"));
    ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    EXPECT_TRUE(text.contains("[CTIMER 1]\r\nHABIL=True\r\nPERIOD= .5") || text.contains("[CTIMER 1]\nHABIL=True\nPERIOD= .5"))
        << text.left(400).constData();
    EXPECT_TRUE(text.contains("PERIOD= 2.5"));

    // Reopened over a store that lost them, then written back: the entry is
    // named and nothing is sent.
    app.store().CyclicTimers[1].Period = 60;
    app.store().AnalogGroups[1].ActivationPeriod = 0;
    app.store().GeneralSettings.PhoneNumbers[1].clear();
    app.openAction()->trigger();
    EXPECT_EQ(app.store().CyclicTimers[1].Period, 0.5f);
    EXPECT_EQ(app.store().AnalogGroups[1].ActivationPeriod, 2.5f);
    ASSERT_EQ(app.store().GeneralSettings.PhoneNumbers[1], "   ");
    ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);

    hub->Escribir->click();
    clock.waitFor(3000, [&] { return !prompts.messages.isEmpty(); });
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("entrada 1"))) << qPrintable(prompts.messages[0].text);
    EXPECT_FALSE(prompts.messages[0].text.contains(QStringLiteral("Periodo")));
    EXPECT_EQ(uploadLines(), 0) << "nothing sent";

    // With the entry removed, the statements carry the fractional periods.
    prompts.messages.clear();
    phones->ListaTlf->setCurrentRow(1);
    phones->ListaTlf->item(1)->setSelected(true);
    phones->Borrar->click();
    ASSERT_NO_FATAL_FAILURE(uploadConfig(15000));
    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_TRUE(statementStarting(sent, "CT1=").startsWith("CT1= .5,")) << statementStarting(sent, "CT1=").constData();
    EXPECT_TRUE(statementStarting(sent, "AGRP1=").contains("T= 2.5")) << statementStarting(sent, "AGRP1=").constData();
}
