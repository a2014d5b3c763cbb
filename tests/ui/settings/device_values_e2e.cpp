#include "settings/general_page.h"

#include "automation/ctimer_page.h"
#include "channels/alarm_panel.h"
#include "channels/caudal_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/gprs_page.h"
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

        saveConfigTo(path);
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    }

    // A fresh program opens path, links to a fresh simulated device and
    // writes the configuration back.
    void reopenAndWriteBack(const QString& path)
    {
        startWithFile(QString::fromLatin1(Model), path);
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

namespace {

// One run of the program with a device whose flow input 0 has a ratio of 0
// and whose servers are named by a host name.
class ServerNameRun : public WindowFixture {
public:
    ~ServerNameRun() override { TearDown(); }
    void TestBody() override {}
    using WindowFixture::statementStarting;

    static constexpr const char* Model = "Bravik PVA410";
    static constexpr const char* Device = "pva410_server_names.txt";
    static constexpr const char* Host = "datos.ejemplo.net";

    // Reads the device, shows its meter and the GPRS page, writes the
    // configuration back and saves it to path; the statements the device
    // received.
    QList<QByteArray> readWriteAndSave(const QString& path)
    {
        startLinked(QString::fromLatin1(Model), QString::fromLatin1(Device), 60000);
        if (!HasFatalFailure())
            downloadConfig(8000);
        if (HasFatalFailure())
            return {};
        const auto read = std::make_unique<ConfigStore>(app.store());
        EXPECT_EQ(read->FlowInputs[0].Ratio, 0.0f);
        EXPECT_EQ(read->FlowInputs[0].Alarms[0].Maximum, 250.0f);
        EXPECT_EQ(read->GprsSettings.ServerIp, Host);
        EXPECT_EQ(read->GprsSettings.FtpServerIp, Host);

        // The meter shows its ratio and, through it, every threshold as 0;
        // the servers show as the device named them. Nothing is red, and
        // leaving the pages stores every value unchanged.
        EXPECT_TRUE(open(QStringLiteral("Caudal_0")));
        CaudalPage& meter = *pages.caudal;
        EXPECT_EQ(meter.Ratio->text(), QStringLiteral("0"));
        EXPECT_FALSE(IsShownRed(meter.Ratio));
        EXPECT_EQ(meter.Alarms->Numbers[int(AlarmNumber::Maximum)]->text(), QStringLiteral("0"));
        EXPECT_TRUE(open(QStringLiteral("GPRS")));
        for (QLineEdit* box : {pages.communication.gprs->IPInputBox, pages.communication.gprs->IPInputBox1}) {
            EXPECT_EQ(box->text(), Host);
            EXPECT_FALSE(IsShownRed(box));
        }
        EXPECT_TRUE(open(QStringLiteral("General")));
        EXPECT_TRUE(app.typedInvalidFields().isEmpty());
        EXPECT_TRUE(app.store().FlowInputs == read->FlowInputs);
        EXPECT_TRUE(app.store().GprsSettings == read->GprsSettings);

        uploadConfig(15000);
        if (HasFatalFailure())
            return {};
        const QList<QByteArray> sent = sim->uploaded();
        saveConfigTo(path);
        EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        return sent;
    }

    // A fresh program opens path, links to a fresh device and writes the
    // configuration; the statements the device received.
    QList<QByteArray> openAndWrite(const QString& path)
    {
        startWithFile(QString::fromLatin1(Model), path);
        EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        startSim(QString::fromLatin1(Device), 60000);
        if (!HasFatalFailure())
            openLink();
        if (!HasFatalFailure())
            uploadConfig(15000);
        return HasFatalFailure() ? QList<QByteArray>() : sim->uploaded();
    }
};

} // namespace

// A flow ratio of 0 and server host names, read from a device: shown, saved,
// and after a restart opened and written back, the device receives the
// statements a direct write sends, the ratio and the names unchanged.
TEST(DeviceValuesRestartE2e, RatioOfZeroAndServerNamesGoBackAsRead)
{
    QTemporaryDir kept;
    const QString path = kept.filePath(QStringLiteral("pva410.bvk"));
    QList<QByteArray> direct;
    {
        ServerNameRun first;
        ASSERT_NO_FATAL_FAILURE(direct = first.readWriteAndSave(path));
    }
    ASSERT_FALSE(direct.isEmpty());
    EXPECT_TRUE(ServerNameRun::statementStarting(direct, "FLOWCONF0=Pozo,").endsWith(",RATIO=0"))
        << ServerNameRun::statementStarting(direct, "FLOWCONF0=").constData();
    EXPECT_TRUE(ServerNameRun::statementStarting(direct, "+ALMFLOW0=").contains(",MAX= 250,MIN= 10,HIST= 5,"))
        << ServerNameRun::statementStarting(direct, "+ALMFLOW0=").constData();
    EXPECT_EQ(ServerNameRun::statementStarting(direct, "SERVERIP="), "SERVERIP=datos.ejemplo.net");
    EXPECT_EQ(ServerNameRun::statementStarting(direct, "FTPIP="), "FTPIP=datos.ejemplo.net");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(FileSection(text, "CAUDAL 0").contains("RATIO= 0\n")) << FileSection(text, "CAUDAL 0").constData();
    const QByteArray gprs = FileSection(text, "GPRS");
    EXPECT_TRUE(gprs.contains("SERVER_IP=datos.ejemplo.net\n") && gprs.contains("FTP_IP=datos.ejemplo.net\n"))
        << gprs.constData();
    {
        ServerNameRun second;
        QList<QByteArray> reopened;
        ASSERT_NO_FATAL_FAILURE(reopened = second.openAndWrite(path));
        EXPECT_EQ(reopened, direct);
    }
}
