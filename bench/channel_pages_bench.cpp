// The channel pages in the program's window: switching between two MODBUS
// channels of the J400 MODBUS (96 channels, each switch stores one channel,
// loads the other and recolours the nodes), and the processor time the
// program takes while idle with every window built.
#include "bench_support.h"
#include "channels_ext/modbus_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchProgram program("Bravik J400 MODBUS");
    ApplicationShell& shell = program.shell;
    const ModelState& model = program.model;
    const ProgramPages pages = InstallProgramPages(shell, program.services);
    program.start();
    app.processEvents();
    for (int i = 0; i < 96; i += 3)
        shell.store().ModbusChannels[i].SlaveAddress = 1;

    QList<double> rounds;
    for (int r = 0; r < 60; ++r) {
        const QString key = r % 2 ? QStringLiteral("MODBUS_95") : QStringLiteral("MODBUS_0");
        QElapsedTimer t;
        t.start();
        shell.pages().apply(NavDispatch(key, model));
        app.processEvents();
        rounds << t.nsecsElapsed() / 1e6;
    }
    // The last round showed channel 95: the switches did their work.
    if (pages.channelExt.modbus->index() != 95) {
        std::printf("MODBUS channel switch: the page did not follow the tree MISSED\n");
        return 1;
    }
    bool ok = ReportMs("MODBUS channel switch (J400 MODBUS), median", Median(rounds), 16);

    // Idle: the window as the user leaves it, events running, for two seconds.
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpuBefore = ProcessCpuMs();
    wall.start();
    idle.exec();
    const double percent = 100.0 * (ProcessCpuMs() - cpuBefore) / (wall.nsecsElapsed() / 1e6);
    const bool idleOk = percent < 1.0;
    std::printf("idle processor time, every window built: %.2f %% of one core (target 1 %%) %s\n", percent,
                idleOk ? "ok" : "MISSED");
    return ok && idleOk ? 0 : 1;
}
