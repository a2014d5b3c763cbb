#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "settings/aut_voz_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/gprs_page.h"
#include "settings/grupos_page.h"
#include "settings/zentaro_page.h"

#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/program_pages.h"
#include "channels_ext/onewire_page.h"
#include "tools/firmware_window.h"
#include "support/fake_hub_link.h"
#include "support/fake_serial_port.h"
#include "support/scripted_program_fixture.h"
#include "support/virtual_clock.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

bool IsRed(QWidget* box)
{
    return IsShownRed(box);
}

// The program's windows as main() builds them, on a scripted link.
class CommunicationPagesTest : public ScriptedProgramFixture {
protected:
    // A click on the tree node (or dispatch key).
    bool click(const char* key) { return app.pages().apply(NavDispatch(QString::fromLatin1(key), model)); }

    ConfigStore& store() { return app.store(); }
    AutVozPage& voice() { return *pages.communication.autVoz; }
    GprsPage& gprs() { return *pages.communication.gprs; }
    ConfModbusPage& modbus() { return *pages.communication.confModbus; }
    GruposPage& groups() { return *pages.communication.grupos; }
    ZentaroPage& zentaro() { return *pages.communication.zentaro; }
};

} // namespace

TEST_F(CommunicationPagesTest, EveryNodeOfTheModelShowsItsPage)
{
    start("Bravik PVA410");
    const struct {
        const char* key;
        QWidget* page;
        bool (*offered)(const ModelState&);   // the tree has the node
    } nodes[] = {
        {"Aut_Voz", &voice(), [](const ModelState&) { return true; }},
        {"GPRS", &gprs(), [](const ModelState&) { return true; }},
        {"MODBUS", &modbus(), [](const ModelState& m) { return m.ModbusCount > 0; }},
        {"Grupos", &groups(), [](const ModelState& m) { return m.IsVE; }},
    };
    for (const char* name : {"Bravik RX5", "Bravik RX6", "Bravik PVA410", "Bravik J400", "Bravik J400 MODBUS",
                             "Sorvo VF", "Sorvo VE"}) {
        app.core().TargetDeviceChange(QString::fromLatin1(name));
        QStringList keys;
        for (const NavNode& node : BuildNavNodes(model))
            keys << node.key;
        for (const auto& n : nodes) {
            SCOPED_TRACE(std::string(name) + " " + n.key);
            ASSERT_EQ(keys.contains(QString::fromLatin1(n.key)), n.offered(model));
            if (!n.offered(model))
                continue;
            ASSERT_TRUE(click(n.key));
            EXPECT_TRUE(IsCurrentPage(app.window(), n.page));
        }
        // No node leads to the Zentaro page: its dispatch key does.
        EXPECT_FALSE(keys.contains(QStringLiteral("PCAT")));
        ASSERT_TRUE(click("PCAT"));
        EXPECT_TRUE(IsCurrentPage(app.window(), &zentaro()));
        EXPECT_EQ(zentaro().Titulo->text(), "Proteccion catodica");
    }
}

TEST_F(CommunicationPagesTest, StartUpShowsTheDefaults)
{
    start("Bravik PVA410");
    EXPECT_EQ(store().VoiceAuthSettings.TelMacro, -1) << "the voice page's first load: no macro";
    EXPECT_EQ(voice().PNMacro->currentText(), "No");
    EXPECT_EQ(voice().PNMacro->count(), 41);
    EXPECT_FALSE(voice().ReadBut->isEnabled());
    EXPECT_FALSE(voice().ACKCheck->isVisibleTo(&voice()));

    EXPECT_EQ(modbus().ComboVelocidad->currentText(), "9600");
    EXPECT_EQ(modbus().ComboParidad->currentText(), "None");
    EXPECT_EQ(modbus().ComboStop->currentText(), "1");
    EXPECT_TRUE(modbus().MasterOpt->isChecked());
    EXPECT_FALSE(modbus().SlaveAddress->isEnabled());
    EXPECT_EQ(modbus().SlaveAddress->text(), " 1");

    EXPECT_EQ(gprs().IPInputBox->text(), "0");
    EXPECT_FALSE(IsRed(gprs().IPInputBox));
    EXPECT_EQ(gprs().numberBox(GPRS::Number::ServerTimeout)->text(), "300");
    EXPECT_EQ(gprs().TextAPNPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(gprs().TextFTPPass->echoMode(), QLineEdit::Password);

    EXPECT_EQ(zentaro().ComboT_OFF->currentText(), "1");
    EXPECT_EQ(zentaro().ComboSamples->currentText(), "3");
    EXPECT_EQ(zentaro().TextRatio->text(), "0");
    EXPECT_EQ(store().ZentaroSettings.ZentaroOffTime, 1);
    EXPECT_EQ(store().ZentaroSettings.ZentaroSampleRate, 3);
}

// A value no item stands for shows no item and survives visits and stores;
// picking an item stores it.
TEST_F(CommunicationPagesTest, OutOfListValuesShowNoItemAndAreKept)
{
    start("Bravik PVA410");
    store().VoiceAuthSettings.TelMacro = 45;
    store().GeneralSettings.ModbusParity = 7;
    store().GeneralSettings.ModbusSpeed = 115200;
    store().AnalogGroups[1].Output = 9;
    store().AnalogGroups[1].ExcitationVoltage = 5;
    store().ZentaroSettings.ZentaroSampleRate = 15;
    app.loadPages();

    struct {
        QComboBox* list;
    } lists[] = {{voice().PNMacro},      {modbus().ComboParidad},  {modbus().ComboVelocidad},
                 {groups().ComboSalida[1]}, {groups().ComboTension[1]}, {zentaro().ComboSamples}};
    for (const auto& l : lists) {
        EXPECT_EQ(l.list->currentIndex(), -1) << qPrintable(l.list->objectName());
        EXPECT_TRUE(l.list->currentText().isEmpty());
    }
    for (ConfigPage* page : app.configPages())
        if (page != pages.general)
            page->ChangeIndex(0);
    EXPECT_EQ(store().VoiceAuthSettings.TelMacro, 45);
    EXPECT_EQ(store().GeneralSettings.ModbusParity, 7);
    EXPECT_EQ(store().GeneralSettings.ModbusSpeed, 115200);
    EXPECT_EQ(store().AnalogGroups[1].Output, 9);
    EXPECT_EQ(store().AnalogGroups[1].ExcitationVoltage, 5);
    EXPECT_EQ(store().AnalogGroups[0].Output, 0) << "the other groups still show and store their own";
    EXPECT_EQ(store().ZentaroSettings.ZentaroSampleRate, 15);

    voice().PNMacro->setCurrentIndex(0);
    modbus().ComboParidad->setCurrentIndex(2);
    groups().ComboSalida[1]->setCurrentIndex(3);
    voice().StoreData();
    modbus().StoreData();
    groups().StoreData();
    EXPECT_EQ(store().VoiceAuthSettings.TelMacro, -1);
    EXPECT_EQ(store().GeneralSettings.ModbusParity, 2);
    EXPECT_EQ(store().AnalogGroups[1].Output, 3);
}

// Red boxes are not stored: the field keeps its last valid value.
TEST_F(CommunicationPagesTest, InvalidBoxesAreRedAndNotStored)
{
    start("Sorvo VE");
    using GPRS::Number;
    struct Case {
        QLineEdit* box;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {gprs().numberBox(Number::ServerPort), "70000", true},
        {gprs().numberBox(Number::ApnRetries), "-3", true},
        {gprs().numberBox(Number::ServerTimeout), "1.5", true},
        {gprs().numberBox(Number::ApnTimeout), "-3", false},
        {gprs().IPInputBox, "300.1.1.1", true},
        {gprs().IPInputBox1, "10.0.0", true},
        {modbus().SlaveAddress, "12a", true},
        {groups().Period[0], "12,5", true},
        {zentaro().TextRatio, "1,5", true},
    };
    const ConfigStore before = store();
    for (const Case& c : cases) {
        // What the user types into an address box meets the box's rule; a
        // text the program shows there is the store's own.
        if (c.box == gprs().IPInputBox || c.box == gprs().IPInputBox1)
            TypeOver(c.box, QString::fromLatin1(c.text));
        else
            c.box->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(IsRed(c.box), c.red) << qPrintable(c.box->objectName());
        if (c.red) {
            EXPECT_FALSE(c.box->accessibleName().isEmpty()) << qPrintable(c.box->objectName());
        }
    }
    for (ConfigPage* page : app.configPages())
        if (page != pages.general)
            page->StoreData();
    EXPECT_EQ(store().GprsSettings.ServerPort, before.GprsSettings.ServerPort);
    EXPECT_EQ(store().GprsSettings.ApnRetries, 10);
    EXPECT_EQ(store().GprsSettings.ServerTimeout, 300);
    EXPECT_EQ(store().GprsSettings.ApnTimeout, -3);
    EXPECT_EQ(store().GprsSettings.ServerIp, "0");
    EXPECT_EQ(store().GprsSettings.FtpServerIp, "0");
    EXPECT_EQ(store().GeneralSettings.ModbusAddress, 1);
    EXPECT_EQ(store().AnalogGroups[0].ActivationPeriod, 0.0f);
    EXPECT_EQ(store().ZentaroSettings.ZentaroAux1Ratio, 0.0f);

    gprs().numberBox(Number::ServerPort)->setText(QStringLiteral("65535"));
    groups().Period[0]->setText(QStringLiteral("150"));
    gprs().StoreData();
    groups().StoreData();
    EXPECT_EQ(store().GprsSettings.ServerPort, 65535);
    EXPECT_EQ(store().AnalogGroups[0].ActivationPeriod, 150.0f);
}

// The address boxes take what a download stores, a host name or an address
// the user could not type included; a longer value than the user may type
// is shown whole. Shown, it is neither red nor named, and comes back
// unchanged.
TEST_F(CommunicationPagesTest, AddressBoxesTakeTheDevicesTexts)
{
    start("Bravik PVA410");
    for (const char* address : {"10.0.0.1", "010.000.000.001", "0", "", "datos.ejemplo.net", "300.1.1.1"}) {
        SCOPED_TRACE(address);
        store().GprsSettings.ServerIp = QString::fromLatin1(address);
        store().GprsSettings.FtpServerIp = QString::fromLatin1(address);
        store().GprsSettings.FtpRetries = 150;   // three digits in a two-character box
        app.loadPages();   // as after a download
        ASSERT_TRUE(click("GPRS"));
        EXPECT_EQ(gprs().numberBox(GPRS::Number::FtpRetries)->text(), "150");
        for (QLineEdit* box : {gprs().IPInputBox, gprs().IPInputBox1}) {
            EXPECT_EQ(box->text(), address);
            EXPECT_FALSE(IsRed(box));
        }
        ASSERT_TRUE(click("Aut_Voz"));
        EXPECT_TRUE(app.typedInvalidFields().isEmpty());
        EXPECT_EQ(store().GprsSettings.ServerIp, address);
        EXPECT_EQ(store().GprsSettings.FtpServerIp, address);
        EXPECT_EQ(store().GprsSettings.FtpRetries, 150);
    }
}

// A box the user typed red shows, after a download or an opened file, the
// text the store holds now, judged as the device's own: the red of the
// typing is gone, also when the text is the one typed, and nothing is named
// against a save or an upload.
TEST_F(CommunicationPagesTest, ReloadedBoxesKeepNoRedFromTyping)
{
    start("Bravik RX5");
    GeneralPage& general = *pages.general;
    OneWirePage& probe = *pages.channelExt.oneWire;
    struct Box {
        const char* page;                  // the node that shows it
        std::function<QLineEdit*()> box;
        const char* typed;                 // typed as the user would: red
        std::function<void(const QString&)> hold;   // what the store holds then
    };
    const Box boxes[] = {
        {"GPRS", [&] { return gprs().IPInputBox; }, "10.0.0",
         [&](const QString& t) { store().GprsSettings.ServerIp = t; }},
        {"GPRS", [&] { return gprs().IPInputBox1; }, "...",
         [&](const QString& t) { store().GprsSettings.FtpServerIp = t; }},
        // A refused "," leaves the accepted text, shown red for a moment.
        {"General", [&] { return general.NameBox; }, "Pozo,",
         [&](const QString& t) { store().GeneralSettings.DeviceName = t; }},
        {"E_OneWire_0", [&] { return probe.ID0; }, "1.2",
         [&](const QString& t) {
             store().OneWireProbes[0].UseProbeId = true;
             store().OneWireProbes[0].Address1 = t;
         }},
    };
    for (const Box& b : boxes) {
        for (const bool sameText : {false, true}) {
            SCOPED_TRACE(std::string(b.page) + (sameText ? " same text" : " new text"));
            ASSERT_TRUE(click(b.page));
            if (QString::fromLatin1(b.page).startsWith(QStringLiteral("E_OneWire")))
                probe.OptionId->click();
            QLineEdit* box = b.box();
            TypeOver(box, QString::fromLatin1(b.typed));
            ASSERT_TRUE(IsRed(box));
            const QString held = sameText ? box->text() : QStringLiteral("datos.ejemplo.net");
            b.hold(held);
            app.loadPages();
            EXPECT_EQ(box->text(), held);
            EXPECT_FALSE(IsRed(box));
            EXPECT_TRUE(app.typedInvalidFields().isEmpty()) << qPrintable(app.typedInvalidFields().join(' '));
        }
    }
}

// The role is forced to master only while linked to a device that reported
// it cannot be a slave: unknown features are no such report. A store while
// forced leaves the user's role in the store; once the forcing ends (a
// close, or the device reports the slave feature) the page shows the store
// again, and with it that role.
TEST_F(CommunicationPagesTest, ForcedMasterFollowsTheConnectedDevice)
{
    start("Bravik PVA410");
    store().GeneralSettings.ModbusMaster = false;
    store().GeneralSettings.ModbusAddress = 17;
    app.loadPages();
    ASSERT_TRUE(click("MODBUS"));
    EXPECT_TRUE(modbus().SlaveOpt->isChecked());
    EXPECT_TRUE(modbus().SlaveAddress->isEnabled());
    const auto iniCom = [this] {
        pages.general->connection()->IniCom->click();
        pages.general->connection()->TimerComms_Timer();
    };
    link.productId = 2;

    link.infoOk = false;   // the connect's information read fails
    iniCom();
    ASSERT_TRUE(device.ConnectionActive);
    EXPECT_TRUE(modbus().SlaveOpt->isChecked()) << "features not read: not forced";
    EXPECT_TRUE(modbus().SlaveOpt->isEnabled());
    iniCom();

    link.infoOk = true;
    link.features = AllFeatures & ~0x2000;   // no slave role
    iniCom();
    ASSERT_TRUE(device.ConnectionActive);
    EXPECT_TRUE(modbus().MasterOpt->isChecked());
    EXPECT_FALSE(modbus().MasterOpt->isEnabled());
    EXPECT_FALSE(modbus().SlaveOpt->isEnabled());
    EXPECT_FALSE(modbus().SlaveAddress->isEnabled());
    EXPECT_FALSE(store().GeneralSettings.ModbusMaster) << "shown, not stored";
    iniCom();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_TRUE(modbus().SlaveOpt->isChecked()) << "the close shows the store again";
    EXPECT_TRUE(modbus().SlaveOpt->isEnabled());
    modbus().StoreData();
    EXPECT_FALSE(store().GeneralSettings.ModbusMaster);

    iniCom();
    ASSERT_TRUE(modbus().MasterOpt->isChecked());
    modbus().StoreData();
    EXPECT_FALSE(store().GeneralSettings.ModbusMaster) << "stored while forced: the user's slave stays";
    EXPECT_EQ(store().GeneralSettings.ModbusAddress, 17) << "the address is kept in both roles";

    // The device reports the slave feature on a later read.
    device.DeviceFeatures = AllFeatures;
    emit comms.deviceInfoChanged();
    EXPECT_TRUE(modbus().SlaveOpt->isEnabled());
    EXPECT_TRUE(modbus().SlaveOpt->isChecked()) << "the user's role is shown again";
    modbus().MasterOpt->click();
    EXPECT_FALSE(modbus().SlaveAddress->isEnabled());
    modbus().StoreData();
    EXPECT_TRUE(store().GeneralSettings.ModbusMaster) << "not forced, the option chosen is stored";
}

TEST_F(CommunicationPagesTest, VoiceListEditing)
{
    start("Bravik RX5");
    ASSERT_TRUE(click("Aut_Voz"));
    AutVozPage& p = voice();
    p.PhoneText->setText(QStringLiteral("600-111"));
    p.Add->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Numero de telefono invalido");
    EXPECT_EQ(p.PhoneText->text(), "600-111") << "the invalid text stays";
    EXPECT_EQ(p.PhoneList->count(), 0);

    for (int i = 0; i < 250; ++i) {
        p.PhoneText->setText(QString::number(600000000 + i % 3));   // duplicates allowed
        p.Add->click();
    }
    EXPECT_EQ(p.PhoneList->count(), 250);
    p.PhoneText->setText(QStringLiteral("699"));
    p.Add->click();
    EXPECT_EQ(p.PhoneList->count(), 250);
    EXPECT_TRUE(prompts.messages.last().text.startsWith("Imposible añadir"));
    EXPECT_TRUE(p.PhoneText->text().isEmpty());

    p.PhoneText->setText(QStringLiteral("600000001"));
    p.SearchBut->click();
    EXPECT_EQ(p.PhoneList->currentRow(), 1) << "the first of the equal numbers";
    p.Del->click();
    EXPECT_EQ(p.PhoneList->count(), 249);
    EXPECT_EQ(p.PhoneList->item(1)->text(), "600000002");
    const int messages = prompts.messages.size();
    p.PhoneText->setText(QStringLiteral("123"));
    p.SearchBut->click();
    EXPECT_EQ(prompts.messages.size(), messages + 1);
    EXPECT_EQ(prompts.messages.last().text, "No se ha encontrado");

    p.PNMacro->setCurrentIndex(6);
    ASSERT_TRUE(click("GPRS"));   // leaving the page stores it
    const VoiceAuthConfig& v = store().VoiceAuthSettings;
    EXPECT_EQ(v.TelCount, 249);
    EXPECT_EQ(v.TelList[1], "600000002");
    EXPECT_TRUE(v.TelList[249].isEmpty());
    EXPECT_EQ(v.TelMacro, 5);
    EXPECT_EQ(p.PhoneText->maxLength(), 16);
}

// The pages are built before the start-up reads the language setting: a
// program started in Portuguese still shows every page's captions in it.
TEST_F(CommunicationPagesTest, StartedInPortugueseThePagesShowPortuguese)
{
    QFile file(dir.filePath(QStringLiteral("Lang.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{Espa\xf1ol}{}{Portugu\xeas}\r\n"
               "{Autorizados llamada de voz}{}{Autorizados chamada de voz}\r\n"
               "{Configuracion parametros GPRS}{}{Configuracao de parametros GPRS}\r\n"
               "{Configuracion general MODBUS }{}{Configuracao geral MODBUS }\r\n"
               "{Configuracion de grupos de canales analogicos}{}{Configuracao de grupos de canais analogicos}\r\n"
               "{Proteccion catodica}{}{Protecao catodica}\r\n");
    file.close();
    configure(QStringLiteral("Bravik PVA410"));
    settings.values["Idioma"] = QStringLiteral(" 3");
    pages = InstallProgramPages(app, services);
    app.start({});
    pages.general->connection()->TimerComms->stop();

    EXPECT_EQ(voice().Titulo->text(), QStringLiteral("Autorizados chamada de voz"));
    EXPECT_EQ(gprs().Titulo->text(), QStringLiteral("Configuracao de parametros GPRS"));
    EXPECT_TRUE(modbus().Titulo->text().startsWith(QStringLiteral("Configuracao geral MODBUS ")));
    EXPECT_EQ(groups().Titulo->text(), QStringLiteral("Configuracao de grupos de canais analogicos"));
    EXPECT_EQ(zentaro().Titulo->text(), QStringLiteral("Protecao catodica"));
}

// A box typed invalid is named by its element and caption, and only while
// the model's tree shows its page: on a J400 the analog groups refuse
// nothing. A value shown by the page (from a device) is never named, and a
// fractional period is only marked.
TEST_F(CommunicationPagesTest, TypedInvalidBoxesAreNamedOnlyOnPagesTheModelShows)
{
    start("Sorvo VE");
    store().AnalogGroups[1].ActivationPeriod = 2.5f;
    groups().LoadData();
    EXPECT_TRUE(IsRed(groups().Period[1]));
    EXPECT_TRUE(app.typedInvalidFields().isEmpty());

    TypeOver(groups().Period[1], QStringLiteral("abc"));
    EXPECT_EQ(app.typedInvalidFields(), QStringList{"Grupo 1: Periodo de activacion"});
    TypeOver(groups().Period[1], QStringLiteral("12.5"));
    EXPECT_TRUE(app.typedInvalidFields().isEmpty()) << "marked, not refused";
    TypeOver(groups().Period[1], QStringLiteral("x"));

    app.core().TargetDeviceChange(QStringLiteral("Bravik J400"));
    EXPECT_TRUE(app.typedInvalidFields().isEmpty()) << "no node leads to the groups";
    app.core().TargetDeviceChange(QStringLiteral("Sorvo VE"));
    EXPECT_EQ(app.typedInvalidFields().size(), 1);

    // Shown again from the store, the box is the device's value again.
    groups().LoadData();
    EXPECT_TRUE(app.typedInvalidFields().isEmpty());
}

// A download shows the new store on every page, the voice list included:
// the page shows the list the download kept or emptied.
TEST_F(CommunicationPagesTest, DownloadReloadShowsTheVoiceListOfTheStore)
{
    start("Bravik PVA410");
    ASSERT_EQ(voice().PNMacro->currentIndex(), 0);
    store().VoiceAuthSettings.TelMacro = 45;   // no item
    store().VoiceAuthSettings.TelList[0] = QStringLiteral("600111222");
    store().GprsSettings.ApnServer = QStringLiteral("apn.downloaded");

    app.loadPages();
    EXPECT_EQ(gprs().TextAPNServer->text(), QStringLiteral("apn.downloaded"));
    EXPECT_EQ(voice().PNMacro->currentIndex(), -1);
    ASSERT_EQ(voice().PhoneList->count(), 1);
    EXPECT_EQ(voice().PhoneList->item(0)->text(), QStringLiteral("600111222"));
}

// The tools reach the link through the hub: the firmware loader's request
// to close the link closes it as the hub's button does.
TEST_F(CommunicationPagesTest, FirmwareLoaderClosesTheLinkThroughTheHub)
{
    start("Bravik RX5");
    app.core().hooks.showHub();
    ConnectionPanel* hub = pages.general->connection();
    hub->IniCom->click();
    hub->TimerComms_Timer();
    ASSERT_TRUE(device.ConnectionActive);

    ASSERT_TRUE(pages.tools.firmware->closeLink);
    pages.tools.firmware->closeLink();
    hub->TimerComms_Timer();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(hub->IniCom->text(), QStringLiteral("Iniciar comunicacion"));
}
