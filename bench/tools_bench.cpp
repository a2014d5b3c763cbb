// The service tools over a 9600-baud line to the simulated datalogger, both
// directions paced:
// - a firmware update with an image file of 64 KB, against the time the line
//   needs for every byte of the exchange, and the longest stall of the event
//   loop while it runs (the window must keep repainting);
// - a command file of 100 lines, against the line time of its lines and
//   their acknowledgements.

#include "bench_support.h"
#include "link/comms.h"
#include "link/framing.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "sim/sim_pty.h"
#include "tools/firmware.h"
#include "tools/terminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

constexpr double FirmwareSlack = 1.02;
constexpr double CommandSlack = 1.1;
constexpr double StallTargetMs = 100;

// An Intel HEX text of at least `bytes` bytes: 16-byte data records, the
// end-of-file record, CR LF line ends.
QByteArray HexImage(qint64 bytes)
{
    auto hex2 = [](int v) { return QByteArray::number(v & 0xFF, 16).toUpper().rightJustified(2, '0'); };
    QByteArray out;
    for (int r = 0; out.size() + 13 < bytes; ++r) {
        const int address = (r * 16) & 0xFFFF;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        QByteArray line = ":10" + hex2(address >> 8) + hex2(address) + "00";
        for (int b = 0; b < 16; ++b) {
            const int value = (r * 31 + b * 7) & 0xFF;
            sum += value;
            line += hex2(value);
        }
        out += line + hex2(-sum) + "\r\n";
    }
    return out + ":00000001FF\r\n";
}

bool Ratio(const char* figure, double seconds, double reference, double slack)
{
    const bool ok = seconds <= slack * reference;
    std::printf("%s: %.3f ratio (target %.2f) %s\n", figure, seconds / reference, slack, ok ? "ok" : "MISSED");
    return ok;
}

// Longest gap between ticks of a 5 ms timer while `work` runs.
template <typename Work>
double LongestStallMs(Work&& work)
{
    QElapsedTimer since;
    double longest = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = std::max(longest, since.nsecsElapsed() / 1e6);
        since.restart();
    });
    since.start();
    probe.start(5);
    work();
    probe.stop();
    return std::max(longest, since.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    ModelState model;
    model.TargetDeviceChange(QStringLiteral("Bravik RX5"));
    SimOptions options;
    options.pace = true;
    options.tools.eraseMs = 0;
    options.maxRunMs = 300000;
    BenchLink link(model, options);
    if (!link.open("tools_bench"))
        return 1;
    Comms& comms = link.comms;
    SimPty& sim = link.sim;
    DeviceState& device = link.device;
    device.ConnectionActive = true;
    bool ok = true;

    // ---- command file
    QStringList commands;
    for (int i = 0; i < 100; ++i)
        commands << QStringLiteral("#01SET PARAM%1=%2").arg(i).arg(i * 37);
    qint64 commandBytes = 0;
    for (const QString& c : commands)
        commandBytes += DeviceFrame(c).size() + DeviceFrame(QStringLiteral("#PARSE_OK")).size();
    QElapsedTimer timer;
    timer.start();
    const CommandFileResult sent = SendCommandFile(comms, commands);
    const double commandSeconds = timer.nsecsElapsed() / 1e9;
    if (sent != CommandFileResult::Sent) {
        std::fprintf(stderr, "tools_bench: the command file failed\n");
        ok = false;
    }
    ok = Ratio("command file of 100 lines at 9600 baud, time / (line time + acknowledgements)", commandSeconds,
               WireSeconds(commandBytes), CommandSlack) && ok;

    // ---- firmware
    const FirmwareFiles files{HexImage(64 * 1024), HexImage(2048)};
    qint64 firmwareBytes = files.image.size() + files.loader.size();
    for (const char* line : {"#F0", "#DWLD_ERASING", "#DWLD_READY", "#DWLD_IMAGE_OK", "#F1", "#DWLD_RAM_READY"})
        firmwareBytes += DeviceFrame(QString::fromLatin1(line)).size();
    FirmwareLoader loader(comms);
    FirmwareLoader::Result result = FirmwareLoader::Result::Failed;
    timer.restart();
    const double stallMs = LongestStallMs([&] { result = loader.Send(files); });
    const double firmwareSeconds = timer.nsecsElapsed() / 1e9;
    if (result != FirmwareLoader::Result::Done) {
        std::fprintf(stderr, "tools_bench: the firmware update failed\n");
        ok = false;
    }
    ok = Ratio("firmware update, 64 KB image at 9600 baud, time / line time", firmwareSeconds,
               WireSeconds(firmwareBytes), FirmwareSlack) && ok;
    ok = ReportMs("firmware update, longest stall of the event loop", stallMs, StallTargetMs) && ok;

    comms.CloseComs(false);
    sim.stop();
    return ok ? 0 : 1;
}
