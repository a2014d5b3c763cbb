#include "settings/hub_controller.h"

#include "link/device_features.h"
#include "settings/hub_files.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "support/fake_hub_link.h"
#include "support/scripted_prompts.h"
#include "support/store_fixtures.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HubTest : public ::testing::Test {
protected:
    HubTest()
    {
        model.TargetDeviceChange(QStringLiteral("Bravik RX5"));
        link.clock = pc.at;
        hub.target.port = QStringLiteral("ttyUSB0");
        hub.hooks.addAlert = [this](const QString& text) { alerts << text; };
        hub.hooks.clearAlerts = [this] {
            alerts.clear();
            ++alertClears;
        };
        hub.hooks.switchModel = [this](const QString& name) {
            switches << name;
            model.TargetDeviceChange(name);
        };
        hub.hooks.storeGeneralPage = [this] { ++generalStores; };
        hub.hooks.reloadPages = [this] { ++reloads; };
        hub.hooks.changed = [this] { statuses << hub.status(); };
        hub.setFormActive(true);
    }

    // Connects with one click and one tick.
    void connect()
    {
        hub.IniCom_Click();
        hub.Tick();
        ASSERT_TRUE(device.ConnectionActive);
    }

    ModelState model;
    DeviceState device;
    FakeHubLink link{device};
    FixedPcClock pc;
    ScriptedPrompts prompts;
    HubController hub{link, pc, prompts, device, model};

    QStringList alerts;
    int alertClears = 0;
    QStringList switches;
    int generalStores = 0;
    int reloads = 0;
    QStringList statuses;
};

} // namespace

TEST_F(HubTest, ConnectRunsTheDeviceRequestsInOrderAndEnablesTheTransfers)
{
    EXPECT_EQ(hub.iniComCaption(), "Iniciar comunicacion");
    EXPECT_FALSE(hub.transferButtonsEnabled());

    hub.IniCom_Click();
    EXPECT_TRUE(hub.busyPointer());
    EXPECT_TRUE(link.calls.isEmpty()) << "the button only sets a request";
    hub.Tick();

    EXPECT_EQ(link.callsFrom(0), (QStringList{"start ttyUSB0 []", "readInfo", "readTotalCount", "readIOParameter",
                                              "readDeviceRTC", "readInfo"}));
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_TRUE(statuses.contains("Detectando Bravik RX5..."));
    EXPECT_EQ(hub.status(), "Comunicacion iniciada");
    EXPECT_EQ(hub.iniComCaption(), "Cerrar comunicacion");
    EXPECT_TRUE(hub.transferButtonsEnabled());
    EXPECT_FALSE(hub.startPending());
    EXPECT_FALSE(hub.busyPointer());
    EXPECT_EQ(hub.infoLabels().serialText, "A1234");
    EXPECT_FALSE(hub.canSearchPorts());
    EXPECT_EQ(hub.SearchPorts(), std::nullopt);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(HubTest, ModemDialsTheNumberAndHangsUpOnClose)
{
    hub.target.modem = true;
    hub.target.number = QStringLiteral("600111222");
    connect();
    alerts << QStringLiteral("left over");
    hub.IniCom_Click();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(0).first(), "start ttyUSB0 [600111222]");
    EXPECT_EQ(link.calls.last(), "close modem");
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(hub.status(), "Comunicacion no iniciada");
    EXPECT_EQ(hub.iniComCaption(), "Iniciar comunicacion");
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(hub.canSearchPorts());
    EXPECT_EQ(hub.SearchPorts(), link.ports);
}

TEST_F(HubTest, FailedConnectionShowsOnlyNotStartedAndClearsTheAlerts)
{
    link.startOk = false;
    hub.IniCom_Click();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(0), QStringList{"start ttyUSB0 []"});
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(hub.status(), "Comunicacion no iniciada");
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_EQ(alertClears, 1);
    EXPECT_FALSE(hub.startPending());
}

TEST_F(HubTest, BusyFlagDelaysACloseButNeverAnOpen)
{
    // Not connected: a busy flag left behind is cleared and the link opens.
    link.busyFlag = true;
    connect();
    EXPECT_EQ(link.calls.first(), "clearBusy");

    // Connected and busy: the close waits for an idle tick.
    link.busyFlag = true;
    hub.setFormActive(false);
    hub.IniCom_Click();
    hub.Tick();
    EXPECT_TRUE(device.ConnectionActive);
    EXPECT_TRUE(hub.startPending());
    link.busyFlag = false;
    hub.Tick();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(link.calls.last(), "close cable");
}

TEST_F(HubTest, DeviceOfAnotherModelSwitchesTheSelectionOnce)
{
    link.productId = 2;
    link.features = 0;
    connect();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, "Aviso");
    EXPECT_EQ(prompts.messages[0].text,
              "El dispositivo conectado es un modelo distinto del seleccionado, se cambiara la seleccion a Bravik PVA410");
    EXPECT_EQ(switches, QStringList{"Bravik PVA410"});
    // The feature alerts are built for the connected model.
    EXPECT_EQ(alerts.size(), 8);
    EXPECT_TRUE(alerts[0].startsWith("FIRM:La version de firmware del Bravik PVA410 no soporta"));
}

TEST_F(HubTest, ProductNumbersOutsideTheTableSwitchNothing)
{
    for (int16_t id : {int16_t(-1), int16_t(0), int16_t(8), int16_t(4)}) {
        SCOPED_TRACE(id);
        link.productId = id;
        connect();
        hub.IniCom_Click();
        hub.Tick();
    }
    EXPECT_TRUE(switches.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(model.IsRX5);
}

TEST_F(HubTest, FeatureAlertsNameEachMissingFeatureInOrder)
{
    link.features = AllFeatures & ~DeviceFeature::ExtendedPhoneMasks & ~DeviceFeature::VoiceList
                    & ~DeviceFeature::ModbusSlave;
    connect();
    EXPECT_EQ(alerts,
              (QStringList{"FIRM:La version de firmware del Bravik RX5 no soporta el modo extendido en las mascaras en "
                           "numeros autorizados, solo puede seleccionar DI0 a DI7 y A0 a A3.",
                           "FIRM:La version de firmware del Bravik RX5 no soporta la funcion de ejecucion de macro por "
                           "llamada perdida."}))
        << "the MODBUS slave bit is checked on the PVA410 only";

    // A device with every feature gets none; without any, five on the RX5.
    hub.IniCom_Click();
    hub.Tick();
    link.features = AllFeatures;
    connect();
    EXPECT_TRUE(alerts.isEmpty());
    hub.IniCom_Click();
    hub.Tick();
    link.features = 0;
    connect();
    EXPECT_EQ(alerts.size(), 5);

    // A device whose information could not be read reported no features:
    // it lacks none that it said.
    hub.IniCom_Click();
    hub.Tick();
    link.infoOk = false;
    link.features = 0;
    connect();
    EXPECT_TRUE(alerts.isEmpty());

    // Once a later read on the same link brings them, the alerts come, once.
    link.infoOk = true;
    hub.Tick();
    EXPECT_EQ(alerts.size(), 5);
    hub.Tick();
    EXPECT_EQ(alerts.size(), 5);

    // A link closed before its features were learnt leaves none owed to the
    // next read.
    hub.IniCom_Click();
    hub.Tick();
    link.infoOk = false;
    connect();
    hub.IniCom_Click();
    hub.Tick();
    link.infoOk = true;
    hub.Tick();
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(HubTest, ClockFurtherThanTenMinutesOffIsOfferedForSynchronisation)
{
    struct Case {
        int offsetSeconds;
        bool asked;
    };
    for (const Case c : {Case{9 * 60, false}, Case{10 * 60, false}, Case{-10 * 60, false}, Case{11 * 60, true},
                         Case{-11 * 60, true}, Case{10 * 60 + 1, true}}) {
        SCOPED_TRACE(c.offsetSeconds);
        link.clock = pc.at.addSecs(c.offsetSeconds);
        prompts.questions.clear();
        prompts.answers = {true};
        const qsizetype from = link.calls.size();
        connect();
        ASSERT_EQ(prompts.questions.size(), c.asked ? 1 : 0);
        EXPECT_EQ(link.callsFrom(from).contains("writeDeviceRTC"), c.asked);
        if (c.asked) {
            EXPECT_EQ(prompts.questions[0].title, "Bravik RX5");
            EXPECT_EQ(prompts.questions[0].text, "Parece que la hora del dispositivo no esta sincronizada, desea "
                                                 "sincronizarlo con la hora del PC?");
        }
        hub.IniCom_Click();
        hub.Tick();
    }
}

TEST_F(HubTest, AnsweringNoLeavesTheClock)
{
    link.clock = pc.at.addSecs(-3600);
    prompts.answers = {false};
    connect();
    EXPECT_EQ(prompts.questions.size(), 1);
    EXPECT_FALSE(link.calls.contains("writeDeviceRTC"));
}

TEST_F(HubTest, UnreadableClockAsksNothing)
{
    link.clock.reset();
    connect();
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_FALSE(link.calls.contains("writeDeviceRTC"));
    EXPECT_EQ(hub.status(), "Comunicacion iniciada");
}

TEST_F(HubTest, UploadThenDownloadThenInformationOnTheActiveHub)
{
    connect();
    const qsizetype from = link.calls.size();
    bool runningSeen = false;
    const auto seeRunning = [&] { runningSeen = hub.transferRunning() && !hub.transferButtonsEnabled(); };
    link.during = seeRunning;
    hub.Escribir_Click();
    EXPECT_EQ(generalStores, 1);
    EXPECT_TRUE(hub.busyPointer());
    statuses.clear();
    hub.Tick();
    EXPECT_TRUE(runningSeen);
    EXPECT_TRUE(statuses.contains("Escribiendo configuracion..."));
    EXPECT_TRUE(statuses.contains("Configuracion escrita con exito"));
    runningSeen = false;
    link.during = seeRunning;
    hub.Leer_Click();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(from), (QStringList{"writeConf", "readInfo", "readConf", "readInfo"}));
    EXPECT_TRUE(runningSeen);
    EXPECT_TRUE(statuses.contains("Descargando configuracion..."));
    EXPECT_EQ(hub.status(), "Configuracion descargada con exito");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(hub.progressMax(), 300);
    EXPECT_EQ(hub.progressValue(), 300);
    EXPECT_FALSE(hub.transferRunning());
    EXPECT_TRUE(hub.transferButtonsEnabled());
    EXPECT_FALSE(hub.readPending());
    EXPECT_FALSE(hub.writePending());
    EXPECT_FALSE(hub.busyPointer());
}

// A transfer asked for while the device's features are unknown (the
// connect's information read failed) asks for them once more before
// anything else: learnt, the transfer runs; still unknown, it is refused
// with a message, nothing is transferred and no success is shown.
TEST_F(HubTest, ATransferAsksForUnknownFeaturesFirstAndIsRefusedWithoutThem)
{
    const struct {
        bool upload;
        bool learnt;   // the information read of the transfer brings the features
    } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.upload ? "upload" : "download") + (c.learnt ? ", learnt" : ", still unknown"));
        link.infoOk = false;
        connect();
        ASSERT_FALSE(device.FeaturesKnown);
        const qsizetype from = link.calls.size();
        prompts.messages.clear();
        reloads = 0;
        statuses.clear();
        c.upload ? hub.Escribir_Click() : hub.Leer_Click();
        link.infoOk = c.learnt;
        hub.Tick();

        const QString transfer = c.upload ? "writeConf" : "readConf";
        EXPECT_EQ(link.callsFrom(from),
                  c.learnt ? (QStringList{"readInfo", transfer, "readInfo"}) : (QStringList{"readInfo", "readInfo"}));
        if (c.learnt) {
            EXPECT_TRUE(prompts.messages.isEmpty());
            EXPECT_EQ(hub.status(), c.upload ? "Configuracion escrita con exito" : "Configuracion descargada con exito");
        } else {
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].title, "Bravik RX5");
            EXPECT_EQ(prompts.messages[0].text,
                      "No se ha podido leer la informacion del dispositivo, no se ha realizado la transferencia");
            EXPECT_EQ(hub.status(), "Error!");
            EXPECT_FALSE(statuses.contains("Configuracion escrita con exito"));
            EXPECT_FALSE(statuses.contains("Configuracion descargada con exito"));
            EXPECT_EQ(reloads, 0);
        }
        EXPECT_FALSE(hub.readPending());
        EXPECT_FALSE(hub.writePending());
        EXPECT_FALSE(hub.transferRunning());
        EXPECT_TRUE(hub.transferButtonsEnabled());
        hub.IniCom_Click();
        hub.Tick();
    }
}

TEST_F(HubTest, FailedDownloadShowsErrorAndLeavesThePagesAlone)
{
    connect();
    link.confOk = false;
    hub.Leer_Click();
    hub.Tick();
    EXPECT_EQ(hub.status(), "Error!");
    EXPECT_EQ(reloads, 0) << "the store was kept, so the pages keep showing it";
    EXPECT_TRUE(hub.transferButtonsEnabled());
    EXPECT_FALSE(hub.readPending());
}

// A write refused before anything was sent (a box painted red) says so on
// the status line: the earlier write's success does not stay there.
TEST_F(HubTest, RefusedWriteReplacesAnEarlierSuccess)
{
    connect();
    hub.Escribir_Click();
    hub.Tick();
    ASSERT_EQ(hub.status(), "Configuracion escrita con exito");

    hub.hooks.invalidFields = [] { return QStringList{QStringLiteral("Parametros GPRS: Direccion IP del servidor")}; };
    const qsizetype from = link.calls.size();
    hub.Escribir_Click();
    hub.Tick();
    EXPECT_FALSE(link.callsFrom(from).contains("writeConf"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Corrija los campos marcados en rojo antes de continuar:\n"
                                         "Parametros GPRS: Direccion IP del servidor");
    EXPECT_EQ(hub.status(), "Error!");
    EXPECT_TRUE(hub.transferButtonsEnabled()) << "the user mends the box and writes again";
}

// While a download or upload runs, no file replaces or saves the store.
TEST_F(HubTest, NoFileIsOpenedOrSavedDuringATransfer)
{
    FakeHubFiles files;
    hub.files = &files;
    connect();
    for (const bool upload : {false, true}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        bool opened = true, saved = true;
        link.during = [&] {
            hub.OpenConfigFile(QStringLiteral("/tmp/a.bvk"));
            opened = !files.opened.isEmpty();
            saved = hub.SaveConfigFile(QStringLiteral("/tmp/b.bvk")) || !files.saved.isEmpty();
        };
        reloads = 0;
        upload ? hub.Escribir_Click() : hub.Leer_Click();
        hub.Tick();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(saved);
        EXPECT_EQ(reloads, upload ? 0 : 1) << "only the download's own reload";
    }
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/b.bvk")));
    hub.OpenConfigFile(QStringLiteral("/tmp/a.bvk"));
    EXPECT_EQ(files.opened.size(), 1);
}

// From the click the hub accepts until the transfer ends, whatever its
// outcome, the window is locked: no second click is taken, no file is opened
// or saved; the lock is gone afterwards.
TEST_F(HubTest, TheLockHoldsFromTheAcceptedClickUntilTheTransferEnds)
{
    enum class End { Success, Failure, LinkLost };
    struct Case {
        const char* name;
        bool upload;
        End end;
    };
    const Case cases[] = {
        {"download", false, End::Success},     {"upload", true, End::Success},
        {"failed download", false, End::Failure}, {"failed upload", true, End::Failure},
        {"download, link lost", false, End::LinkLost}, {"upload, link lost", true, End::LinkLost},
    };
    FakeHubFiles files;
    hub.files = &files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!device.ConnectionActive)
            connect();
        link.confOk = c.end != End::Failure;
        const int storesBefore = generalStores;
        c.upload ? hub.Escribir_Click() : hub.Leer_Click();
        EXPECT_EQ(hub.lock(), HubLock::Window) << "from the click";
        EXPECT_FALSE(hub.transferButtonsEnabled());
        // Nothing more is taken before the tick.
        hub.Leer_Click();
        hub.Escribir_Click();
        hub.OpenConfigFile(QStringLiteral("/tmp/a.bvk"));
        EXPECT_FALSE(hub.SaveConfigFile(QStringLiteral("/tmp/b.bvk")));
        EXPECT_EQ(hub.readPending(), !c.upload);
        EXPECT_EQ(hub.writePending(), c.upload);
        EXPECT_EQ(generalStores - storesBefore, c.upload ? 1 : 0);

        std::optional<HubLock> during;
        link.during = [&] {
            during = hub.lock();
            if (c.end == End::LinkLost)
                hub.LinkLost();
        };
        const qsizetype from = link.calls.size();
        hub.Tick();
        EXPECT_EQ(link.callsFrom(from).value(0), c.upload ? "writeConf" : "readConf");
        EXPECT_EQ(link.callsFrom(from).count(c.upload ? "writeConf" : "readConf"), 1);
        EXPECT_EQ(during, HubLock::Window);
        EXPECT_EQ(hub.lock(), HubLock::None) << "after the transfer";
        EXPECT_EQ(hub.transferButtonsEnabled(), c.end != End::LinkLost);
        EXPECT_TRUE(files.opened.isEmpty());
        EXPECT_TRUE(files.saved.isEmpty());
    }
    link.confOk = true;
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/b.bvk"))) << "the file calls work again";
}

// A write refused for a red box locks nothing and leaves nothing waiting to
// go out at the tick.
TEST_F(HubTest, ARefusedWriteLeavesNothingWaiting)
{
    connect();
    hub.hooks.invalidFields = [] { return QStringList{QStringLiteral("Parametros GPRS: Direccion IP del servidor")}; };
    hub.Escribir_Click();
    EXPECT_EQ(hub.status(), "Error!");
    EXPECT_EQ(hub.lock(), HubLock::None);
    EXPECT_FALSE(hub.writePending());
    EXPECT_TRUE(hub.transferButtonsEnabled());
    const qsizetype from = link.calls.size();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(from), QStringList{"readInfo"});
}

// What the hub takes while its lock holds, tried through every way in it
// offers, in this order: "open", "save" (a file call reached the files),
// "ports" (probed), "error" (a write refused for a red box said "Error!"),
// "store" (the general page stored for a write), "write", "read" (asked
// for). "" when nothing was taken.
class HubLockTest : public HubTest {
protected:
    HubLockTest()
    {
        hub.files = &files;
        hub.hooks.invalidFields = [this] { return redBox ? QStringList{QStringLiteral("GPRS: IP")} : QStringList(); };
    }

    std::string tryEverything()
    {
        QStringList taken;
        files.opened.clear();
        files.saved.clear();
        hub.OpenConfigFile(QStringLiteral("/tmp/a.bvk"));
        hub.SaveConfigFile(QStringLiteral("/tmp/b.bvk"));
        if (!files.opened.isEmpty())
            taken << "open";
        if (!files.saved.isEmpty())
            taken << "save";
        if (hub.SearchPorts())
            taken << "ports";
        const int stores = generalStores;
        const QString status = hub.status();
        redBox = true;
        hub.Escribir_Click();
        redBox = false;
        if (hub.status() != status && hub.status() == "Error!")
            taken << "error";
        hub.Escribir_Click();
        if (generalStores != stores)
            taken << "store";
        if (hub.writePending())
            taken << "write";
        hub.Leer_Click();
        if (hub.readPending())
            taken << "read";
        return taken.join(QLatin1Char(' ')).toStdString();
    }

    FakeHubFiles files;
    bool redBox = false;
};

// The link opening or closing holds the lock at Link from the click on
// IniCom that the hub accepts until the tick has served it, on every
// outcome: connected, refused (a failed hello, a cancelled password), lost
// on the way, closed by cable or by modem. Meanwhile the hub takes nothing
// (no transfer asked for, no store, no "Error!", no port probed, no file
// call); afterwards the lock is None.
TEST_F(HubLockTest, TheLinkOpeningOrClosingHoldsTheLockAtLink)
{
    enum class Step { Connect, FailedConnect, LostWhileConnecting, CloseCable, CloseModem };
    struct Case {
        const char* name;
        Step step;
    };
    const Case cases[] = {{"connect", Step::Connect},
                          {"refused connect", Step::FailedConnect},
                          {"link lost while connecting", Step::LostWhileConnecting},
                          {"close by cable", Step::CloseCable},
                          {"close by modem", Step::CloseModem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool closing = c.step == Step::CloseCable || c.step == Step::CloseModem;
        if (closing && !device.ConnectionActive)
            connect();
        if (!closing && device.ConnectionActive) {
            hub.IniCom_Click();
            hub.Tick();
        }
        hub.target.modem = c.step == Step::CloseModem;
        link.startOk = c.step != Step::FailedConnect;

        hub.IniCom_Click();
        EXPECT_EQ(hub.lock(), HubLock::Link) << "from the click";
        EXPECT_FALSE(hub.transferButtonsEnabled());
        EXPECT_EQ(tryEverything(), "") << "between the click and the tick";

        std::optional<HubLock> during;
        std::string takenDuring = "not run";
        auto inside = [&] {
            during = hub.lock();
            takenDuring = tryEverything();
        };
        if (closing)
            link.duringClose = inside;
        else if (c.step == Step::LostWhileConnecting)
            link.during = [&] {
                inside();
                hub.LinkLost();
            };
        else
            link.duringStart = inside;
        hub.Tick();
        EXPECT_EQ(during, HubLock::Link);
        EXPECT_EQ(takenDuring, "");
        EXPECT_EQ(hub.lock(), HubLock::None) << "after the tick";
        EXPECT_EQ(device.ConnectionActive, c.step == Step::Connect);
        EXPECT_EQ(hub.transferButtonsEnabled(), c.step == Step::Connect);
    }
    hub.target.modem = false;
    link.startOk = true;
    connect();
    EXPECT_EQ(tryEverything(), "open save error store write") << "once the link is open";
}

// An exchange the user started on the link holds the lock at Files: the
// transfer buttons rest, and a click on them asks for nothing, stores
// nothing and leaves no "Error!"; the files rest too. A refresh (the busy
// flag held by the hub's own information request) holds nothing.
TEST_F(HubLockTest, AnotherExchangeOfTheUsersRestsTheTransferButtons)
{
    connect();
    link.userExchangeFlag = true;
    EXPECT_EQ(hub.lock(), HubLock::Files);
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_EQ(tryEverything(), "");
    const qsizetype from = link.calls.size();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(from), QStringList{"readInfo"}) << "no transfer at the tick";

    link.userExchangeFlag = false;
    link.busyFlag = true;   // the hub's own refresh
    EXPECT_EQ(hub.lock(), HubLock::None);
    EXPECT_TRUE(hub.transferButtonsEnabled());
    EXPECT_EQ(tryEverything(), "open save error store write");
}

TEST_F(HubTest, RequestWaitsUntilTheHubIsActive)
{
    connect();
    hub.setFormActive(false);
    const qsizetype from = link.calls.size();
    hub.Leer_Click();
    hub.Tick();
    hub.Tick();
    EXPECT_TRUE(link.callsFrom(from).isEmpty()) << "no transfer and no information refresh while inactive";
    EXPECT_TRUE(hub.readPending());
    hub.setFormActive(true);
    hub.Tick();
    EXPECT_EQ(link.callsFrom(from), (QStringList{"readConf", "readInfo"}));
}

TEST_F(HubTest, PendingRequestsAreDroppedWhenTheLinkCloses)
{
    connect();
    hub.setFormActive(false);
    hub.Leer_Click();
    hub.Escribir_Click();
    hub.IniCom_Click();
    hub.Tick();   // closes
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_FALSE(hub.readPending());
    EXPECT_FALSE(hub.writePending());
    EXPECT_FALSE(hub.busyPointer());

    // Nothing runs by itself on the next connection.
    hub.setFormActive(true);
    const qsizetype from = link.calls.size();
    connect();
    hub.Tick();
    EXPECT_FALSE(link.callsFrom(from).contains("readConf"));
    EXPECT_FALSE(link.callsFrom(from).contains("writeConf"));
}

TEST_F(HubTest, PendingRequestsAreDroppedWhenTheLinkIsLost)
{
    connect();
    hub.setFormActive(false);
    hub.Leer_Click();
    alerts << QStringLiteral("FIRM:x");
    hub.LinkLost();
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_FALSE(hub.readPending());
    EXPECT_EQ(hub.status(), "Comunicacion no iniciada");
    EXPECT_EQ(hub.iniComCaption(), "Iniciar comunicacion");
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_TRUE(alerts.isEmpty());

    // Requests asked with no link are not kept either.
    hub.Leer_Click();
    hub.Escribir_Click();
    EXPECT_FALSE(hub.readPending());
    EXPECT_FALSE(hub.writePending());
    EXPECT_EQ(generalStores, 0);

    hub.setFormActive(true);
    const qsizetype from = link.calls.size();
    connect();
    EXPECT_FALSE(link.callsFrom(from).contains("readConf"));
}

TEST_F(HubTest, LinkLostDuringTheConnectSequenceEndsIt)
{
    link.during = [&] { hub.LinkLost(); };   // inside the first readInfo
    hub.IniCom_Click();
    hub.Tick();
    EXPECT_EQ(link.callsFrom(0), (QStringList{"start ttyUSB0 []", "readInfo"}));
    EXPECT_EQ(hub.status(), "Comunicacion no iniciada");
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(HubTest, LinkLostDuringADownloadLeavesTheClosedState)
{
    connect();
    link.confOk = false;
    link.during = [&] { hub.LinkLost(); };
    hub.Leer_Click();
    hub.Tick();
    EXPECT_EQ(hub.status(), "Comunicacion no iniciada");
    EXPECT_FALSE(hub.transferButtonsEnabled());
    EXPECT_FALSE(hub.transferRunning());
    EXPECT_EQ(link.calls.last(), "readConf") << "no information request on a lost link";
}

TEST_F(HubTest, TickDuringADeviceWaitDoesNothing)
{
    link.duringStart = [&] {
        hub.IniCom_Click();
        hub.Tick();
    };
    hub.IniCom_Click();
    hub.Tick();
    EXPECT_EQ(link.calls.count("start ttyUSB0 []"), 1);
    EXPECT_EQ(link.calls.filter("close").size(), 0);
}


TEST_F(HubTest, OpeningAFileReloadsThePagesAndFollowsItsModel)
{
    FakeHubFiles files;
    hub.files = &files;
    int opened = 0;
    hub.hooks.fileOpened = [&] { ++opened; };

    files.result = {true, QStringLiteral("Sorvo VE")};
    hub.OpenConfigFile(QStringLiteral("/tmp/a.bvk"));
    EXPECT_EQ(device.ConfigFileName, "/tmp/a.bvk");
    EXPECT_EQ(switches, QStringList{"Sorvo VE"});
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(opened, 1);

    files.result = {false, {}};   // refused: nothing reloaded
    hub.OpenConfigFile(QStringLiteral("/tmp/b.bvk"));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(opened, 1);

    // The command line's file: no announcement, no selection on the page.
    files.result = {true, {}};
    hub.RestoreConfigFile(QStringLiteral("/tmp/d.bvk"), false);
    EXPECT_EQ(files.opened, (QStringList{"/tmp/a.bvk (warn)", "/tmp/b.bvk (warn)", "/tmp/d.bvk"}));
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(opened, 1);
    // While a link is open the files know it (the model is the device's).
    connect();
    hub.OpenConfigFile(QStringLiteral("/tmp/f.bvk"));
    EXPECT_EQ(files.opened.last(), "/tmp/f.bvk (warn) (linked)");
    hub.IniCom_Click();
    hub.Tick();

    // Saving stores the general page's edits first; an empty path is a
    // cancelled dialog.
    EXPECT_FALSE(hub.SaveConfigFile(QString()));
    EXPECT_EQ(generalStores, 0);
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/c.bvk")));
    EXPECT_EQ(generalStores, 1);
    EXPECT_EQ(files.saved, QStringList{"/tmp/c.bvk"});
    EXPECT_EQ(device.ConfigFileName, "/tmp/c.bvk");
    EXPECT_FALSE(hub.busyPointer());

    // A name typed without extension is saved as a .bvk file, which the
    // open dialog's filter shows; the window is told the file's name.
    QStringList documents;
    hub.hooks.documentChanged = [&](const QString& path) { documents << path; };
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/test1")));
    EXPECT_EQ(files.saved.last(), "/tmp/test1.bvk");
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/v1.2/test2.cfg")));
    EXPECT_EQ(files.saved.last(), "/tmp/v1.2/test2.cfg");
    EXPECT_TRUE(hub.SaveConfigFile(QStringLiteral("/tmp/v1.2/test3")));
    EXPECT_EQ(files.saved.last(), "/tmp/v1.2/test3.bvk");
    hub.OpenConfigFile(QStringLiteral("/tmp/e.bvk"));
    EXPECT_EQ(documents, (QStringList{"/tmp/test1.bvk", "/tmp/v1.2/test2.cfg", "/tmp/v1.2/test3.bvk", "/tmp/e.bvk"}));
}

// While a link is open the model is the connected device's: a file of
// another model is refused with the model choice's message and changes
// nothing, in both directions; once the link is closed the same file opens
// and selects its model.
TEST_F(HubTest, WhileLinkedAFileOfAnotherModelIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* device;
        int16_t productId;
        const char* file;
    };
    for (const Case& c : {Case{"Bravik J400", 6, "Sorvo VE"}, Case{"Sorvo VE", 1, "Bravik J400"}}) {
        SCOPED_TRACE(c.device);
        const QString path = dir.filePath(QString::fromLatin1(c.file) + ".bvk");
        {
            const ModelState fileModel = ModelNamed(c.file);
            auto fileStore = std::make_unique<ConfigStore>();
            ClearAllPages(*fileStore, fileModel);
            fileStore->GeneralSettings.DeviceName = QStringLiteral("From the file");
            ASSERT_TRUE(::SaveConfigFile(path, *fileStore, fileModel, prompts));
        }
        model.TargetDeviceChange(QString::fromLatin1(c.device));
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        store->GeneralSettings.DeviceName = QStringLiteral("From the device");
        const auto before = std::make_unique<ConfigStore>(*store);
        ConfigFileHubFiles files(*store, model, prompts);
        hub.files = &files;
        QStringList documents;
        hub.hooks.documentChanged = [&](const QString& p) { documents << p; };
        link.productId = c.productId;
        switches.clear();
        reloads = 0;
        ASSERT_NO_FATAL_FAILURE(connect());
        prompts.messages.clear();

        hub.OpenConfigFile(path);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QString::fromLatin1(c.device));
        EXPECT_EQ(prompts.messages[0].text, "No se puede cambiar de dispositivo mientras hay una conexion en curso");
        EXPECT_EQ(model.CurrentModelName, QString::fromLatin1(c.device));
        EXPECT_EQ(StoreDifferences(*store, *before), "");
        EXPECT_TRUE(switches.isEmpty());
        EXPECT_EQ(reloads, 0);
        EXPECT_TRUE(documents.isEmpty());
        EXPECT_TRUE(device.ConnectionActive);

        hub.IniCom_Click();
        hub.Tick();
        ASSERT_FALSE(device.ConnectionActive);
        hub.OpenConfigFile(path);
        EXPECT_EQ(switches, QStringList{QString::fromLatin1(c.file)});
        EXPECT_EQ(store->GeneralSettings.DeviceName, "From the file");
        EXPECT_EQ(store->SourceModel, QString::fromLatin1(c.file));

        // Linked again, the model is the device's but the configuration stays
        // the file's: it is not saved under the device's model.
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_EQ(model.CurrentModelName, QString::fromLatin1(c.device));
        prompts.messages.clear();
        const QString relabelled = dir.filePath(QStringLiteral("relabelled.bvk"));
        EXPECT_FALSE(hub.SaveConfigFile(relabelled));
        EXPECT_FALSE(QFile::exists(relabelled));
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("Configuracion: %1\nModelo seleccionado: %2")
                                                          .arg(QString::fromLatin1(c.file), QString::fromLatin1(c.device))))
            << qPrintable(prompts.messages[0].text);
        hub.IniCom_Click();
        hub.Tick();
        hub.files = nullptr;
    }
}

TEST(FileDialogFiltersTest, PairsBecomeNameFilters)
{
    EXPECT_EQ(FileDialogFilters(QString::fromLatin1(ConfigFileFilter)),
              (QStringList{"Archivo de configuracion BVK (*.bvk)", "Todos los ficheros (*.*)"}));
    // A translated description that does not name its patterns gets them.
    EXPECT_EQ(FileDialogFilters("Ficheiro BVK|*.bvk;*.BVK|odd"), QStringList{"Ficheiro BVK (*.bvk *.BVK)"});
}
