// The main window with every page built, on the offscreen platform:
//  - switching between two alarm slots and between two channels of the
//    analog input page (the heaviest channel page), median against one frame;
//  - the CPU the idle window uses over five seconds, against 1 % of a core;
//  - the longest the window's event loop stays away (a 10 ms timer probe)
//    during a full download and upload at 9600 baud against the simulated
//    datalogger.
#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "bench_support.h"

#include "channels/alarm_panel.h"
#include "channels/e_analog_page.h"
#include "sim/sim_device.h"
#include "sim/sim_pty.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <ctime>
#include <memory>

namespace {

constexpr int Rounds = 41;

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Milliseconds of one call and the page's repaint that follows it.
template <typename F>
double TimedMs(QWidget* page, F&& step)
{
    QElapsedTimer t;
    t.start();
    step();
    page->repaint();
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);

    BenchProgram program("Bravik PVA410");   // its port paced as a 9600-baud line
    ApplicationShell& app = program.shell;
    ModelState& model = program.model;
    Comms& comms = program.comms;
    QtLinkClock& clock = program.clock;
    ProgramPages pages = InstallProgramPages(app, program.services);
    program.start();
    qapp.processEvents();
    bool ok = true;

    // ---- switching on the analog input page
    E_AnalogPage* analog = pages.analog;
    if (!analog || !app.pages().apply(NavDispatch(QStringLiteral("E_Analog_0"), model))) {
        std::fprintf(stderr, "window_bench: no analog input page\n");
        return 1;
    }
    qapp.processEvents();
    QList<double> slotMs;
    QList<double> channelMs;
    for (int r = 0; r < Rounds; ++r) {
        slotMs << TimedMs(analog, [&] { analog->Alarms->selectSlot(1 - analog->Alarms->currentSlot()); });
        channelMs << TimedMs(analog, [&] { analog->ChangeIndex(static_cast<int16_t>(r % 2 == 0 ? 1 : 0)); });
    }
    ok &= ReportMs("alarm slot switch, analog input page (median)", Median(slotMs), 16);
    ok &= ReportMs("channel switch, analog input page (median)", Median(channelMs), 16);

    // ---- the idle window
    app.core().hooks.showHub();
    qapp.processEvents();
    {
        QEventLoop idle;
        const double cpu0 = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTimer::singleShot(5000, &idle, &QEventLoop::quit);
        idle.exec();
        const double percent = 100.0 * (ProcessCpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
        const bool idleOk = percent < 1.0;
        std::printf("idle main window, every page built, over 5 s: %.2f %% of a core (target 1 %%) %s\n", percent,
                    idleOk ? "ok" : "MISSED");
        ok &= idleOk;
    }

    // ---- event-loop stalls during a download and an upload at 9600 baud
    SimOptions options;
    QString error;
    if (!LoadSimFixture(QStringLiteral(BRAVIK_SOURCE_DIR "/tests/data/sim/pva410.txt"), options, &error)) {
        std::fprintf(stderr, "window_bench: %s\n", qPrintable(error));
        return 1;
    }
    options.pace = true;
    options.maxRunMs = 300000;
    SimPty sim(options);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "window_bench: %s\n", qPrintable(error));
        return 1;
    }
    ConnectionPanel* hub = pages.general->connection();
    hub->Puerto->setEditText(sim.portPath());
    hub->TimerComms->start();
    const auto waitFor = [&](const char* status, int ms) {
        return clock.waitFor(ms, [&] { return hub->ComStat->text() == QLatin1String(status); });
    };
    hub->IniCom->click();
    if (!waitFor("Comunicacion iniciada", 20000)) {
        std::fprintf(stderr, "window_bench: no link to the simulator\n");
        return 1;
    }

    QElapsedTimer probeClock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = probeClock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    probeClock.start();
    probe.start();
    hub->Leer->click();
    const bool downloaded = waitFor("Configuracion descargada con exito", 120000);
    hub->Escribir->click();
    const bool uploaded = waitFor("Configuracion escrita con exito", 180000);
    probe.stop();
    hub->TimerComms->stop();
    comms.CloseComs(false);
    if (!downloaded || !uploaded) {
        std::fprintf(stderr, "window_bench: transfer failed: %s\n", qPrintable(hub->ComStat->text()));
        std::printf("event-loop stall, download and upload at 9600 baud: failed (target 100 ms) MISSED\n");
        return 1;
    }
    ok &= ReportMs("longest event-loop stall, download and upload at 9600 baud", double(longest), 100);
    return ok ? 0 : 1;
}
