#pragma once

#include "settings/hub_controller.h"
#include "shell/store.h"


class Comms;

// The hub's link on the program's link object, the configuration download
// and upload and the device requests.
class CommsHubLink : public HubLink {
public:
    // pcClock: the time the device clock is set to.
    CommsHubLink(Comms& comms, ConfigStore& store, const ModelState& model, const PcClock& pcClock,
                 TranslateFn translate = {});

    bool isOpen() const override;
    bool busy() const override;
    void clearBusy() override;
    bool userExchange() const override;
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
    const PcClock& m_pcClock;
    TranslateFn m_translate;
};
