#pragma once

// The whole program in one test: the shell and its windows, the real link
// and serial port, and the simulated datalogger of tests/sim served over a
// pseudo-terminal. Header only: the core's tests build without the widgets.

#include "link/comms.h"
#include "link/pc_clock.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "settings/hub_controller.h"
#include "settings/phone_list_editor.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/clear_all_pages.h"
#include "shell/config_file.h"
#include "shell/nav_tree_widget.h"
#include "shell/program_pages.h"
#include "sim/sim_pty.h"
#include "sim/sim_requests.h"
#include "support/shell_fixture.h"
#include "support/store_fixtures.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

// The device name a configuration file holds; "" when there is no file.
inline std::string NameInFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("NOMBRE="))
            return line.mid(7).trimmed().toStdString();
    return {};
}

// "" when two runs of statements are the same; else the first that differs.
inline std::string FirstDifference(const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return "statement " + std::to_string(i) + ": \"" + a.value(i).toStdString() + "\" / \""
                   + b.value(i).toStdString() + '"';
    return {};
}

class WindowFixture : public ShellFixture {
protected:
    // lineBytesPerSecond: the pace of the serial port's writes (0: the
    // pseudo-terminal's own).
    explicit WindowFixture(int lineBytesPerSecond = 0) : port{lineBytesPerSecond} {}

    void TearDown() override
    {
        if (hub)
            hub->TimerComms->stop();
        comms.CloseComs(false);
    }

    // Every window of the program, as the program itself installs them.
    void installProgram()
    {
        pages = InstallProgramPages(app, services);
        showsHub(pages.general);
    }

    // The hub alone, wired to the link and the files as the program does.
    void installHub()
    {
        app.installHub(link, pc);
        app.hub().files = &files;
        ConnectCommsToHub(comms, app);
        showsHub(InstallGeneralPage(app));
    }

    void showsHub(GeneralPage* page)
    {
        general = page;
        hub = page->connection();
        phones = page->phones();
    }

    // Starts the program and shows its window; handTicked stops the hub's
    // one-second timer first (the test ticks it or starts it itself).
    void startProgram(bool handTicked)
    {
        app.start({});
        if (handTicked)
            hub->TimerComms->stop();
        app.window().show();
    }

    // The whole program on target, started with its window and the hub
    // shown, no link open; handTicked as for startProgram.
    void startShowingHub(const QString& target, bool handTicked = false)
    {
        configure(target);
        installProgram();
        startProgram(handTicked);
        app.core().hooks.showHub();
    }

    // Serves the simulated device of tests/data/sim/<fixture> for at most
    // maxRunMs; adjust may change what was loaded. The hub's port box names
    // the pseudo-terminal.
    void startSim(const QString& fixture, int maxRunMs, const std::function<void(SimOptions&)>& adjust = {},
                  SimHandlerTable handlers = DefaultSimHandlers())
    {
        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/") + fixture, options, &error))
            << qPrintable(error);
        if (adjust)
            adjust(options);
        options.maxRunMs = maxRunMs;
        sim = std::make_unique<SimPty>(options, std::move(handlers));
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        if (hub)
            hub->Puerto->setEditText(sim->portPath());
    }

    // The PVA410 with a long configuration, answering at the pace of the
    // line (a download takes seconds at 9600 baud), and the link opened to
    // it: a dozen requests, each after a short silence.
    void linkSlowPva410(int maxRunMs)
    {
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("pva410.txt"), maxRunMs, [](SimOptions& o) {
            o.pace = true;
            for (int i = 0; i < 300; ++i)
                o.configLines.insert(1, "DNAME,Estacion Rio");
        }));
        hub->IniCom->click();
        ASSERT_TRUE(waitForStatus(QStringLiteral("Comunicacion iniciada"), 30000)) << qPrintable(hub->ComStat->text());
    }

    // The whole program on target with its hub linked to the simulated
    // device of fixture, the hub on its own one-second tick.
    void startLinked(const QString& target, const QString& fixture, int maxRunMs)
    {
        startShowingHub(target);
        ASSERT_NO_FATAL_FAILURE(startSim(fixture, maxRunMs));
        ASSERT_NO_FATAL_FAILURE(openLink());
    }

    bool waitForStatus(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs, [&] { return hub->ComStat->text() == text; });
    }

    // The hub's buttons, each waiting for the status line of success.
    void openLink()
    {
        hub->IniCom->click();
        ASSERT_TRUE(waitForStatus("Comunicacion iniciada", 6000)) << qPrintable(hub->ComStat->text());
    }
    // The status line may still say so from an earlier transfer: the one
    // clicked has ended when the lock it took lets go.
    bool waitForTransfer(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs,
                             [&] { return app.lock() != HubLock::Window && hub->ComStat->text() == text; });
    }
    void downloadConfig(int timeoutMs)
    {
        hub->Leer->click();
        ASSERT_TRUE(waitForTransfer("Configuracion descargada con exito", timeoutMs))
            << qPrintable(hub->ComStat->text());
    }
    void uploadConfig(int timeoutMs)
    {
        hub->Escribir->click();
        ASSERT_TRUE(waitForTransfer("Configuracion escrita con exito", timeoutMs))
            << qPrintable(hub->ComStat->text()) << qPrintable(prompts.messages.value(0).text);
    }

    // Saves the configuration from the hub's toolbar to name in the
    // temporary folder; its path.
    QString saveConfig(const QString& name)
    {
        const QString path = dir.filePath(name);
        saveConfigTo(path);
        return path;
    }
    void saveConfigTo(const QString& path)
    {
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.saveAction()->trigger();
    }

    // A fresh program on target, the hub shown and no link open, opens the
    // configuration file at path from the toolbar.
    void startWithFile(const QString& target, const QString& path)
    {
        startShowingHub(target);
        app.askFilePath = [path](bool, const QStringList&) { return path; };
        app.openAction()->trigger();
    }

    // Writes a file of the temporary folder; its path.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // A configuration file of modelName in the temporary folder, written
    // from the model's cleared store after fill changed it; its path.
    QString writeModelFile(const char* modelName, const QString& name, const std::function<void(ConfigStore&)>& fill)
    {
        const QString path = dir.filePath(name);
        const ModelState fileModel = ModelNamed(modelName);
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, fileModel);
        fill(*store);
        ScriptedPrompts quiet;
        EXPECT_TRUE(SaveConfigFile(path, *store, fileModel, quiet)) << qPrintable(path);
        return path;
    }

    // The standard keys for open and save, watched (WatchFileDialogs):
    // "Guardar" is answered with keySavePath, "Abrir" with keyOpenPath (a
    // file the test writes first).
    void watchFileKeys()
    {
        WatchFileDialogs(app, asked, [this](bool save) { return save ? keySavePath : keyOpenPath; });
    }
    void press(QKeySequence::StandardKey key) { PressKey(app.window(), key); }
    // Presses both keys; the dialogs they asked for ("" when none).
    std::string pressBothKeys() { return PressFileKeys(app.window(), asked); }

    bool open(const QString& key) { return app.pages().apply(NavDispatch(key, model)); }
    QColor nodeColor(const QString& key) { return app.window().tree()->node(key)->foreground(0).color(); }

    // The statement that begins with prefix, or "" when none was sent.
    static QByteArray statementStarting(const QList<QByteArray>& sent, const QByteArray& prefix)
    {
        for (const QByteArray& line : sent)
            if (line.startsWith(prefix))
                return line;
        return {};
    }

    QtSerialPort port;
    QtLinkClock clock;
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pc;
    CommsHubLink link{comms, app.store(), model, pc};
    ConfigFileHubFiles files{app.store(), model, prompts};
    ProgramServices services{comms, link, pc, files};
    ProgramPages pages;
    GeneralPage* general = nullptr;
    ConnectionPanel* hub = nullptr;   // the general page's connection controls
    PhoneListEditor* phones = nullptr;
    std::unique_ptr<SimPty> sim;
    // What watchFileKeys() noted and answers.
    QStringList asked;
    QString keySavePath = dir.filePath(QStringLiteral("guardado.bvk"));
    QString keyOpenPath;
};
