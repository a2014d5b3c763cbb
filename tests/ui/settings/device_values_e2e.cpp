#include "settings/general_page.h"

#include "automation/ctimer_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/grupos_page.h"
#include "support/window_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

// What a device holds is read, saved and written back as it is, even where
// the window would not take it typed: fractional periods are only marked,
// and an odd telephone entry is named by the upload, which then sends
// nothing.
// A program linked to a simulated device whose odd telephone entry is
// removed through the window before the configuration is written back.
class OddEntryRun : public WindowFixture {
protected:
    OddEntryRun() : WindowFixture(0) {}

    // Deletes the telephone entry of row through the list editor, writes the
    // configuration and gives the statements the device received.
    QList<QByteArray> uploadWithoutEntry(int row)
    {
        prompts.messages.clear();
        phones->ListaTlf->setCurrentRow(row);
        phones->ListaTlf->item(row)->setSelected(true);
        phones->Borrar->click();
        uploadConfig(15000);
        return sim->uploaded();
    }
};

class DeviceValuesE2e : public OddEntryRun {
protected:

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
    QList<QByteArray> sent;
    ASSERT_NO_FATAL_FAILURE(sent = uploadWithoutEntry(1));
    EXPECT_TRUE(statementStarting(sent, "CT1=").startsWith("CT1= .5,")) << statementStarting(sent, "CT1=").constData();
    EXPECT_TRUE(statementStarting(sent, "AGRP1=").contains("T= 2.5")) << statementStarting(sent, "AGRP1=").constData();
}

namespace {

// One run of the program, linked to a simulated device: a fixture instance
// of its own, so that a test can quit the program and start it again.
class ProgramRun : public OddEntryRun {
public:
    ~ProgramRun() override { TearDown(); }
    void TestBody() override {}

    static constexpr const char* Model = "Bravik PVA410";
    static constexpr const char* Device = "pva410_odd_values.txt";

    // Reads the device's configuration and saves it to path.
    void readAndSave(const QString& path)
    {
        ASSERT_NO_FATAL_FAILURE(startLinked(QString::fromLatin1(Model), QString::fromLatin1(Device), 60000));
        ASSERT_NO_FATAL_FAILURE(downloadConfig(8000));
        const GeneralConfig& g = app.store().GeneralSettings;
        ASSERT_EQ(app.store().CyclicTimers[1].Period, 1.25f);
        ASSERT_EQ(app.store().AnalogGroups[1].ActivationPeriod, 0.5f);
        ASSERT_EQ(g.PhoneNumbers[1], "   ");
        ASSERT_EQ(std::tuple(g.ModbusSpeed, g.ModbusParity, g.ModbusStopBits), std::tuple(9, 5, 3));
        // The port page shows no item for them, and leaving it keeps them.
        ASSERT_TRUE(open(QStringLiteral("MODBUS")));
        EXPECT_EQ(pages.communication.confModbus->ComboVelocidad->currentIndex(), -1);
        ASSERT_TRUE(open(QStringLiteral("General")));

        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.saveAction()->trigger();
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    }

    // A fresh program opens path, links to a fresh simulated device and
    // writes the configuration back.
    void reopenAndWriteBack(const QString& path)
    {
        configure(QString::fromLatin1(Model));
        installProgram();
        startProgram(false);
        app.core().hooks.showHub();
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.openAction()->trigger();
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        const GeneralConfig& g = app.store().GeneralSettings;
        EXPECT_EQ(app.store().CyclicTimers[1].Period, 1.25f);
        EXPECT_EQ(app.store().AnalogGroups[1].ActivationPeriod, 0.5f);
        EXPECT_EQ(g.PhoneNumbers[1], "   ");
        EXPECT_EQ(std::tuple(g.ModbusSpeed, g.ModbusParity, g.ModbusStopBits), std::tuple(9, 5, 3));

        ASSERT_NO_FATAL_FAILURE(startSim(QString::fromLatin1(Device), 60000));
        ASSERT_NO_FATAL_FAILURE(openLink());
        hub->Escribir->click();
        clock.waitFor(3000, [&] { return !prompts.messages.isEmpty(); });
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text,
                  "Lista de telefonos, entrada 1: numero: no es un numero de telefono correcto");
        EXPECT_EQ(sim->requestCount(QStringLiteral("#45")), 0) << "nothing sent";

        // Without the entry every value travels as it was read.
        QList<QByteArray> sent;
        ASSERT_NO_FATAL_FAILURE(sent = uploadWithoutEntry(1));
        EXPECT_TRUE(statementStarting(sent, "CT1=").startsWith("CT1= 1.25,")) << statementStarting(sent, "CT1=").constData();
        EXPECT_TRUE(statementStarting(sent, "AGRP1=").contains(",T= .5,")) << statementStarting(sent, "AGRP1=").constData();
        // Parity 5 has no word: the port statement leaves it out.
        EXPECT_EQ(statementStarting(sent, "BAUD="), "BAUD= 9,STOPBITS= 3");
        EXPECT_TRUE(statementStarting(sent, "+TLF=").startsWith("+TLF=600700800,")) << statementStarting(sent, "+TLF=").constData();
    }
};

QByteArray FileSection(const QByteArray& text, const QByteArray& section)
{
    const qsizetype start = text.indexOf("[" + section + "]");
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf("\n[", start + 1);
    return text.mid(start, end < 0 ? -1 : end - start + 1).replace("\r", "");
}

} // namespace

// Read from the device, saved, and after a restart reopened and written
// back: the file and the statements hold every value as the device sent it,
// and the odd telephone entry alone stops the upload.
TEST(DeviceValuesRestartE2e, ReadSaveRestartOpenAndWriteBackKeepEveryValue)
{
    QTemporaryDir kept;
    const QString path = kept.filePath(QStringLiteral("pva410.bvk"));
    {
        ProgramRun first;
        ASSERT_NO_FATAL_FAILURE(first.readAndSave(path));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(FileSection(text, "CTIMER 1").contains("PERIOD= 1.25\n")) << FileSection(text, "CTIMER 1").constData();
    EXPECT_TRUE(FileSection(text, "GRUPO 1").contains("= .5\n")) << FileSection(text, "GRUPO 1").constData();
    EXPECT_TRUE(FileSection(text, "General").contains("TLFM 1=   ,")) << FileSection(text, "General").constData();
    const QByteArray port = FileSection(text, "MODBUS");
    EXPECT_TRUE(port.contains("BAUD= 9\n") && port.contains("PARITY= 5\n") && port.contains("STOPBITS= 3\n"))
        << port.constData();
    {
        ProgramRun second;
        ASSERT_NO_FATAL_FAILURE(second.reopenAndWriteBack(path));
    }
}
