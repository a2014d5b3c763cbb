#include "link/read_conf.h"

#include "link/comms.h"
#include "link/config_download.h"
#include "shell/device_state.h"

namespace {

// The download's lines as the link receives them. A line counts only when a
// valid frame arrived after the request: a failed read is no line, whatever
// RxBuf held before.
class CommsLineSource : public ConfigLineSource {
public:
    explicit CommsLineSource(Comms& comms) : m_comms(comms) {}

    std::optional<QString> requestConfiguration() override
    {
        m_comms.RxBuf.clear();
        m_comms.TxSer(QStringLiteral("#42"), m_comms.ReplyTimeout);
        if (!m_comms.isOpen() || m_comms.RxBuf.isEmpty())
            return std::nullopt;
        return m_comms.RxBuf;
    }

    std::optional<QString> nextLine() override
    {
        if (!m_comms.RxSer(m_comms.ReplyTimeout))
            return std::nullopt;
        return m_comms.RxBuf;
    }

private:
    Comms& m_comms;
};

} // namespace

bool ReadConf(Comms& comms, ConfigStore& store, const DownloadProgressFn& progress)
{
    if (!comms.isOpen() || comms.CommsBusy)
        return false;
    CommsBusyScope busy(comms);
    CommsLineSource source(comms);
    const TranslateFn translate = [&comms](const QString& text) { return comms.translate(text); };
    return DownloadConfiguration(store, comms.model(), comms.device().DeviceFeatures, source, progress, translate);
}
