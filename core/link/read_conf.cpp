#include "link/read_conf.h"

#include "link/comms.h"
#include "link/config_download.h"
#include "shell/device_state.h"

namespace {

// The download's lines as the link receives them. A line counts only when a
// valid frame arrived after the request.
class CommsLineSource : public ConfigLineSource {
public:
    explicit CommsLineSource(Comms& comms) : m_comms(comms) {}

    std::optional<QString> requestConfiguration() override
    {
        const LinkReply reply = m_comms.TxSer(QStringLiteral("#42"), m_comms.ReplyTimeout);
        if (!m_comms.isOpen() || !reply)
            return std::nullopt;
        return reply.text();
    }

    std::optional<QString> nextLine() override
    {
        const LinkReply reply = m_comms.RxSer(m_comms.ReplyTimeout);
        if (!reply)
            return std::nullopt;
        return reply.text();
    }

private:
    Comms& m_comms;
};

} // namespace

bool ReadConf(Comms& comms, ConfigStore& store, const DownloadProgressFn& progress)
{
    // Some fields are read by the device's features: a download is never
    // parsed by a mask the device did not report on this link.
    const std::optional<int32_t> features = comms.device().ReportedFeatures();
    if (!comms.isOpen() || !features)
        return false;
    CommsBusyScope busy(comms);
    if (!busy)
        return false;
    CommsLineSource source(comms);
    const TranslateFn translate = [&comms](const QString& text) { return comms.translate(text); };
    return DownloadConfiguration(store, comms.model(), *features, source, progress, translate,
                                 comms.device().LinkNumber);
}
