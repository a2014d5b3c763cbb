// A configuration file opened with no device, then the link opened to the
// device it came from: what the connect learns about the device (its
// features, read at once or a while later) changes nothing in the
// configuration. Through the window against the simulated device over a
// pseudo-terminal, as the technician prepares a file in the office and
// writes it on site.

#include "channels/alarm_panel.h"
#include "channels/caudal_page.h"
#include "channels_ext/modbus_page.h"
#include "channels_ext/onewire_page.h"
#include "link/device_features.h"
#include "settings/aut_voz_page.h"
#include "settings/conf_modbus_page.h"
#include "shell/file_keys.h"
#include "sim/sim_config.h"
#include "sim/sim_requests.h"
#include "support/window_fixture.h"
#include "support/case_name.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The device reports mask as its features.
void ReportFeatures(SimOptions& options, int32_t mask)
{
    for (QByteArray& line : options.infoLines)
        if (line.startsWith("FEATURES,"))
            line = "FEATURES," + QByteArray::number(mask);
}

// The device holds flow input 0 and its alarm slot 0 as these lines.
void HoldFlowInput0(SimOptions& options, const char* flowLine, const char* alarmLine)
{
    // A telephone entry of blanks (the Sorvo VE's), which the window refuses
    // to write, would stop a write of what was read.
    options.configLines.removeIf([](const QByteArray& line) { return line.startsWith("TLF,1,   ,"); });
    options.configLines << flowLine << alarmLine;
}

// "" when two files hold the same bytes; else each line that differs, with
// its section: "[CAUDAL 0] MAXIMO( 0)= 320.75 / MAXIMO( 0)= 32.075".
std::string FileDifferences(const QString& expectedPath, const QString& actualPath)
{
    QFile a(expectedPath);
    QFile b(actualPath);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return "missing file";
    const QList<QByteArray> expected = a.readAll().split('\n');
    const QList<QByteArray> actual = b.readAll().split('\n');
    std::string out;
    QByteArray section;
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QByteArray e = expected.value(i);
        const QByteArray s = actual.value(i);
        if (e.startsWith('['))
            section = e.trimmed();
        if (e != s)
            out += (section + ' ' + e.trimmed() + " / " + s.trimmed() + '\n').toStdString();
    }
    return out;
}

class FileBeforeConnectE2e : public WindowFixture {
protected:
    // The device answers the information request with no lines until
    // answerInfo(): the connect's information read fails.
    void withholdInfo()
    {
        sim->withDevice([this](SimDevice& d) {
            heldInfo = d.options().infoLines;
            d.options().infoLines.clear();
        });
    }
    // The device answers the information request again; waits for a
    // refresh of the hub to have read its features.
    void answerInfo(int32_t features)
    {
        sim->withDevice([this](SimDevice& d) { d.options().infoLines = heldInfo; });
        ASSERT_TRUE(clock.waitFor(6000, [&] { return device.DeviceFeatures == features; }))
            << "features read: " << device.DeviceFeatures;
    }

    void closeLink()
    {
        hub->IniCom->click();
        ASSERT_TRUE(waitForStatus(QStringLiteral("Comunicacion no iniciada"), 6000))
            << qPrintable(hub->ComStat->text());
    }

    // A device of the fixture's model that reports no MODBUS slave feature
    // (withSlave: its mask with the feature, for a later link), and a file
    // of model whose port is a slave with address 17 (slaveFile).
    void startSlaveDeviceAndFile(const char* fixture, const char* model, int timeoutMs)
    {
        ASSERT_NO_FATAL_FAILURE(startSim(QString::fromLatin1(fixture), timeoutMs, [&](SimOptions& o) {
            withSlave = SimFeatures(o) | DeviceFeature::ModbusSlave;
            ReportFeatures(o, withSlave & ~DeviceFeature::ModbusSlave);
        }));
        slaveFile = writeModelFile(model, QStringLiteral("esclavo.bvk"), [](ConfigStore& s) {
            s.GeneralSettings.ModbusMaster = false;
            s.GeneralSettings.ModbusAddress = 17;
        });
    }

    QList<QByteArray> heldInfo;
    int32_t withSlave = 0;
    QString slaveFile;
};

// An earlier run of the program, on its own window: the technician's run that
// read the device's configuration and saved it to a file.
class EarlierRun : public FileBeforeConnectE2e {
public:
    ~EarlierRun() override { TearDown(); }
    void TestBody() override {}

    // Linked to served as target, reads the configuration, saves it to path
    // and writes it back as read; sent: the statements of that write. The
    // link is closed at the end.
    void readSaveAndWrite(const QString& target, SimPty& served, const QString& path, QList<QByteArray>& sent)
    {
        startShowingHub(target);
        hub->Puerto->setEditText(served.portPath());
        ASSERT_NO_FATAL_FAILURE(openLink());
        ASSERT_NO_FATAL_FAILURE(downloadConfig(15000));
        saveConfigTo(path);
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(prompts.messages.value(0).text);
        ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
        sent = served.uploaded();
        ASSERT_NO_FATAL_FAILURE(closeLink());
    }
};

// ---- the flow page's alarm thresholds ----------------------------------------

struct FlowCase {
    const char* name;
    const char* model;
    const char* fixture;
    bool engineeringUnits;   // the device reports bit 0x200000
    bool infoLearntLater;    // the connect's information read fails; a later refresh reads the features
    const char* flowLine;    // flow input 0 as the device holds it
    const char* alarmLine;   // its alarm slot 0
    const char* heldMaximum; // the slot's maximum as the file holds it
    const char* shownMaximum; // the slot's maximum on the page, linked to the device
};

void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlowThresholdsE2e : public FileBeforeConnectE2e, public ::testing::WithParamInterface<FlowCase> {};

// The technician's earlier run read the device, saved its configuration and
// wrote it back. A fresh program with no device opens that file, opens the
// link from the port box with "Iniciar comunicacion" and the hub's tick, and
// saves with no typing: the saved file is the opened one. The flow page then
// shows the thresholds as the device's features say, and "Escribir conf."
// sends what the earlier run's write of the device's own configuration
// sent.
TEST_P(FlowThresholdsE2e, AFileOpenedBeforeConnectingIsSavedAndWrittenAsItCame)
{
    const FlowCase c = GetParam();
    const QString target = QString::fromLatin1(c.model);
    ASSERT_NO_FATAL_FAILURE(startSim(QString::fromLatin1(c.fixture), 120000, [&](SimOptions& o) {
        const int32_t all = SimFeatures(o) | DeviceFeature::FlowAlarmEngineeringUnits;
        ReportFeatures(o, c.engineeringUnits ? all : all & ~DeviceFeature::FlowAlarmEngineeringUnits);
        HoldFlowInput0(o, c.flowLine, c.alarmLine);
    }));
    int32_t features = 0;
    sim->withDevice([&](SimDevice& d) { features = SimFeatures(d.options()); });

    const QString file = dir.filePath(QStringLiteral("desde_equipo.bvk"));
    QList<QByteArray> direct;
    {
        EarlierRun earlier;
        ASSERT_NO_FATAL_FAILURE(earlier.readSaveAndWrite(target, *sim, file, direct));
    }
    ASSERT_TRUE(IniFile::load(file));
    ASSERT_EQ(IniFile::load(file)->value(u"CAUDAL 0", u"MAXIMO( 0)").trimmed().toStdString(), c.heldMaximum)
        << "the earlier run's file";

    startWithFile(target, file);
    ASSERT_EQ(model.CurrentModelName, target);
    hub->Puerto->setEditText(sim->portPath());
    if (c.infoLearntLater)
        withholdInfo();
    ASSERT_NO_FATAL_FAILURE(openLink());
    if (c.infoLearntLater) {
        ASSERT_EQ(device.DeviceFeatures, 0) << "the connect read the features";
        ASSERT_NO_FATAL_FAILURE(answerInfo(features));
    }
    ASSERT_EQ(device.DeviceFeatures, features);

    const QString saved = saveConfig(QStringLiteral("guardado.bvk"));
    EXPECT_EQ(FileDifferences(file, saved), "") << "the opened file / the file saved once linked";

    ASSERT_TRUE(open(QStringLiteral("Caudal_0")));
    const QLineEdit* maximum = pages.caudal->Alarms->Numbers[static_cast<int>(AlarmNumber::Maximum)];
    EXPECT_EQ(maximum->text().trimmed().toStdString(), c.shownMaximum) << "the maximum on the flow page";
    ASSERT_TRUE(open(QStringLiteral("General")));
    const QString savedAfterVisit = saveConfig(QStringLiteral("tras_caudal.bvk"));
    EXPECT_EQ(FileDifferences(file, savedAfterVisit), "")
        << "the opened file / the file saved after a visit to the flow page";

    const int writes = sim->requestCount(QStringLiteral("#46"));
    ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
    ASSERT_EQ(sim->requestCount(QStringLiteral("#46")), writes + 1);
    EXPECT_EQ(FirstDifference(direct, sim->uploaded()), "") << "the device's own configuration written / the file's";
}

constexpr const char* J400FlowLine = "CAUDAL,0,Pozo,m3,60,0.1";
constexpr const char* J400AlarmLine = "CAUDAL.ALM,0,0,Caudal alto,12.5,320.75,10,0,86400,127,1,0,3";
constexpr const char* VeFlowLine = "CAUDAL,0,Contador,m3,300,0.01";
constexpr const char* VeAlarmLine = "CAUDAL.ALM,0,0,Consumo alto,20.25,150.5,2.5,0,86400,127,1,0,3";
constexpr const char* PvaFlowLine = "CAUDAL,0,Riego,l,60,2.5";
constexpr const char* PvaAlarmLine = "CAUDAL.ALM,0,0,Riego alto,4,48.5,1.5,0,86400,127,1,0,2";

INSTANTIATE_TEST_SUITE_P(
    Models, FlowThresholdsE2e,
    ::testing::Values(
        FlowCase{"J400Modbus_EngineeringUnits", "Bravik J400 MODBUS", "j400modbus.txt", true, false, J400FlowLine,
                 J400AlarmLine, "320.75", "320.75"},
        FlowCase{"J400Modbus_Pulses", "Bravik J400 MODBUS", "j400modbus.txt", false, false, J400FlowLine,
                 J400AlarmLine, "320.75", "32.075"},
        FlowCase{"J400Modbus_EngineeringUnitsLearntLater", "Bravik J400 MODBUS", "j400modbus.txt", true, true,
                 J400FlowLine, J400AlarmLine, "320.75", "320.75"},
        FlowCase{"SorvoVe_EngineeringUnits", "Sorvo VE", "sorvo_ve.txt", true, false, VeFlowLine, VeAlarmLine, "150.5",
                 "150.5"},
        FlowCase{"SorvoVe_Pulses", "Sorvo VE", "sorvo_ve.txt", false, false, VeFlowLine, VeAlarmLine, "150.5",
                 "1.505"},
        FlowCase{"Pva410_EngineeringUnits", "Bravik PVA410", "pva410.txt", true, false, PvaFlowLine, PvaAlarmLine,
                 "48.5", "48.5"},
        FlowCase{"Pva410_Pulses", "Bravik PVA410", "pva410.txt", false, false, PvaFlowLine, PvaAlarmLine, "48.5",
                 "121.25"}),
    CaseName());

// Read from a device that holds its thresholds in engineering units, then
// linked to one that holds them in pulses: the thresholds stay as read.
TEST_F(FileBeforeConnectE2e, ThresholdsReadFromOneDeviceStayOnALinkToAnother)
{
    startShowingHub(QStringLiteral("Sorvo VE"));
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("sorvo_ve.txt"), 60000, [](SimOptions& o) {
        ReportFeatures(o, SimFeatures(o) | DeviceFeature::FlowAlarmEngineeringUnits);
        HoldFlowInput0(o, VeFlowLine, VeAlarmLine);
    }));
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(downloadConfig(15000));
    const QString read = saveConfig(QStringLiteral("leido.bvk"));
    ASSERT_TRUE(IniFile::load(read));
    ASSERT_EQ(IniFile::load(read)->value(u"CAUDAL 0", u"MAXIMO( 0)").trimmed().toStdString(), "150.5");
    ASSERT_NO_FATAL_FAILURE(closeLink());

    int32_t inPulses = 0;
    sim->withDevice([&](SimDevice& d) {
        inPulses = SimFeatures(d.options()) & ~DeviceFeature::FlowAlarmEngineeringUnits;
        ReportFeatures(d.options(), inPulses);
    });
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_EQ(device.DeviceFeatures, inPulses);
    const QString saved = saveConfig(QStringLiteral("enlazado.bvk"));
    EXPECT_EQ(FileDifferences(read, saved), "") << "the file saved after the download / the file saved once linked";
}

// ---- the MODBUS port's role ---------------------------------------------------

enum class PortStep {
    Close,               // "Cerrar comunicacion" after the connect
    ReconnectWithSlave,  // closed, then linked again to the device now reporting bit 0x2000
    InfoLearntLater,     // the connect's information read fails; a later refresh reads the mask
                         // without bit 0x2000; then closed
};

struct PortCase {
    const char* name;
    PortStep step;
};

void PrintTo(const PortCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModbusRoleE2e : public FileBeforeConnectE2e, public ::testing::WithParamInterface<PortCase> {
protected:
    ConfModbusPage* page() { return pages.communication.confModbus; }
    bool showsForcedMaster() { return page()->MasterOpt->isChecked() && !page()->SlaveOpt->isEnabled(); }
};

// A PVA410 file whose MODBUS port is a slave at address 17, opened with no
// device. While linked to a device that reports it cannot be a slave, the
// page shows master and cannot be changed (features not read yet are no
// such report: the file's slave shows until a refresh reads them); once
// that report no longer holds (the link closed, or a device that can be a
// slave), the page shows the slave again and the file is saved as it came.
// Linked, "Escribir conf." sends the slave role and address.
TEST_P(ModbusRoleE2e, ASlaveFileStaysSlave)
{
    const PortCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSlaveDeviceAndFile("pva410.txt", "Bravik PVA410", 60000));
    const QString file = slaveFile;
    startWithFile(QStringLiteral("Bravik PVA410"), file);
    ASSERT_EQ(model.CurrentModelName, "Bravik PVA410");
    ASSERT_TRUE(page()->SlaveOpt->isChecked()) << "the file opened shows master";
    hub->Puerto->setEditText(sim->portPath());

    if (c.step == PortStep::InfoLearntLater) {
        withholdInfo();
        ASSERT_NO_FATAL_FAILURE(openLink());
        ASSERT_EQ(device.DeviceFeatures, 0) << "the connect read the features";
        EXPECT_TRUE(page()->SlaveOpt->isChecked() && page()->SlaveOpt->isEnabled())
            << "features not read yet, the page does not show the file's slave";
        ASSERT_NO_FATAL_FAILURE(answerInfo(withSlave & ~DeviceFeature::ModbusSlave));
    } else {
        ASSERT_NO_FATAL_FAILURE(openLink());
    }
    ASSERT_TRUE(clock.waitFor(3000, [&] { return showsForcedMaster(); }))
        << "linked to a device that cannot be a slave, the page does not show master forced";
    ASSERT_NO_FATAL_FAILURE(closeLink());
    if (c.step == PortStep::ReconnectWithSlave) {
        sim->withDevice([&](SimDevice& d) { ReportFeatures(d.options(), withSlave); });
        ASSERT_NO_FATAL_FAILURE(openLink());
        ASSERT_EQ(device.DeviceFeatures, withSlave);
    }

    EXPECT_TRUE(clock.waitFor(3000, [&] { return page()->SlaveOpt->isChecked() && page()->SlaveOpt->isEnabled(); }))
        << "the page shows " << (page()->MasterOpt->isChecked() ? "master" : "slave")
        << (page()->SlaveOpt->isEnabled() ? "" : ", forced");
    const QString saved = saveConfig(QStringLiteral("guardado.bvk"));
    const std::optional<IniFile> ini = IniFile::load(saved);
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->value(u"MODBUS", u"MASTER").toStdString(), "False");
    EXPECT_EQ(ini->value(u"MODBUS", u"SLAVE_ADDRESS").trimmed().toStdString(), "17");

    if (!device.ConnectionActive)
        return;
    ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_EQ(statementStarting(sent, "MBSLAVE=").toStdString(), "MBSLAVE=1");
    EXPECT_EQ(statementStarting(sent, "MBSLAVEADD=").trimmed().toStdString(), "MBSLAVEADD= 17");
}

INSTANTIATE_TEST_SUITE_P(Links, ModbusRoleE2e,
                         ::testing::Values(PortCase{"Closed", PortStep::Close},
                                           PortCase{"ReconnectedToADeviceThatCanBeSlave", PortStep::ReconnectWithSlave},
                                           PortCase{"FeaturesLearntAfterTheConnect", PortStep::InfoLearntLater}),
                         CaseName());

// ---- the MODBUS port's role, forced while the page was visited -------------------

// A J400 MODBUS file whose port is a slave at address 17. Linked to a device
// that reports it cannot be a slave, the user visits the MODBUS page and
// saves: the file says master, as the page shows, and the write sends no
// role at all. The forcing never reached the configuration: after the
// close the page shows the slave again, and linked to a device that can be
// a slave, the file saved and the write carry the file's role and address.
TEST_F(FileBeforeConnectE2e, AForcedMasterOutlivesNeitherTheVisitNorTheLink)
{
    const QString target = QStringLiteral("Bravik J400 MODBUS");
    ASSERT_NO_FATAL_FAILURE(startSlaveDeviceAndFile("j400modbus.txt", "Bravik J400 MODBUS", 90000));
    const QString file = slaveFile;
    const std::optional<IniFile> opened = IniFile::load(file);
    ASSERT_TRUE(opened);
    const std::string fileRole = opened->value(u"MODBUS", u"MASTER").toStdString();
    const QByteArray fileAddress = opened->value(u"MODBUS", u"SLAVE_ADDRESS").trimmed().toLatin1();
    ASSERT_EQ(fileRole, "False");

    startWithFile(target, file);
    ASSERT_EQ(model.CurrentModelName, target);
    ConfModbusPage& port = *pages.communication.confModbus;
    hub->Puerto->setEditText(sim->portPath());
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_TRUE(clock.waitFor(3000, [&] { return port.MasterOpt->isChecked() && !port.SlaveOpt->isEnabled(); }))
        << "linked to a device that cannot be a slave, the page does not show master forced";
    // The channel pages follow the role in effect: as a master the port
    // reads its channels, so their reading parameters can be set.
    ModbusPage& channel = *pages.channelExt.modbus;
    ASSERT_TRUE(open(QStringLiteral("MODBUS_0")));
    EXPECT_TRUE(channel.SlaveAddres->isEnabled()) << "a forced master's channel cannot be given its slave";

    // The visit stores the page on leaving it; the save stores every page.
    ASSERT_TRUE(open(QStringLiteral("MODBUS")));
    ASSERT_TRUE(open(QStringLiteral("General")));
    const std::optional<IniFile> forced = IniFile::load(saveConfig(QStringLiteral("forzado.bvk")));
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->value(u"MODBUS", u"MASTER").toStdString(), "True") << "the file says what the page shows";
    ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
    EXPECT_EQ(statementStarting(sim->uploaded(), "MBSLAVE").toStdString(), "")
        << "a device that cannot be a slave was sent a role";

    ASSERT_TRUE(open(QStringLiteral("MODBUS_0")));
    ASSERT_NO_FATAL_FAILURE(closeLink());
    EXPECT_TRUE(port.SlaveOpt->isChecked() && port.SlaveOpt->isEnabled())
        << "after the close the page shows " << (port.MasterOpt->isChecked() ? "master" : "slave");
    EXPECT_FALSE(channel.SlaveAddres->isEnabled()) << "the channel shown still follows the forced master";
    ASSERT_TRUE(open(QStringLiteral("General")));

    sim->withDevice([&](SimDevice& d) { ReportFeatures(d.options(), withSlave); });
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_EQ(device.DeviceFeatures, withSlave);
    EXPECT_TRUE(port.SlaveOpt->isChecked() && port.SlaveOpt->isEnabled());
    const std::optional<IniFile> saved = IniFile::load(saveConfig(QStringLiteral("guardado.bvk")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(u"MODBUS", u"MASTER").toStdString(), fileRole);
    EXPECT_EQ(saved->value(u"MODBUS", u"SLAVE_ADDRESS").trimmed().toLatin1().toStdString(), fileAddress.toStdString());
    ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
    const QList<QByteArray> sent = sim->uploaded();
    EXPECT_EQ(statementStarting(sent, "MBSLAVE=").toStdString(), "MBSLAVE=1");
    EXPECT_EQ(statementStarting(sent, "MBSLAVEADD=").simplified().toStdString(), "MBSLAVEADD= " + fileAddress.toStdString());
}

// ---- the voice list through a download --------------------------------------------

// A PVA410 file with a voice list, opened with no device. A download from
// the device leaves no list of the file: the page and the saved file show
// none, and no macro. A list read from the device with "Leer" outlives a
// download on the same link, not one on the next.
TEST_F(FileBeforeConnectE2e, ADownloadKeepsOnlyAVoiceListReadOnItsLink)
{
    const QList<QByteArray> deviceList = {"700111222", "700333444"};
    const int deviceMacro = 3;
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410.txt"), 90000));
    sim->withDevice([&](SimDevice& d) { SimSetVoiceList(d, deviceList, deviceMacro); });
    const QString file = writeModelFile("Bravik PVA410", QStringLiteral("voz.bvk"), [](ConfigStore& s) {
        s.VoiceAuthSettings.TelList[0] = QStringLiteral("600111222");
        s.VoiceAuthSettings.TelList[1] = QStringLiteral("600333444");
        s.VoiceAuthSettings.TelCount = 2;
        s.VoiceAuthSettings.TelMacro = 7;
    });
    startWithFile(QStringLiteral("Bravik PVA410"), file);
    AutVozPage& voice = *pages.communication.autVoz;
    ASSERT_EQ(voice.PhoneList->count(), 2) << "the file's list is not shown";

    // The file's numbers and macro, as the file saved after each download has them.
    const auto voiceKeys = [&](const QString& name) {
        const std::optional<IniFile> ini = IniFile::load(saveConfig(name));
        if (!ini)
            return std::string("(no file)");
        return (ini->value(u"AUT_VOZ", u"TEL 0") + QLatin1Char(' ') + ini->value(u"AUT_VOZ", u"TEL 1")
                + QStringLiteral(" MACRO=") + ini->value(u"AUT_VOZ", u"MACRO").trimmed())
            .toStdString();
    };
    const std::string noList = "  MACRO=-1";
    const std::string read = (deviceList[0] + ' ' + deviceList[1] + " MACRO=" + QByteArray::number(deviceMacro))
                                 .toStdString();

    hub->Puerto->setEditText(sim->portPath());
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(downloadConfig(15000));
    EXPECT_EQ(voice.PhoneList->count(), 0) << "the page shows a list after the download";
    EXPECT_EQ(voice.PNMacro->currentText().toStdString(), "No");
    EXPECT_EQ(voiceKeys(QStringLiteral("descargado.bvk")), noList);

    ASSERT_TRUE(open(QStringLiteral("Aut_Voz")));
    ASSERT_TRUE(voice.ReadBut->isEnabled());
    voice.ReadBut->click();
    ASSERT_EQ(voice.StateLabel->text().toStdString(), "Lista leida con exito");
    ASSERT_TRUE(open(QStringLiteral("General")));
    ASSERT_NO_FATAL_FAILURE(downloadConfig(15000));
    EXPECT_EQ(voice.PhoneList->count(), deviceList.size());
    EXPECT_EQ(voiceKeys(QStringLiteral("leido.bvk")), read);

    ASSERT_NO_FATAL_FAILURE(closeLink());
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(downloadConfig(15000));
    EXPECT_EQ(voice.PhoneList->count(), 0) << "a list read on an earlier link outlived the download";
    EXPECT_EQ(voiceKeys(QStringLiteral("otro_enlace.bvk")), noList);
}

// ---- the probe identifiers ------------------------------------------------------

// An RX5 file whose probe 0 is addressed by an identifier written without
// leading zeros, and whose probe 1 holds "0.0.0.0". Visiting the 1-Wire
// pages and saving gives back the file as it came, and "Escribir conf."
// sends the identifier as the file holds it. A typed identifier is stored
// in three-digit groups; one read with "Leer ID" is stored as read.
TEST_F(FileBeforeConnectE2e, ProbeIdentifiersComeBackAsTheyWereShown)
{
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 90000));
    const QString file = writeModelFile("Bravik RX5", QStringLiteral("sondas.bvk"), [](ConfigStore& s) {
        OneWireProbeConfig& p = s.OneWireProbes[0];
        p.Name = QStringLiteral("Pozo");
        p.Interface = 4;
        p.UseProbeId = true;
        p.Address1 = QStringLiteral("40.255.1.0");
        p.Address2 = QStringLiteral("0.0.0.17");
        s.OneWireProbes[1].Address1 = QStringLiteral("0.0.0.0");
        s.OneWireProbes[1].Address2 = QStringLiteral("0.0.0.0");
    });
    const std::optional<IniFile> opened = IniFile::load(file);
    ASSERT_TRUE(opened);
    const QString probe0 = NumberedSection(u"1WIRE", 0);
    const QString fileId = opened->value(probe0, u"ADDRESS1") + QLatin1Char('.') + opened->value(probe0, u"ADDRESS2");

    startWithFile(QStringLiteral("Bravik RX5"), file);
    for (const char* key : {"E_OneWire_0", "E_OneWire_1", "General"})
        ASSERT_TRUE(open(QString::fromLatin1(key))) << key;
    EXPECT_EQ(FileDifferences(file, saveConfig(QStringLiteral("visitado.bvk"))), "")
        << "the opened file / the file saved after a visit to the probe pages";

    hub->Puerto->setEditText(sim->portPath());
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(uploadConfig(30000));
    const QByteArray probeStatement = statementStarting(sim->uploaded(), "ONEWCONF0=");
    ASSERT_FALSE(probeStatement.isEmpty());
    EXPECT_TRUE(probeStatement.contains("ONEWADD=" + fileId.toLatin1() + ","))
        << probeStatement.toStdString() << " does not send " << fileId.toStdString();

    // Typed: the box's rule writes three digits a group.
    ASSERT_TRUE(open(QStringLiteral("E_OneWire_0")));
    OneWirePage& page = *pages.channelExt.oneWire;
    page.ID1->selectAll();
    QTest::keyClicks(page.ID1, QStringLiteral("40.1.2.3"));
    ASSERT_TRUE(open(QStringLiteral("General")));
    EXPECT_EQ(app.store().OneWireProbes[0].Address2.toStdString(), "040.001.002.003");

    // Read from the probe: stored as the device gave it.
    ASSERT_TRUE(open(QStringLiteral("E_OneWire_0")));
    page.BotonLeerId->click();
    const QList<QByteArray> answer = QByteArray(SimDefaultProbeIdAnswer).mid(3).split(',');
    ASSERT_EQ(answer.size(), 8);
    ASSERT_TRUE(open(QStringLiteral("General")));
    const std::optional<IniFile> saved = IniFile::load(saveConfig(QStringLiteral("leido.bvk")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(probe0, u"ADDRESS1").toLatin1(), answer.mid(0, 4).join('.'));
    EXPECT_EQ(saved->value(probe0, u"ADDRESS2").toLatin1(), answer.mid(4, 4).join('.'));
}

} // namespace
