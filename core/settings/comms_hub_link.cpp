#include "settings/comms_hub_link.h"

#include "link/comms.h"
#include "shell/clear_all_pages.h"

#include <memory>

bool DownloadIntoStore(ConfigStore& working, const ModelState& model, const TranslateFn& translate,
                       const std::function<bool(ConfigStore& fresh)>& download)
{
    auto fresh = std::make_unique<ConfigStore>(working);
    ClearAllPages(*fresh, model, translate);
    fresh->MacroTable.MacroLineCount = 0;
    if (!download(*fresh))
        return false;
    working = std::move(*fresh);
    return true;
}

CommsHubLink::CommsHubLink(Comms& comms, ConfigStore& store, const ModelState& model, TranslateFn translate)
    : m_comms(comms), m_store(store), m_model(model), m_translate(std::move(translate))
{
}

bool CommsHubLink::isOpen() const
{
    return m_comms.isOpen();
}

bool CommsHubLink::busy() const
{
    return m_comms.CommsBusy;
}

void CommsHubLink::clearBusy()
{
    m_comms.CommsBusy = false;
}

QStringList CommsHubLink::scanPorts()
{
    return m_comms.ScanPorts();
}

bool CommsHubLink::start(const QString& port, const QString& number)
{
    return m_comms.StartComs(port, number);
}

void CommsHubLink::close(bool modem)
{
    m_comms.CloseComs(modem);
}

void CommsHubLink::readInfo()
{
    m_comms.ReadInfo();
}

DeviceInfoLabels CommsHubLink::infoLabels() const
{
    return m_comms.infoLabels();
}

// STUB: the totalizer request is not in this build yet; nothing is sent.
bool CommsHubLink::readTotalCount()
{
    return false;
}

// STUB: the channel-name request is not in this build yet; nothing is sent.
bool CommsHubLink::readIOParameter()
{
    return false;
}

// STUB: the clock request is not in this build yet; an unread clock asks
// nothing.
bool CommsHubLink::readDeviceRTC()
{
    return false;
}

// STUB: the clock setting is not in this build yet.
bool CommsHubLink::writeDeviceRTC()
{
    return false;
}

// STUB: the configuration download is not in this build yet; the attempt
// fails and the working store is kept.
bool CommsHubLink::readConf(const HubProgressFn& /*progress*/)
{
    return DownloadIntoStore(m_store, m_model, m_translate, [](ConfigStore&) { return false; });
}

// STUB: the configuration upload is not in this build yet; nothing is sent.
bool CommsHubLink::writeConf(const HubProgressFn& /*progress*/)
{
    return false;
}
