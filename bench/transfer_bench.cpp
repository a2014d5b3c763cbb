// A full configuration upload and download of a Sorvo VF whose pages are all
// filled in, against the simulated datalogger over a pseudo-terminal, both
// directions paced at 9600 baud. Each transfer is measured against the time
// the line itself needs: the download against the wire time of the lines it
// receives, the upload against the wire time of the lines it sends plus one
// reply window per line (10 ms on firmware that acknowledges fast, else
// 200 ms).

#include "bench_support.h"
#include "link/comms.h"
#include "link/device_features.h"
#include "link/framing.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "link/read_conf.h"
#include "link/upload_driver.h"
#include "shell/clear_all_pages.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/prompts.h"
#include "sim/sim_config.h"
#include "sim/sim_pty.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

// A transfer meets its target within 5 % of its reference time plus a fixed half second, which
// keeps short transfers from failing on start-up costs alone.
constexpr double Slack = 1.05;
constexpr double FixedSeconds = 0.5;
constexpr int32_t Features = 0x3ffffff;   // every feature, fast acknowledgements (0x400) included

// Fills one alarm from its running number n, so texts, limits and action lists vary from alarm to
// alarm. The remainder by 149 plus 1 keeps each action code in 1..149, never 0, so none of the
// eight positions is empty. For n = 1 the high list is 2, 3 .. 9, the low list 2, 4 .. 16 and the
// normal list 2, 5 .. 23.
void Fill(AlarmConfig& a, int n)
{
    a.Enabled = true;
    a.SendRestore = true;
    a.NotifySms = true;
    a.NotifyGprs = n % 2 == 0;
    a.AlarmText = QStringLiteral("Alarma %1").arg(n);
    a.Minimum = 1.5f + static_cast<float>(n);
    a.Maximum = 100.25f + static_cast<float>(n);
    a.Hysteresis = 0.5f;
    a.Persistence = 3;
    a.Rearm = 2;
    a.Always = false;
    a.StartTime = TimeOfDay::fromHms(6, 30, 0);
    a.EndTime = TimeOfDay::fromHms(22, 15, 0);
    a.Weekdays = 31;
    // Stays in 1..16, so a condition is always set: n = 15 gives 16 and n = 16 gives 1.
    a.Condition = static_cast<int16_t>(1 + n % 16);
    for (int p = 0; p < 8; ++p) {
        a.ActionsHigh[p] = static_cast<int16_t>(1 + (n + p) % 149);
        a.ActionsLow[p] = static_cast<int16_t>(1 + (n + 2 * p) % 149);
        a.ActionsNormal[p] = static_cast<int16_t>(1 + (n + 3 * p) % 149);
    }
}

// Builds the store to upload; the caller owns it. The model must already be selected, because its
// channel counts bound the input and math loops.
std::unique_ptr<ConfigStore> FullStore(const ModelState& model)
{
    auto s = std::make_unique<ConfigStore>();
    // Defaults go in first: fields that are not assigned below keep them, and clearing later would
    // wipe the filled values.
    ClearAllPages(*s, model);
    // One counter runs through all the alarm loops, so no two alarms get the same number.
    int n = 0;
    GeneralConfig& g = s->GeneralSettings;
    g.DeviceName = QStringLiteral("Sorvo Pozo 12");
    g.SmsCentre = QStringLiteral("+34600000001");
    g.OwnPhone = QStringLiteral("600123456");
    g.RestoreMessage = QStringLiteral("Restablecido");
    g.ResendCount = 3;
    g.ResendTime = 15;
    for (int i = 0; i < 10; ++i) {
        // Two digits padded with zero keep the numbers equally long: i = 3 gives 600111203.
        g.PhoneNumbers[i] = QStringLiteral("6001112%1").arg(i, 2, 10, QLatin1Char('0'));
        g.PhonePriority[i] = static_cast<int16_t>(1 + i % 8);
        g.PhoneMaskMode[i] = 1;
    }
    for (int t = 0; t < 16; ++t) {
        // The brace lists follow the member order of each record, so reordering those members
        // changes what is set here. Action positions left out become 0, that is, empty.
        s->LongTimers[t] = {true, static_cast<int16_t>(1 + t), {5, 9, 12}};
        s->CyclicTimers[t] = {true, 60.5f, false, TimeOfDay::fromHms(1, 0, 0), TimeOfDay::fromHms(20, 0, 0), 31, 0, {3, 4}};
        s->WeeklyTimers[t] = {true, TimeOfDay::fromHms(7, t, 0), 65, {7}};
        // 2147483649 is 2^31 + 1: too large for a signed 32-bit integer and not exact in a float,
        // but exact in a double.
        s->MonthlyTimers[t] = {true, TimeOfDay::fromHms(8, t, 0), 2147483649.0, {8, 2}};
    }
    for (int i = 0; i < model.DigitalCount; ++i) {
        s->DigitalInputs[i].Name = QStringLiteral("Puerta %1").arg(i);
        for (int a = 0; a < 4; ++a)
            Fill(s->DigitalInputs[i].Alarms[a], ++n);
    }
    for (int i = 0; i < model.AnalogCount; ++i) {
        AnalogInputConfig& a = s->AnalogInputs[i];
        a.Name = QStringLiteral("Presion %1").arg(i);
        a.Unit = QStringLiteral("bar");
        a.Interface = 1;
        a.InputStart = 4;
        a.InputEnd = 20;
        a.ScaleEnd = 10;
        for (int c = 0; c < 4; ++c)
            Fill(a.Alarms[c], ++n);
    }
    for (int i = 0; i < model.FlowCount; ++i) {
        FlowInputConfig& f = s->FlowInputs[i];
        f.Name = QStringLiteral("Caudal %1").arg(i);
        f.Unit = QStringLiteral("m3/h");
        f.Interface = 6;
        f.TimeBase = 60;
        f.Ratio = 0.25f;
        for (int c = 0; c < 4; ++c)
            Fill(f.Alarms[c], ++n);
    }
    for (int f = 0; f < 16; ++f)
        Fill(s->FlagAlarms[f].Alarms[0], ++n);
    for (int i = 0; i < model.MathCount; ++i) {
        MathChannelConfig& m = s->MathChannels[i];
        m.Name = QStringLiteral("Total %1").arg(i);
        m.Unit = QStringLiteral("m3");
        m.Interface = 6;
        m.Equation = QStringLiteral("FL0+FL1*%1").arg(i + 1);
        Fill(m.Alarms[0], ++n);
    }
    for (int k = 0; k < 20; ++k)
        s->MacroTable.MacroLines[k] = QStringLiteral("MACRO%1={OUT1=1,WAIT=5,SMS=Aviso %1}").arg(k + 1);
    GprsConfig& gp = s->GprsSettings;
    gp.ApnServer = QStringLiteral("internet.example");
    gp.ServerIp = QStringLiteral("10.1.2.3");
    gp.ServerPort = 40000;
    gp.FtpServerIp = QStringLiteral("10.9.8.7");
    gp.FtpPath = QStringLiteral("/datos");
    return s;
}

// Prints the transfer's time against its target and the ratio of the time
// to the reference; false when the target is missed.
bool Report(const char* transfer, double measured, double reference)
{
    // A reference of 100 s gives a target of 105.5 s.
    const double target = Slack * reference + FixedSeconds;
    const bool ok = measured <= target;
    std::printf("%s: %.2f s (target %.2f s) %s\n", transfer, measured, target, ok ? "ok" : "MISSED");
    // The ratio's own target shrinks as the reference grows, since the fixed half second weighs
    // less: 1.100 at 10 s, 1.055 at 100 s. The verdict is the one already taken on the seconds.
    std::printf("%s, time / line time %.2f s: %.3f ratio (target %.3f) %s\n", transfer, reference,
                measured / reference, target / reference, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    ModelState model;
    model.TargetDeviceChange(QStringLiteral("Sorvo VF"));
    SimOptions options;
    options.infoLines = {"PRODUCT_ID,5", "VERSION,212", "FEATURES," + QByteArray::number(Features), "SERIAL,B1",
                         "VBAT,3.6", "RSSI,20", "LOG.SIZE,20000", "LOG.USE,0"};
    options.pace = true;
    options.maxRunMs = 180000;
    BenchLink link(model, options);
    if (!link.open("transfer_bench"))
        return 1;
    Comms& comms = link.comms;
    SimPty& sim = link.sim;
    DeviceState& device = link.device;
    // Comes before the reply window and the upload plan, as both depend on the device's features.
    comms.ReadInfo();
    const int window = HasFeature(device.DeviceFeatures, DeviceFeature::FastUploadAck) ? FastLineReplyWindowMs
                                                                                        : LineReplyWindowMs;

    // ---- upload
    const std::unique_ptr<ConfigStore> store = FullStore(model);
    const UploadPlan plan = BuildUploadStatements(*store, model, device.DeviceFeatures);
    // Counts whole frames, not bare statements: the end request carrying the line count, then each
    // statement with its index.
    qint64 sentBytes = DeviceFrame(UploadEndRequest(static_cast<int>(plan.statements.size()))).size();
    for (int i = 0; i < plan.statements.size(); ++i)
        sentBytes += DeviceFrame(ConfigUploadLine(i, plan.statements[i])).size();
    // The division by 1000.0 comes after the integer product, so no milliseconds are lost: 300
    // lines add 3 s with a 10 ms window and 60 s with a 200 ms one.
    const double uploadReference = WireSeconds(sentBytes) + plan.statements.size() * window / 1000.0;
    ProgressBar bar;
    QElapsedTimer timer;
    // Started only now, so that building the store and the plan does not count as transfer time.
    timer.start();
    const bool uploaded = WriteConf(comms, plan, bar);
    const double uploadSeconds = timer.nsecsElapsed() / 1e9;

    // ---- download of what was uploaded
    QList<QByteArray> lines;
    // The lines are copied out inside the callback; the byte count below then works on its own
    // list.
    sim.withDevice([&](SimDevice& d) { lines = d.options().configLines; });
    qint64 receivedBytes = DeviceFrame(QStringLiteral("#BD")).size();
    for (int k = 0; k < lines.size(); ++k)
        receivedBytes += DeviceFrame(QByteArrayView("#BD" + QByteArray::number(k).rightJustified(3, '0') + lines[k])).size();
    const double downloadReference = WireSeconds(receivedBytes);
    // A second store receives the download, so the uploaded one stays unchanged.
    auto read = std::make_unique<ConfigStore>();
    ClearAllPages(*read, model);
    timer.restart();
    const bool downloaded = ReadConf(comms, *read);
    const double downloadSeconds = timer.nsecsElapsed() / 1e9;
    comms.CloseComs(false);
    sim.stop();

    bool ok = true;
    // After a failed upload the download still runs, but the message names the upload. The times
    // are reported in either case and the exit code is 1.
    if (!uploaded || !downloaded) {
        std::fprintf(stderr, "transfer_bench: the %s failed\n", uploaded ? "download" : "upload");
        ok = false;
    }
    char name[160];
    std::snprintf(name, sizeof name, "full upload, %d lines at 9600 baud", int(plan.statements.size()));
    // Report stands left of && so that it runs and prints even when ok is already false.
    ok = Report(name, uploadSeconds, uploadReference) && ok;
    std::snprintf(name, sizeof name, "full download, %d lines at 9600 baud", int(lines.size()));
    ok = Report(name, downloadSeconds, downloadReference) && ok;
    return ok ? 0 : 1;
}
