#pragma once

#include "support/fake_link_parts.h"

#include <gtest/gtest.h>

// A link on a scripted fake port in virtual time.
class LinkTest : public ::testing::Test, protected FakeLinkParts {
protected:
    LinkTest()
    {
        model.TargetDeviceChange(QStringLiteral("Bravik RX5"));
    }

    // Opens a cable link to a device that says hello at once.
    void openCable()
    {
        port.onRequest(QStringLiteral("#40"), {QStringLiteral("#BF")}, 5, 1);
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        port.writes.clear();
        port.lines.clear();
    }

    // Receives `line` on the open link, as the last answer of an earlier
    // exchange: an operation that runs next must never take it for its own.
    void receiveEarlierAnswer(const QString& line)
    {
        port.deliverFrame(line);
        ASSERT_EQ(comms.RxSer(100).text(), line);
    }
};
