#pragma once

#include "channels_ext/aux_page.h"
#include "channels_ext/channel_ext_pages.h"
#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "channels_ext/onewire_page.h"
#include "link/comms.h"
#include "shell/application_shell.h"
#include "shell/nav_tree_widget.h"
#include "sim/sim_device.h"
#include "support/fake_serial_port.h"
#include "support/shell_fixture.h"
#include "support/sim_cable.h"
#include "support/virtual_clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

// The channel pages in the program's window, with a cable link in virtual
// time to the simulated datalogger behind them.
class ChannelExtPagesTest : public ShellFixture {
protected:
    ChannelExtPagesTest()
    {
        port.otherLine = [this](const QByteArray& line) {
            if (onDeviceLine)
                onDeviceLine(line);
            PassToSim(line, sim, port, clock);
        };
    }

    static SimOptions simOptions()
    {
        SimOptions options;
        options.replyDelayMs = 5;
        return options;
    }

    // Starts the program on this model.
    void start(const char* target)
    {
        configure(QString::fromLatin1(target));
        pages = InstallChannelExtPages(app, comms);
        app.start({});
        app.window().show();
    }

    void switchModel(const QString& name) { ASSERT_TRUE(app.core().TargetDeviceChange(name)); }

    // A click on the node with this key (or a key no node carries).
    void go(const QString& key) { ASSERT_TRUE(app.pages().apply(NavDispatch(key, model))) << qPrintable(key); }
    // Another window becomes the active one: the page shown stores itself.
    void leave() { app.showModelChoice(); }

    void openLink()
    {
        ASSERT_TRUE(comms.StartComs(QStringLiteral("ttyS0"), QString()));
        requestsBefore = sim.requestCount();
    }
    int requestsSinceOpen() const { return sim.requestCount() - requestsBefore; }

    QColor nodeColor(const QString& key)
    {
        QTreeWidgetItem* node = app.window().tree()->node(key);
        return node ? node->foreground(0).color() : QColor();
    }

    ConfigStore& store() { return app.store(); }

    VirtualClock clock;
    FakeSerialPort port{clock};
    Comms comms{port, clock, prompts, device, model};
    SimDevice sim{simOptions()};
    int requestsBefore = 0;
    std::function<void(const QByteArray&)> onDeviceLine;
    ChannelExtPages pages;
};
