// The terminal left while the link is held, through the whole program's
// window against the simulated device over a pseudo-terminal, the hub on its
// own one-second tick: the user clicks "Terminal", then "General", in the
// tree while the link opens or while the terminal sends a command file. The
// program survives, the device gets what the held exchange sends, then the
// trace-off exactly once, after the notification that freed the link and
// after the hub's own information request. And while the lock holds, the
// terminal's timer leaves the device's bytes in the port.

#include "shell/nav_tree_widget.h"
#include "sim/sim_device.h"
#include "support/case_name.h"
#include "support/window_fixture.h"
#include "tools/terminal_window.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

class TerminalLinkE2e : public WindowFixture {
protected:
    TerminalLinkE2e() : WindowFixture(0) {}

    // Clicks a node of the navigation tree as the user does.
    void clickNode(const QString& key)
    {
        NavTreeWidget* tree = app.window().tree();
        QTreeWidgetItem* item = tree->node(key);
        ASSERT_NE(item, nullptr) << qPrintable(key);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    // An RX5 connected by cable, the hub shown and ticked by hand.
    void connectByCable()
    {
        startShowingHub(QStringLiteral("Bravik RX5"), true);
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 60000));
        QTest::mouseClick(hub->IniCom, Qt::LeftButton);
        hub->TimerComms_Timer();
        ASSERT_TRUE(device.ConnectionActive);
    }

    void throughModem()
    {
        hub->ModemCheck->setChecked(true);
        hub->CallNum->setText(QStringLiteral("600123456"));
    }

    // The requests the device received, in order ("#40", "#040").
    QStringList requests()
    {
        QStringList received;
        for (const QString& entry : sim->log())
            if (entry.startsWith(QLatin1String("< ")))
                received << entry.mid(2);
        return received;
    }

    // Of the requests received, those of the trace switch ("#04...").
    static QStringList traceSwitches(const QStringList& received)
    {
        QStringList switches;
        for (const QString& r : received)
            if (r.startsWith(QLatin1String("#04")))
                switches << r;
        return switches;
    }
};

enum class Held { Connecting, CommandFile };

struct LeftWhileHeld {
    const char* name;
    bool modem;
    Held held;
};

void PrintTo(const LeftWhileHeld& c, std::ostream* os)
{
    *os << c.name;
}

class TerminalLeftWhileHeld : public TerminalLinkE2e, public ::testing::WithParamInterface<LeftWhileHeld> {};

// The trace box ticked: shown and left while the link is held, the terminal
// owes "on" then "off", and only the last goes.
TEST_P(TerminalLeftWhileHeld, SendsOneTraceOffOnceTheLinkIsFree)
{
    const LeftWhileHeld& c = GetParam();
    startShowingHub(QStringLiteral("Bravik RX5"));
    ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 90000, [&](SimOptions& o) {
        o.modem.enabled = c.modem;
        o.modem.dialDelayMs = 1000;
    }));
    if (c.modem)
        throughModem();
    TerminalWindow* terminal = pages.tools.terminal;
    terminal->CheckTrace->setChecked(true);
    const auto deviceLate = [this] { sim->withDevice([](SimDevice& d) { d.options().replyDelayMs = 300; }); };

    // Where the device's log stands when the held exchange has ended: the
    // hub said "Comunicacion iniciada", or the file's success was shown.
    qsizetype heldEnd = -1;
    QObject::connect(&app, &ApplicationShell::hubChanged, &app, [&] {
        if (c.held == Held::Connecting && heldEnd < 0 && app.hub().status() == QLatin1String("Comunicacion iniciada"))
            heldEnd = sim->log().size();
    });
    prompts.onMessage = [&](const ScriptedPrompts::Shown& shown) {
        if (c.held == Held::CommandFile && shown.text == QLatin1String("Transmision con exito"))
            heldEnd = sim->log().size();
    };

    // Clicks "Terminal" (CommandFile: already shown), then "General", once
    // the exchange is seen holding the link; from inside its waits.
    int step = c.held == Held::Connecting ? 0 : 1;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool holding = c.held == Held::Connecting
                                 ? app.hub().status().startsWith(QLatin1String("Detectando"))
                                 : terminal->sendingFile() && sim->requestCount(QStringLiteral("#01")) > 0;
        if (!holding || step > 1)
            return;
        clickNode(step == 0 ? QStringLiteral("Terminal") : QStringLiteral("General"));
        ++step;
    });

    qsizetype from = 0;
    if (c.held == Held::Connecting) {
        deviceLate();
        watch.start();
        QTest::mouseClick(hub->IniCom, Qt::LeftButton);
        ASSERT_TRUE(waitForStatus(QStringLiteral("Comunicacion iniciada"), 60000)) << qPrintable(hub->ComStat->text());
        watch.stop();
    } else {
        QTest::mouseClick(hub->IniCom, Qt::LeftButton);
        ASSERT_TRUE(waitForStatus(QStringLiteral("Comunicacion iniciada"), 30000)) << qPrintable(hub->ComStat->text());
        clickNode(QStringLiteral("Terminal"));
        // The trace goes on as the terminal is shown: the link is free.
        ASSERT_TRUE(clock.waitFor(5000, [&] { return sim->requestCount(QStringLiteral("#041")) == 1; }));
        from = requests().size();
        deviceLate();
        const QString file = writeFile(QStringLiteral("ordenes.txt"), "#01A\r\n#01B\r\n#01C\r\n#01D\r\n");
        terminal->askOpenPath = [file](const QString&) { return file; };
        watch.start();
        QTest::mouseClick(terminal->FileBut, Qt::LeftButton);
        watch.stop();
        EXPECT_EQ(sim->requestCount(QStringLiteral("#01")), 4);
    }
    ASSERT_EQ(step, 2) << "the tree was not clicked while the link was held";
    ASSERT_GE(heldEnd, 0) << "the held exchange never ended well";
    EXPECT_FALSE(terminal->isVisible());

    // The trace-off, then the hub's next information request: the link
    // has been free a while.
    ASSERT_TRUE(clock.waitFor(10000, [&] {
        const QStringList r = requests();
        const qsizetype off = r.indexOf(QStringLiteral("#040"), from);
        return off >= 0 && r.indexOf(QStringLiteral("#44"), off) > off;
    })) << qPrintable(requests().mid(from).join(QLatin1Char(' ')));

    // Nothing of the trace while the exchange held the link, exactly one
    // trace-off after it, nothing more.
    QStringList held;
    for (const QString& entry : sim->log().mid(0, heldEnd))
        if (entry.startsWith(QLatin1String("< ")))
            held << entry.mid(2);
    const QStringList all = requests();
    EXPECT_EQ(traceSwitches(held.mid(from)).join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_EQ(traceSwitches(all.mid(from)).join(QLatin1Char(' ')).toStdString(), "#040");
    if (c.held == Held::Connecting) {
        // Not between the connect and the hub's information request that
        // follows it in the same tick.
        const qsizetype off = all.indexOf(QStringLiteral("#040"));
        EXPECT_GE(all.indexOf(QStringLiteral("#44"), held.size()), 0);
        EXPECT_GT(off, all.indexOf(QStringLiteral("#44"), held.size()))
            << qPrintable(all.mid(held.size()).join(QLatin1Char(' ')));
    }
    EXPECT_TRUE(device.ConnectionActive);
}

INSTANTIATE_TEST_SUITE_P(Held, TerminalLeftWhileHeld,
                         ::testing::Values(LeftWhileHeld{"ConnectByCable", false, Held::Connecting},
                                           LeftWhileHeld{"ConnectThroughAModem", true, Held::Connecting},
                                           LeftWhileHeld{"CommandFileByCable", false, Held::CommandFile},
                                           LeftWhileHeld{"CommandFileThroughAModem", true, Held::CommandFile}),
                         CaseName());

// While the lock holds (a close asked for, as the firmware loader does, the
// hub's tick not yet come), the terminal's timer takes nothing from the
// port: the bytes the device sent wait there. With the lock free it takes
// them.
TEST_F(TerminalLinkE2e, TimerLeavesThePortAloneWhileTheLockHolds)
{
    ASSERT_NO_FATAL_FAILURE(connectByCable());
    clickNode(QStringLiteral("Terminal"));
    TerminalWindow* terminal = pages.tools.terminal;
    terminal->Timer1->stop();   // ticked by hand
    const auto deviceSends = [this](const QByteArray& text) {
        sim->withDevice([text](SimDevice& d) { d.sendRaw(text); });
        return clock.waitFor(3000, [this] { return port.bytesAvailable() > 0; });
    };

    ASSERT_TRUE(deviceSends("LIBRE\r\n"));
    terminal->Timer1_Timer();
    EXPECT_TRUE(terminal->trace().contains(QLatin1String("LIBRE\r\n"))) << qPrintable(terminal->trace());

    app.hub().IniCom_Click();
    ASSERT_EQ(app.lock(), HubLock::Link);
    ASSERT_TRUE(deviceSends("RETENIDO\r\n"));
    terminal->Timer1_Timer();
    EXPECT_FALSE(terminal->trace().contains(QLatin1String("RETENIDO"))) << qPrintable(terminal->trace());
    EXPECT_GT(port.bytesAvailable(), 0);
    hub->TimerComms_Timer();
    EXPECT_FALSE(device.ConnectionActive);
}

// A switch owed since the terminal was shown (the hub was working on the
// link) gives way to the user's own click on the trace box: the device is
// left as the box says, the owed switch never follows.
TEST_F(TerminalLinkE2e, TheUsersClickOnTheTraceBoxReplacesAnOwedSwitch)
{
    ASSERT_NO_FATAL_FAILURE(connectByCable());
    TerminalWindow* terminal = pages.tools.terminal;
    bool hubWorking = true;
    terminal->hubWorking = [&hubWorking] { return hubWorking; };
    terminal->CheckTrace->setChecked(true);
    clickNode(QStringLiteral("Terminal"));
    QTest::qWait(150);
    ASSERT_EQ(traceSwitches(requests()), QStringList{}) << "sent while the hub was working on the link";

    QTest::mouseClick(terminal->CheckTrace, Qt::LeftButton);
    ASSERT_FALSE(terminal->CheckTrace->isChecked());
    ASSERT_TRUE(clock.waitFor(3000, [&] { return !traceSwitches(requests()).isEmpty(); }));
    hubWorking = false;
    // The owed switch would have gone on its next try, 100 ms later.
    QTest::qWait(400);
    EXPECT_EQ(traceSwitches(requests()), QStringList{QStringLiteral("#040")});
}

} // namespace
