#pragma once

#include "settings/hub_controller.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The link and the PC clock as the connection hub sees them, scripted for
// tests of the hub and its window.

inline constexpr int32_t AllFeatures = 0x7FFFFFFF;

// The link as the hub sees it, scripted: every call is recorded by name, and
// each operation does what the test sets.
class FakeHubLink : public HubLink {
public:
    explicit FakeHubLink(DeviceState& device) : m_device(device) {}

    QStringList calls;
    bool startOk = true;
    bool busyFlag = false;
    bool userExchangeFlag = false;       // an exchange the user started holds the link
    int16_t productId = 4;
    int32_t features = AllFeatures;
    bool infoOk = true;                  // false: no information read is accepted (the features stay unknown)
    std::optional<QDateTime> clock;      // empty: the clock cannot be read
    bool confOk = true;
    std::function<void()> during;        // runs inside the next request that waits on the device
    std::function<void()> duringStart;   // runs inside the next start
    std::function<void()> duringClose;   // runs inside the next close
    QStringList ports{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")};

    bool isOpen() const override { return m_open; }
    bool busy() const override { return busyFlag; }
    bool userExchange() const override { return userExchangeFlag; }
    void clearBusy() override
    {
        calls << "clearBusy";
        busyFlag = false;
    }
    QStringList scanPorts() override
    {
        calls << "scanPorts";
        return ports;
    }
    bool start(const QString& port, const QString& number) override
    {
        calls << QStringLiteral("start %1 [%2]").arg(port, number);
        // As the link does: nothing of an earlier device steers this one.
        m_device.resetDeviceInfo();
        if (auto f = std::exchange(duringStart, {}))
            f();
        m_open = startOk;
        return startOk;
    }
    void close(bool modem) override
    {
        calls << QStringLiteral("close %1").arg(modem ? "modem" : "cable");
        if (auto f = std::exchange(duringClose, {}))
            f();
        m_open = false;
    }
    void readInfo() override
    {
        calls << "readInfo";
        if (infoOk) {
            m_device.ProductId = productId;
            m_device.DeviceFeatures = features;
            m_device.FeaturesKnown = true;
        } else {
            m_device.ProductId = -1;
        }
        runDuring();
    }
    DeviceInfoLabels infoLabels() const override
    {
        DeviceInfoLabels l;
        l.serialText = QStringLiteral("A1234");
        l.rssiBar = 18;
        return l;
    }
    bool readTotalCount() override
    {
        calls << "readTotalCount";
        runDuring();
        return true;
    }
    bool readIOParameter() override
    {
        calls << "readIOParameter";
        return true;
    }
    bool readDeviceRTC() override
    {
        calls << "readDeviceRTC";
        if (clock)
            m_device.DeviceClock = *clock;
        return clock.has_value();
    }
    bool writeDeviceRTC() override
    {
        calls << "writeDeviceRTC";
        return true;
    }
    bool readConf(const HubProgressFn& progress) override
    {
        calls << "readConf";
        progress(300, 0);
        runDuring();
        progress(300, confOk ? 300 : 120);
        return confOk;
    }
    bool writeConf(const HubProgressFn& progress) override
    {
        calls << "writeConf";
        progress(350, 0);
        runDuring();
        progress(350, 350);
        return confOk;
    }

    // Calls recorded from index on, without the "clearBusy" bookkeeping.
    QStringList callsFrom(qsizetype index) const
    {
        QStringList out = calls.mid(index);
        out.removeAll(QStringLiteral("clearBusy"));
        return out;
    }

private:
    void runDuring()
    {
        if (auto f = std::exchange(during, {}))
            f();
    }
    DeviceState& m_device;
    bool m_open = false;
};

class FixedPcClock : public PcClock {
public:
    QDateTime at = QDateTime(QDate(2024, 5, 14), QTime(12, 0, 0));
    QDateTime now() const override { return at; }
};

// Configuration files as the hub opens and saves them, scripted.
class FakeHubFiles : public HubFiles {
public:
    HubFileOpenResult result{true, {}};
    QStringList opened;           // paths, "(warn)" added when the model switch is announced,
                                  // "(linked)" while a link is open
    QStringList saved;
    QString refusal;              // what saveRefusal gives
    HubFileOpenResult open(const QString& path, bool deviceWarn, bool linkOpen) override
    {
        opened << path + (deviceWarn ? QStringLiteral(" (warn)") : QString())
                + (linkOpen ? QStringLiteral(" (linked)") : QString());
        return result;
    }
    bool save(const QString& path, const DeviceState& /*device*/) override
    {
        saved << path;
        return true;
    }
    QString saveRefusal() const override { return refusal; }
};
