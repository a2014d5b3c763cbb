/*
 * Runs the live view, cathodic view, terminal and firmware windows against a simulated device and
 * checks what they show, what they say in prompts and which requests reach the device. A test
 * usually calls connect() for a model, opens a page with show() and ticks the page's timer by
 * hand, so polling happens when the test wants it. Each connect() builds a new simulator, and the
 * request counts are read from it. The firmware window's request to close the link is counted, not
 * carried out.
 */
#include "link/device_features.h"
#include "link/live_values.h"
#include "sim/sim_tools.h"
#include "support/tool_fixtures.h"
#include "support/window_fixture.h"
#include "tools/cathodic_view_window.h"
#include "tools/firmware_window.h"
#include "tools/live_view_window.h"
#include "tools/terminal_window.h"
#include "tools/tool_window.h"
#include "tools/tool_windows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLCDNumber>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// The service tools in the main window, offscreen, against the simulated
// datalogger over a pseudo-terminal.
class ToolWindowsE2e : public WindowFixture {
protected:
    // The windows are installed after the model is configured, and closeLink is replaced before
    // the program starts, so no test can reach the closing action it had before.
    void SetUp() override
    {
        configure(QStringLiteral("Bravik RX5"));
        tools = InstallToolWindows(app, comms, nullptr);
        // Only counts the request: the link stays open after an update, and a test can tell one
        // request from none.
        tools.firmware->closeLink = [this] { ++closeRequests; };
        startProgram(false);
    }

    // Selects the model, opens a link to a fresh simulated device and reads
    // the names as the hub does after opening it.
    void connect(const QString& modelName, const SimOptions& options = {}, int32_t features = DeviceFeature::MathChannels)
    {
        app.core().TargetDeviceChange(modelName);
        // A copy, because the caller's options are const and the run limit below applies whatever
        // the caller passed.
        SimOptions o = options;
        o.maxRunMs = 60000;
        // The assignment destroys the simulator of an earlier connect(), so changed answers and
        // request counts do not carry over to the new link.
        sim = std::make_unique<SimPty>(o);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        ASSERT_TRUE(comms.StartComs(sim->portPath(), QString()));
        // The link is opened directly on comms, not through the hub, so the state that goes with
        // an open link is set by hand here.
        device.DeviceFeatures = features;
        device.FeaturesKnown = true;
        device.ConnectionActive = true;
        ReadIOParameter(comms, app.store().RealTimeData);
    }

    void disconnect()
    {
        // The program's end closes while the simulator still runs. The simulator object itself
        // stays until the next connect() replaces it.
        comms.CloseComs(false);
        device.ConnectionActive = false;
        sim->stop();
    }

    // Shows the window of a tree key; its own timer is stopped (ticked by hand).
    void show(const QString& key)
    {
        open(key);
        // Stopped after the page is open, so a timer that opening starts is caught too. A stray
        // tick would upset the exact request counts. Every page's timer is stopped, not only that
        // of the page shown.
        for (QTimer* t : {tools.live->Timer1, tools.cathodic->Timer1, tools.terminal->Timer1})
            t->stop();
    }

    ToolWindows tools;
    // Starts at 0 in each test, since gtest builds a new fixture object for every one.
    int closeRequests = 0;
};

// ---- live view -----------------------------------------------------------------------

TEST_F(ToolWindowsE2e, LiveValuesLandInTheRowsOfEachModel)
{
    // What differs by model: the digital inputs shown, the name in analog row 0, the value in
    // analog row 1 and the number of visible tabs. The checks in the loop that use no field of c
    // hold for all four models.
    struct Case {
        const char* model;
        int inputs;
        const char* analogName;
        const char* analogValue;   // row 1
        int visibleTabs;
    } cases[] = {
        {"Bravik RX5", 8, "Sonda0", " 21", 2},
        {"Bravik PVA410", 8, "Analog0", " 2", 3},
        {"Bravik J400", 2, "Analog0", " 2", 3},
        {"Sorvo VF", 6, "Analog0", " 2", 2},
    };
    LiveViewWindow* view = tools.live;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        connect(QString::fromLatin1(c.model));
        show(QStringLiteral("T_Real"));
        // The tick returns with the answers already in the widgets, so the checks below need no
        // wait.
        view->Timer1_Timer();

        // isHidden() tells whether the label itself was hidden. isVisible() would also be false
        // for a label on a tab that is not selected, and the count would come out short.
        int inputs = 0;
        for (QLabel* label : view->Label1)
            inputs += label->isHidden() ? 0 : 1;
        EXPECT_EQ(inputs, c.inputs);
        int tabs = 0;
        // count() includes hidden tabs, so each one is asked whether it shows.
        for (int t = 0; t < view->SSTab1->count(); ++t)
            tabs += view->SSTab1->isTabVisible(t) ? 1 : 0;
        EXPECT_EQ(tabs, c.visibleTabs);

        EXPECT_EQ(view->Label_CNT_Name[1]->text(), "Contador1");
        EXPECT_EQ(view->Label_FL_Unit[1]->text(), "l/s");
        // Numbers are expected with a leading blank and no zero before the point: one half reads "
        // .5" and three reads " 3".
        EXPECT_EQ(DigitText(view->Digit_FL[1]), " .5");
        EXPECT_EQ(view->Label_AN_Name[0]->text(), c.analogName);
        EXPECT_EQ(DigitText(view->Digit_AN[1]), c.analogValue);
        // 5 is binary 101: inputs 0 and 2 are on and their lamps stand at state 3, while input 1
        // is off and its lamp stands at state 1.
        EXPECT_EQ(view->Led_D[0]->state(), 3) << "inputs 5: bits 0 and 2";
        EXPECT_EQ(view->Led_D[1]->state(), 1);
        EXPECT_EQ(view->Led_D[2]->state(), 3);
        EXPECT_EQ(DigitText(view->Digit_MAT[1]), " 1.5");
        EXPECT_EQ(DigitText(view->Digit_RMAT[2]), " 3");
        EXPECT_TRUE(view->RTCText->text().startsWith("RTC: "));
        // Closed at the end of every pass, so the next model opens its own link to a new
        // simulator.
        disconnect();
    }
}

// Looks at rows with high numbers, Modbus 31, math channel 15 and module 95, which a view that
// fills only its first rows would leave empty.
TEST_F(ToolWindowsE2e, ModelTabsShowEveryChannel)
{
    LiveViewWindow* view = tools.live;
    connect(QStringLiteral("Bravik PVA410"));
    show(QStringLiteral("T_Real"));
    view->Timer1_Timer();
    EXPECT_EQ(view->Label_MB_Name[31]->text(), "Modbus31");
    EXPECT_EQ(DigitText(view->Digit_MB[3]), " 13.5");
    disconnect();

    connect(QStringLiteral("Bravik J400"));
    show(QStringLiteral("T_Real"));
    view->Timer1_Timer();
    EXPECT_FALSE(view->Label_MAT_Name[15]->isHidden()) << "all sixteen math channels";
    EXPECT_EQ(view->Label_MAT_Name[15]->text(), "Math15");
    // The simulated math values follow the channel number, 1.5 for channel 1 and 15.5 for channel
    // 15, so a row filled from the wrong channel shows up.
    EXPECT_EQ(DigitText(view->Digit_MAT[15]), " 15.5");
    // The module values are 100.25 plus the channel number: channel 5 gives 105.25 and channel 95
    // gives 195.25.
    EXPECT_EQ(view->LabelModulo[5]->text(), "Canal5: 105.25 m");
    EXPECT_EQ(view->LabelModulo[95]->text(), "Canal95: 195.25 m");
    // The J400 has three visible tabs although index 2 is hidden, so the tab is hidden in place
    // and the indexes of the others do not shift.
    EXPECT_FALSE(view->SSTab1->isTabVisible(2)) << "no MODBUS tab on the J400";
}

// The first tick fills the rows. The second meets a device that answers the flow request with
// another frame, and must keep the old flow while still showing the new counter.
TEST_F(ToolWindowsE2e, AMissingAnswerLeavesItsRowsAsTheyWere)
{
    connect(QStringLiteral("Bravik RX5"));
    show(QStringLiteral("T_Real"));
    tools.live->Timer1_Timer();
    ASSERT_EQ(DigitText(tools.live->Digit_FL[1]), " .5");
    sim->withDevice([](SimDevice& d) {
        SimSetAnswer(d, "#22", "#00");   // the flow rates do not come
        // The counter gets a total of its own so that the second tick leaves a trace: without it,
        // a tick that read nothing at all would also keep the flow at " .5".
        SimSetTotal(d, 1, 7);
    });
    tools.live->Timer1_Timer();
    EXPECT_EQ(DigitText(tools.live->Digit_FL[1]), " .5") << "last value kept";
    EXPECT_EQ(DigitText(tools.live->Digit_CNT[1]), " 7") << "the other answers shown";
}

// Each click must send one request, and box and lamp must then agree with the device. The output
// number ends the request: output 2 is switched on by #472 and off by #482.
TEST_F(ToolWindowsE2e, OutputBoxesSwitchAndShowTheRealState)
{
    LiveViewWindow* view = tools.live;
    connect(QStringLiteral("Bravik RX5"));
    show(QStringLiteral("T_Real"));
    view->Timer1_Timer();
    QCheckBox* box = view->CheckCambiarEstado[2];
    // The box has to start unticked, or the first click would switch the output off and the
    // requests below would come in the wrong order.
    ASSERT_FALSE(box->isChecked());

    box->click();
    EXPECT_EQ(sim->requestCount("#472"), 1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(view->Led_O[2]->state(), 3);
    box->click();
    EXPECT_EQ(sim->requestCount("#482"), 1);
    EXPECT_FALSE(box->isChecked());

    // Without a link the click is refused and forgotten.
    disconnect();
    box->click();
    EXPECT_FALSE(box->isChecked());
    connect(QStringLiteral("Bravik RX5"));
    view->Timer1_Timer();
    // The new simulator has seen nothing from before the reconnection, so a zero here shows that
    // the refused click was not kept and sent once the link was back.
    EXPECT_EQ(sim->requestCount("#47"), 0);
}

// The link stays open throughout, so it is the hidden page and not a missing link that keeps the
// tick silent. The count runs from connect(), which means that opening the page must not have
// asked for #23 either.
TEST_F(ToolWindowsE2e, NotPollingWhileHidden)
{
    connect(QStringLiteral("Bravik RX5"));
    show(QStringLiteral("T_Real"));
    EXPECT_TRUE(tools.live->poller().ViewActive);
    show(QStringLiteral("Terminal"));
    EXPECT_FALSE(tools.live->poller().ViewActive);
    tools.live->Timer1_Timer();
    EXPECT_EQ(sim->requestCount("#23"), 0);
}

// ---- cathodic-protection view ---------------------------------------------------------

TEST_F(ToolWindowsE2e, CathodicViewIsReachedThroughItsPage)
{
    connect(QStringLiteral("Bravik J400"));
    // The page is reached by applying a navigation action instead of a tree key. That bypasses
    // show(), so the timer has to be stopped here as well.
    NavAction action;
    action.show = NavPage::T_Real_Zentaro;
    ASSERT_TRUE(app.pages().apply(action));
    CathodicViewWindow* view = tools.cathodic;
    view->Timer1->stop();
    view->Timer1_Timer();
    EXPECT_EQ(view->Label_AN_Name[0]->text(), "Analog0");
    EXPECT_EQ(DigitText(view->Digit_AN[0]), " 1.5");
    EXPECT_EQ(DigitText(view->Digit_AUX[2]), " 0");
    EXPECT_EQ(view->Label_AUX_Unit[1]->text(), "mV");
    EXPECT_EQ(view->Led_D[2]->state(), 3);
    EXPECT_EQ(DigitText(view->Digit_MAT[3]), " 3.5") << "four rows of the sixteen channels";

    ASSERT_TRUE(view->ToggleOutput(0));
    view->Timer1_Timer();
    // Exactly one: the toggle sends #470, and the tick after it must not send it again.
    EXPECT_EQ(sim->requestCount("#470"), 1) << "the J400's one output from the mask";
}

// ---- terminal ------------------------------------------------------------------------

TEST_F(ToolWindowsE2e, TerminalConsoleTraceAndFiles)
{
    connect(QStringLiteral("Bravik RX5"));
    show(QStringLiteral("Terminal"));
    TerminalWindow* t = tools.terminal;
    EXPECT_EQ(sim->requestCount("#04"), 0) << "trace box unticked";

    t->CheckTrace->click();
    t->TextComando->setText(QStringLiteral("STATUS"));
    t->EnviarBut->click();
    // The page's timer is stopped, so the condition ticks it itself on every try until the
    // device's trace has come in, for at most three seconds.
    clock.waitFor(3000, [&] {
        t->Timer1_Timer();
        return t->trace().contains("CMD STATUS");
    });
    EXPECT_TRUE(t->trace().contains("TRACE ON\r\n"));
    EXPECT_TRUE(t->trace().contains(";PARSE_OK\r"));
    EXPECT_TRUE(t->TextWin->toPlainText().contains("CMD STATUS"));

    // A frame of one character, or without its "#", is refused and said so.
    const int framesBefore = sim->requestCount("#");
    t->TextTrama->setText(QStringLiteral("#"));
    t->TramaBut->click();
    // Fatal, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "La trama debe tener al menos un caracter tras el primero");
    t->TextTrama->setText(QStringLiteral("44"));
    t->TramaBut->click();
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, "La trama debe empezar por #: no se ha enviado nada");
    EXPECT_EQ(sim->requestCount("#"), framesBefore);

    // A file of comments alone sends nothing and says so.
    t->askOpenPath = [&](const QString&) { return writeFile("notes.txt", "44\r\nsin orden\r\n"); };
    t->FileBut->click();
    EXPECT_EQ(prompts.messages.last().text,
              "El archivo no contiene ninguna orden (lineas que empiezan por #): no se ha enviado nada");
    EXPECT_EQ(sim->requestCount("#"), framesBefore);

    // A command file; the send buttons are off while it runs.
    bool enabledDuring = true;
    // The last line has no line end and must still be sent: #01A and #01B are each counted once
    // below.
    t->askOpenPath = [&](const QString&) { return writeFile("cmds.txt", "#01A\n#01B"); };
    prompts.onMessage = [&](const ScriptedPrompts::Shown&) { enabledDuring = t->FileBut->isEnabled(); };
    t->FileBut->click();
    EXPECT_EQ(prompts.messages.last().text, "Transmision con exito");
    EXPECT_TRUE(t->FileBut->isEnabled());
    // The hook refers to local variables of this test, while prompts belongs to the fixture and
    // outlives them. It is dropped before the next messages come.
    prompts.onMessage = {};
    EXPECT_EQ(sim->requestCount("#01A"), 1);
    EXPECT_EQ(sim->requestCount("#01B"), 1);

    // Saving the trace; a failed save says so.
    t->askSavePath = [&](const QString&) { return dir.filePath("trace.rtf"); };
    t->SaveBut->click();
    QFile saved(dir.filePath("trace.rtf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
    const int before = prompts.messages.size();
    // The folder "missing" is never created, so the file cannot be opened for writing.
    t->askSavePath = [&](const QString&) { return dir.filePath("missing/trace.rtf"); };
    t->SaveBut->click();
    ASSERT_EQ(prompts.messages.size(), before + 1);
    EXPECT_TRUE(prompts.messages.last().text.startsWith("No se pudo guardar el archivo"));

    // Leaving the terminal switches the trace off.
    show(QStringLiteral("T_Real"));
    // The wait ends at the first #040, and the check after it then makes sure that there was no
    // second one.
    clock.waitFor(2000, [&] { return sim->requestCount("#040") > 0; });
    EXPECT_EQ(sim->requestCount("#040"), 1);
}

// connect() is never called here. The refusal must come before the file question, so that nobody
// picks a file that cannot be sent.
TEST_F(ToolWindowsE2e, TerminalRefusesAFileWithoutALink)
{
    show(QStringLiteral("Terminal"));
    bool asked = false;
    tools.terminal->askOpenPath = [&](const QString&) {
        asked = true;
        return QString();
    };
    tools.terminal->FileBut->click();
    EXPECT_FALSE(asked);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No esta conectado");
}

// ---- firmware loader -----------------------------------------------------------------

TEST_F(ToolWindowsE2e, FirmwareUpdateClosesTheLinkAndWarns)
{
    connect(QStringLiteral("Bravik RX6"));
    show(QStringLiteral("Firmware"));
    FirmwareWindow* f = tools.firmware;
    // Shortens the wait for the device's line after the image to one second, which keeps the run
    // short.
    f->timings().afterImageMs = 1000;
    const QByteArray image = IntelHexText(600);
    f->FirmPath->setText(writeFile("image.hex", image));
    f->LoaderPath->setText(writeFile("RamStager.hex", IntelHexText(10)));
    // Stays true only if every sample finds the tree enabled. One sample with the tree off makes
    // it false for good, and if the probe never fired it would stay true and fail the check.
    bool treeDuring = true;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] { treeDuring = treeDuring && app.window().tree()->isEnabled(); });
    probe.start(5);
    // click() returns only when the update is over. The probe fires in between because the update
    // lets events run.
    f->StarBut->click();
    probe.stop();

    EXPECT_FALSE(treeDuring) << "the tree is off during the update";
    EXPECT_TRUE(app.window().tree()->isEnabled());
    EXPECT_EQ(closeRequests, 1);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "NO CORTE LA ALIMENTACION MIENTRAS DURE LA ACTUALIZACION");
    EXPECT_EQ(f->LabelInfo->text(), "Escribiendo imagen en flash, espere a que el led parpadee de nuevo...");
    EXPECT_EQ(f->PBar->value(), f->PBar->maximum());
    sim->withDevice([&](SimDevice& d) { EXPECT_EQ(SimFirmwareImage(d), image); });
}

TEST_F(ToolWindowsE2e, FirmwareFilesAreCheckedBeforeAnythingIsSent)
{
    connect(QStringLiteral("Bravik RX5"));
    show(QStringLiteral("Firmware"));
    FirmwareWindow* f = tools.firmware;
    QByteArray corrupt = IntelHexText(5);
    // Swaps one character for a different hex digit, so the line still reads as Intel HEX and only
    // its checksum is wrong. Position 20 lies in the first record, hence "linea 1" in the message.
    corrupt[20] = corrupt[20] == 'A' ? 'B' : 'A';
    const QString good = writeFile("image.hex", IntelHexText(5));
    // Each row spoils one thing and leaves the other file good. The loader's name counts too:
    // loader.hex holds valid records, yet it is answered like a path that was not chosen.
    struct Case {
        QString image, loader;
        const char* start;    // the message starts so
        const char* holds;    // and holds this
    } cases[] = {
        {writeFile("bad.hex", corrupt), writeFile("RamStager.hex", IntelHexText(1)), "Archivo de firmware", "suma de control incorrecta (linea 1)"},
        {good, dir.filePath("RamStager_missing.hex"), "Archivo RamStager", "no se puede abrir"},
        {good, writeFile("RamStager.txt", "texto"), "Archivo RamStager", "no es un archivo Intel HEX valido"},
        {good, writeFile("loader.hex", IntelHexText(1)), "Debe seleccionar la ruta de los dos archivos", ""},
        {"", writeFile("RamStager.hex", IntelHexText(1)), "Debe seleccionar la ruta de los dos archivos", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.image + " / " + c.loader));
        // Cleared in every pass, so the single message expected below belongs to this row.
        prompts.messages.clear();
        f->FirmPath->setText(c.image);
        f->LoaderPath->setText(c.loader);
        f->StarBut->click();
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromLatin1(c.start))) << qPrintable(prompts.messages[0].text);
        EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromLatin1(c.holds))) << qPrintable(prompts.messages[0].text);
    }
    // Checked once after all rows: none of the refused pairs may have sent an #F0 request.
    EXPECT_EQ(sim->requestCount("#F0"), 0);

    // Now both files are good and only the link is missing, so the complaint must be about the
    // link.
    disconnect();
    prompts.messages.clear();
    f->FirmPath->setText(good);
    f->LoaderPath->setText(writeFile("RamStager.hex", IntelHexText(1)));
    f->StarBut->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "Debe iniciar la comunicacion primero");
}

TEST_F(ToolWindowsE2e, FirmwareFaultShowsError)
{
    SimOptions options;
    // The simulator refuses the erase request. The update must then stop with a single error
    // message, without the power warning and without asking to close the link, and leave the start
    // button usable.
    options.tools.eraseReply = "#DWLD_NO";
    connect(QStringLiteral("Sorvo VE"), options);
    show(QStringLiteral("Firmware"));
    FirmwareWindow* f = tools.firmware;
    f->FirmPath->setText(writeFile("image.hex", IntelHexText(5)));
    f->LoaderPath->setText(writeFile("RamStager.hex", IntelHexText(1)));
    f->StarBut->click();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QString::fromUtf8("¡Error!"));
    EXPECT_EQ(f->LabelInfo->text(), QString::fromUtf8("¡Error!"));
    EXPECT_EQ(closeRequests, 0);
    EXPECT_TRUE(f->StarBut->isEnabled());
}
