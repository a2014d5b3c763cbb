// Switching the expansion page between two channels of different modes
// (a digital input and an analog input) through their tree nodes: the store
// of the channel left, the controls of every view refilled for the new one.
#include "bench_support.h"
#include "expansion/e_modular_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchProgram program("Bravik J400");
    ApplicationShell& shell = program.shell;
    const ModelState& model = program.model;
    InstallExpansionPage(shell, program.comms);
    program.start();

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
