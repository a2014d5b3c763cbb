#pragma once

#include "settings/hub_controller.h"
#include "shell/store.h"

#include <functional>

class Comms;

// The hub's link on the program's link object and the device requests.
class CommsHubLink : public HubLink {
public:
    CommsHubLink(Comms& comms, ConfigStore& store, const ModelState& model, TranslateFn translate = {});

    bool isOpen() const override;
    bool busy() const override;
    void clearBusy() override;
    QStringList scanPorts() override;
    bool start(const QString& port, const QString& number) override;
    void close(bool modem) override;
    void readInfo() override;
    DeviceInfoLabels infoLabels() const override;
    bool readTotalCount() override;
    bool readIOParameter() override;
    bool readDeviceRTC() override;
    bool writeDeviceRTC() override;
    bool readConf(const HubProgressFn& progress) override;
    bool writeConf(const HubProgressFn& progress) override;

private:
    Comms& m_comms;
    ConfigStore& m_store;
    const ModelState& m_model;
    TranslateFn m_translate;
};

// A download that never costs the working configuration: a copy of the
// working store gets every page's defaults (what no page clears, such as
// the live values and the voice list, is kept as in the original), download
// fills the copy, and the copy replaces the working store only when
// download returns true. A failed or interrupted download leaves the working
// store exactly as it was.
bool DownloadIntoStore(ConfigStore& working, const ModelState& model, const TranslateFn& translate,
                       const std::function<bool(ConfigStore& fresh)>& download);
