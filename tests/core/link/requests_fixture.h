#pragma once

#include "sim/sim_device.h"
#include "sim/sim_requests.h"
#include "support/fake_link_parts.h"
#include "support/sim_cable.h"

#include <gtest/gtest.h>

#include <algorithm>

// A cable link in virtual time to the simulated datalogger: every line the
// program writes goes to a SimDevice, whose answers come back on the fake
// port when they are due.
class SimLinkTest : public ::testing::Test, protected FakeLinkParts {
protected:
    SimLinkTest()
    {
        port.otherLine = [this](const QByteArray& line) { PassToSim(line, sim, port, clock); };
    }

    static SimOptions simOptions()
    {
        SimOptions options;
        options.replyDelayMs = 5;
        return options;
    }

    // Opens the link for a model and gives the device these feature bits,
    // as reported by its information read.
    void open(const QString& modelName, int32_t features = 0)
    {
        ASSERT_TRUE(model.TargetDeviceChange(modelName));
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        device.DeviceFeatures = features;
        device.FeaturesKnown = true;
        port.writes.clear();
        port.lines.clear();
        requestsBefore = sim.requestCount();
    }

    // Requests the device received since the link opened, as "#" + body.
    QStringList received() const
    {
        QStringList out;
        for (const QString& entry : sim.log())
            if (entry.startsWith(QLatin1String("< ")))
                out << entry.mid(2);
        return out.mid(requestsBefore);
    }

    SimDevice sim{simOptions()};
    int requestsBefore = 0;
};
