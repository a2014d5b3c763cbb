#include "link/upload_driver.h"

#include "link/comms.h"
#include "link/device_features.h"
#include "link/link_clock.h"
#include "link/serial_port.h"
#include "shell/clear_all_pages.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/store.h"

#include <algorithm>

namespace {

// Bytes a line adds around its text on the wire: "#", two checksum digits,
// ";" and the closing CR.
constexpr int FrameOverhead = 5;
// Time one byte takes at 9600 baud is about 1.04 ms; the handshake may hold
// the line back, so a line gets twice that per byte on top of the link's
// reply wait to leave the port.
constexpr int SendMsPerByte = 2;
constexpr int MinimumSendWaitMs = 1000;
// Between attempts, replies still arriving for the abandoned attempt are
// dropped until the line has been quiet this long (never longer in all than
// the limit, should the device keep talking).
constexpr int AttemptDrainQuietMs = 200;
constexpr int AttemptDrainLimitMs = 10000;

int lineReplyWindow(Comms& comms)
{
    // Only a device that reported the fast acknowledgement gets the short
    // window; an unknown mask waits the full one.
    return comms.device().ReportsFeature(DeviceFeature::FastUploadAck)
        ? FastLineReplyWindowMs
        : LineReplyWindowMs;
}

// Waits until the line has left the port. False when it did not in time or
// the port is closed.
bool waitLineSent(Comms& comms, const QString& line)
{
    const int bytes = static_cast<int>(line.size()) + FrameOverhead;
    return comms.WaitSent(std::max(comms.ReplyTimeout, MinimumSendWaitMs) + bytes * SendMsPerByte);
}

bool isRejection(const QString& reply)
{
    return reply.contains(QLatin1String(LineRejectedReply));
}

// Drops what the device still sends for an abandoned attempt, so its late
// replies are not read as replies to the new attempt's lines.
void dropLateReplies(Comms& comms)
{
    const qint64 end = comms.clock().nowMs() + AttemptDrainLimitMs;
    while (comms.clock().nowMs() < end && comms.RxSer(AttemptDrainQuietMs)) {
    }
}

// The closing request and its answer. Replies that are already waiting, or
// that arrive before the answer, belong to the lines: a rejection among them
// still fails the attempt, any other one is passed over. Only a line that
// arrived after the request left counts as its answer, so nothing from before
// can pass for "#B91".
bool closeAttempt(Comms& comms)
{
    const int window = lineReplyWindow(comms);
    while (comms.port().bytesAvailable() > 0) {
        const LinkReply reply = comms.RxSer(window);
        if (!reply)
            break;
        if (isRejection(reply.text()))
            return false;
    }

    const QString request = UploadEndRequest(comms.LineCount());
    comms.TxSer(request, 0);
    if (!waitLineSent(comms, request))
        return false;
    const qint64 deadline = comms.clock().nowMs() + comms.ReplyTimeout;
    for (;;) {
        const qint64 left = deadline - comms.clock().nowMs();
        if (left <= 0)
            return false;
        const LinkReply reply = comms.RxSer(static_cast<int>(left));
        if (!reply || isRejection(reply.text()))
            return false;
        if (reply.text().startsWith(QLatin1String("#B9")))
            return reply.text().startsWith(QLatin1String(UploadAcceptedReply));
    }
}

} // namespace

bool SendConfigLine(Comms& comms, const QString& statement, ProgressBar& bar)
{
    const QString line = ConfigUploadLine(comms.takeLineNumber(), statement);
    comms.TxSer(line, 0);
    if (bar.Max > comms.LineCount())
        bar.setValue(comms.LineCount());
    // The reply window of a configuration line starts when the line has
    // left, not when it was queued.
    if (!waitLineSent(comms, line))
        return false;
    // Only a line received now is this line's reply; without one the line
    // counts as accepted.
    const LinkReply reply = comms.RxSer(lineReplyWindow(comms));
    if (!reply)
        return true;
    return !isRejection(reply.text());
}

bool WriteConf(Comms& comms, const UploadPlan& plan, ProgressBar& bar)
{
    if (!plan.canStart())
        return false;
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    bar.setMax(UploadProgressMax);
    bar.setValue(0);

    for (int attempt = 0; attempt < UploadAttempts; ++attempt) {
        if (attempt > 0)
            dropLateReplies(comms);
        comms.restartLineCount();
        bool rejected = false;
        for (const QString& statement : plan.statements) {
            if (!SendConfigLine(comms, statement, bar)) {
                rejected = true;
                break;
            }
        }
        if (rejected)
            continue;
        if (closeAttempt(comms)) {
            bar.setValue(bar.Max);
            return true;
        }
    }
    return false;
}

QString ForeignModelUpload(const ConfigStore& store, const ModelState& model, const DeviceState& device,
                           const TranslateFn& translate)
{
    const QString reported = ModelNameForProductNumber(device.ProductId);
    const QString deviceModel = reported.isEmpty() ? model.CurrentModelName : reported;
    const QString configModel = ConfigModelName(store, model);
    if (configModel == deviceModel && model.CurrentModelName == deviceModel)
        return {};
    return ModelMismatchText(
        QStringLiteral("La configuracion es de un modelo distinto del dispositivo conectado, no se ha enviado nada"),
        configModel, QStringLiteral("Dispositivo conectado:"), deviceModel,
        QStringLiteral("Lea la configuracion del dispositivo o abra un archivo de configuracion de su modelo"),
        translate);
}

bool WriteConf(Comms& comms, const ConfigStore& store, ProgressBar& bar)
{
    // The statements are built by the features the device reported on this
    // link, never by a mask it did not report.
    const std::optional<int32_t> features = comms.device().ReportedFeatures();
    if (!features || comms.CommsBusy() || !ForeignModelUpload(store, comms.model(), comms.device()).isEmpty())
        return false;
    return WriteConf(comms, BuildUploadStatements(store, comms.model(), *features), bar);
}
