// Switching the expansion page between two channels of different modes
// (a digital input and an analog input) through their tree nodes: the store
// of the channel left, the controls of every view refilled for the new one.
#include "bench_support.h"
#include "expansion/e_modular_page.h"
#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "shell/application_shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    MemorySettingsStore settings;
    settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik J400"}};
    SilentPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    ApplicationShell shell(settings, lang, model, device, &prompts);
    shell.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
    shell.core().hooks.askLanguage = [] {};
    QtSerialPort port;
    QtLinkClock clock;
    Comms comms(port, clock, prompts, device, model);
    InstallExpansionPage(shell, comms);
    shell.start({});
    shell.window().show();

    shell.store().ExpChannels[10].Mode = 1;
    shell.store().ExpChannels[11].Mode = 4;
    const NavAction toDigital = NavDispatch(QStringLiteral("Modulo_10"), model);
    const NavAction toAnalog = NavDispatch(QStringLiteral("Modulo_11"), model);
    shell.pages().apply(toDigital);
    app.processEvents();

    QList<double> rounds;
    for (int i = 0; i < 101; ++i) {
        QElapsedTimer t;
        t.start();
        shell.pages().apply(i % 2 ? toDigital : toAnalog);
        app.processEvents();   // the new view painted
        rounds << t.nsecsElapsed() / 1e6;
    }
    return ReportMs("expansion channel switch (median)", Median(rounds), 16.0) ? 0 : 1;
}
