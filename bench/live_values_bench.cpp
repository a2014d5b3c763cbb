// One live-value refresh of the largest model (a J400 with math channels:
// 96 channel values, totals, rates, states, math values and results) against
// the simulated datalogger paced at 9600 baud. The refresh sends its
// requests back to back and reads the answers afterwards, so it must finish
// within the wire time of its requests and answers plus 0.2 s.
#include "bench_support.h"
#include "link/comms.h"
#include "link/device_features.h"
#include "link/framing.h"
#include "link/live_values.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "shell/store_settings.h"
#include "sim/sim_pty.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;   // 8N1: ten bits a byte
constexpr double kSlackMs = 200.0;
constexpr int kRuns = 5;

SimOptions j400Options()
{
    SimOptions options;
    options.infoLines = {"PRODUCT_ID,6", "VERSION,215", "FEATURES,64"};
    return options;
}

// Bytes on the wire for one refresh: every request frame and the answer
// frame the simulated device sends for it.
qint64 wireBytes(const QList<LiveRequest>& batch)
{
    SimDevice device(j400Options());
    qint64 bytes = 0;
    for (const LiveRequest& r : batch) {
        const QByteArray frame = DeviceFrame(r.request);
        bytes += frame.size();
        device.receive(frame, 0);
        bytes += device.takeOutput(1000000).size();
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    SimOptions options = j400Options();
    options.pace = true;
    options.maxRunMs = 60000;
    SimPty sim(options);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return 1;
    }

    QtSerialPort port;
    QtLinkClock clock;
    SilentPrompts prompts;
    DeviceState device;
    ModelState model;
    model.TargetDeviceChange(QStringLiteral("Bravik J400"));
    Comms comms(port, clock, prompts, device, model);
    if (!comms.StartComs(sim.portPath(), QString())) {
        std::fprintf(stderr, "no link to the simulator\n");
        return 1;
    }
    comms.ReadInfo();
    if (!HasFeature(device.DeviceFeatures, DeviceFeature::MathChannels)) {
        std::fprintf(stderr, "device information not read\n");
        return 1;
    }

    RealTimeRecord live;
    const QList<LiveRequest> batch = RealTimeRequests(model, device.DeviceFeatures);
    const double referenceMs = wireBytes(batch) * kByteMs + kSlackMs;

    bool allRead = ReadRealTime(comms, live);   // warm-up
    double slowestMs = 0;
    for (int run = 0; run < kRuns; ++run) {
        clock.sleep(100);
        QElapsedTimer timer;
        timer.start();
        allRead = ReadRealTime(comms, live) && allRead;
        slowestMs = std::max(slowestMs, timer.nsecsElapsed() / 1e6);
    }
    comms.CloseComs(false);
    if (!allRead || live.ChannelValues[95] == 0)
        std::fprintf(stderr, "a refresh did not read every value\n");

    const double ratio = slowestMs / referenceMs;
    const bool ok = allRead && ratio <= 1.0;
    std::printf("live-value refresh, J400 with math (slowest of %d): %.1f ms (target %.1f ms) %s\n", kRuns, slowestMs, referenceMs,
                ok ? "ok" : "MISSED");
    std::printf("live-value refresh / (wire time + 0.2 s): %.2f ratio (target 1.00) %s\n", ratio, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
