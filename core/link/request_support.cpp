#include "link/request_support.h"

#include "link/comms.h"
#include "link/link_clock.h"
#include "link/serial_port.h"

namespace {

// Long enough for the rest of a line that is arriving to come in.
constexpr int kWaitingLineMs = 50;
// A device that never stops talking cannot hold a drain for longer.
constexpr int kDrainLimitMs = 10000;

} // namespace

PendingReplies& PendingReplies::of(Comms& comms)
{
    if (auto* pending = comms.findChild<PendingReplies*>(QString(), Qt::FindDirectChildrenOnly))
        return *pending;
    return *new PendingReplies(&comms);
}

void DropWaitingLines(Comms& comms, const std::function<void(const QString&)>& dropped)
{
    const qint64 end = comms.clock().nowMs() + kDrainLimitMs;
    while (comms.port().isOpen() && comms.port().bytesAvailable() > 0 && comms.clock().nowMs() < end) {
        const LinkReply line = comms.RxSer(kWaitingLineMs);
        if (line && dropped)
            dropped(line.text());
    }
}

void DrainLateLines(Comms& comms, int quietMs, const std::function<void(const QString&)>& dropped)
{
    const qint64 end = comms.clock().nowMs() + kDrainLimitMs;
    while (comms.port().isOpen() && comms.clock().nowMs() < end) {
        const qint64 start = comms.clock().nowMs();
        if (const LinkReply line = comms.RxSer(quietMs)) {
            if (dropped)
                dropped(line.text());
            continue;
        }
        // A corrupted line is a line all the same: the quiet starts again.
        if (comms.clock().nowMs() - start >= quietMs)
            break;
    }
}
