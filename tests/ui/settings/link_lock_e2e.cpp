// Nothing else goes out while the link opens or closes, through the window
// against the simulated device over a pseudo-terminal, the hub ticked by
// hand: from the click on "Iniciar comunicacion" / "Cerrar comunicacion"
// that the hub accepts until the hub has done its work (the modem's dialling
// and hang-up, the hello, the password, the whole connect sequence), every
// way in that would send to the device rests. Pressed all the same, each
// sends nothing and shows nothing: the device receives exactly what the
// same connect or close without them gives it. Each comes back on every
// outcome: connected, refused, password cancelled, closed.

#include "channels/caudal_page.h"
#include "channels/set_total_dialog.h"
#include "channels_ext/onewire_page.h"
#include "expansion/e_modular_page.h"
#include "expansion/expansion_views.h"
#include "settings/aut_voz_page.h"
#include "shell/model_choice_dialog.h"
#include "support/tool_fixtures.h"
#include "support/window_fixture.h"
#include "tools/cathodic_view_window.h"
#include "tools/factory_test_form.h"
#include "tools/firmware_window.h"
#include "tools/live_view_window.h"
#include "tools/terminal_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// When a way in is usable with nothing holding the lock.
enum class Usable { Always, WithLink, WithoutLink };

class LinkLockE2e;

struct WayIn {
    const char* name;
    Usable usable;
    // What rests; null when nothing on screen starts it (a poll).
    std::function<QWidget*()> control;
    // Its handler, run whatever the control's state.
    std::function<void()> press;
    // Something it took that the wire does not show (a request kept, a
    // dialog opened, a model switched); empty when nothing.
    std::function<std::string()> took;
};

// A moment of the hub's work at which every way in is pressed.
struct Moment {
    const char* name;
    std::function<bool()> reached;
};

class LinkLockE2e : public WindowFixture {
protected:
    LinkLockE2e() : WindowFixture(0) {}

    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik RX5"), true);
        prepareWaysIn();
    }

    void TearDown() override
    {
        prompts.onPassword = nullptr;
        WindowFixture::TearDown();
    }

    // The RX5 device, its answers at once; adjust may change it.
    void serve(const std::function<void(SimOptions&)>& adjust = {}, SimHandlerTable handlers = DefaultSimHandlers())
    {
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 90000, adjust, std::move(handlers)));
    }
    void throughModem()
    {
        hub->ModemCheck->setChecked(true);
        hub->CallNum->setText(QStringLiteral("600123456"));
    }

    // Every way in, ready to be pressed: probe 0 read by identifier, a
    // command, a frame and a command file typed, both firmware files
    // chosen, the live views counted as active (their timers stopped: the
    // test polls by hand), the counter dialogs run without their own wait.
    void prepareWaysIn()
    {
        app.store().OneWireProbes[0].UseProbeId = true;
        app.loadPages();
        ASSERT_TRUE(pages.channelExt.oneWire->OptionId->isChecked());
        TerminalWindow* terminal = pages.tools.terminal;
        terminal->TextComando->setText(QStringLiteral("VER"));
        terminal->TextTrama->setText(QStringLiteral("#99"));
        const QString commands = writeFile(QStringLiteral("orden.txt"), "#01VER\r\n");
        terminal->askOpenPath = [commands](const QString&) { return commands; };
        FirmwareWindow* firmware = pages.tools.firmware;
        firmware->FirmPath->setText(writeFile(QStringLiteral("image.hex"), IntelHexText(20)));
        firmware->LoaderPath->setText(writeFile(QStringLiteral("RamStager.hex"), IntelHexText(2)));
        pages.tools.live->poller().ViewActive = true;
        pages.tools.cathodic->poller().ViewActive = true;
        pages.caudal->runTotalDialog = [this](SetTotalDialog&) { ++totalDialogs; };
        ASSERT_NE(app.modelChoiceDialog(), nullptr);
    }

    QList<WayIn> waysIn()
    {
        OneWirePage* probe = pages.channelExt.oneWire;
        AutVozPage* voice = pages.communication.autVoz;
        TerminalWindow* terminal = pages.tools.terminal;
        FirmwareWindow* firmware = pages.tools.firmware;
        FactoryTestForm* factory = pages.factoryTests.Test;
        LiveViewWindow* live = pages.tools.live;
        CathodicViewWindow* cathodic = pages.tools.cathodic;
        ExpansionPage* expansion = pages.expansion;
        ModelChoiceDialog* choice = app.modelChoiceDialog();
        auto none = [] { return std::string(); };
        return {
            {"Leer ID", Usable::Always, [=] { return probe->BotonLeerId; }, [=] { probe->BotonLeerId_Click(); }, none},
            {"voice list read", Usable::WithLink, [=] { return voice->ReadBut; }, [=] { voice->ReadBut_Click(); }, none},
            {"voice list write", Usable::WithLink, [=] { return voice->WriteBut; }, [=] { voice->WriteBut_Click(); },
             none},
            {"terminal command", Usable::Always, [=] { return terminal->EnviarBut; },
             [=] { terminal->EnviarBut_Click(); }, none},
            {"terminal frame", Usable::Always, [=] { return terminal->TramaBut; }, [=] { terminal->TramaBut_Click(); },
             none},
            {"terminal trace switch", Usable::Always, [=] { return terminal->CheckTrace; },
             [=] {
                 terminal->CheckTrace->setChecked(!terminal->CheckTrace->isChecked());
                 terminal->CheckTrace_Click();
             },
             [=] { return std::string(terminal->CheckTrace->isChecked() ? "the trace box ticked" : ""); }},
            {"terminal file", Usable::Always, [=] { return terminal->FileBut; }, [=] { terminal->FileBut_Click(); },
             none},
            {"firmware update", Usable::Always, [=] { return firmware->StarBut; }, [=] { firmware->StarBut_Click(); },
             none},
            {"factory test", Usable::WithLink, [=] { return factory->Command1; }, [=] { factory->Command1_Click(); },
             none},
            {"flow totalizer", Usable::Always, [this] { return pages.caudal->BotonModificar; },
             [this] { pages.caudal->BotonModificar_Click(); },
             [this] { return std::string(totalDialogs > 0 ? "the totalizer dialog" : ""); }},
            {"expansion counter", Usable::Always, [=] { return expansion->counter->C_BotonModificar; },
             [=] { expansion->C_BotonModificar_Click(); },
             [=] { return std::string(expansion->setTotalDialog() ? "the counter dialog" : ""); }},
            {"live view output and poll", Usable::Always, [=] { return live->CheckCambiarEstado[0]; },
             [=] {
                 live->poller().RequestToggle(0);
                 live->Timer1_Timer();
             },
             [=] { return std::string(live->poller().pending() ? "an output switch kept" : ""); }},
            {"cathodic view output and poll", Usable::Always, nullptr,
             [=] {
                 cathodic->ToggleOutput(0);
                 cathodic->Timer1_Timer();
             },
             [=] { return std::string(cathodic->poller().pending() ? "an output mask kept" : ""); }},
            {"model choice", Usable::WithoutLink, [=] { return choice->commandChange(); },
             [this] { app.modelChoice().change(QStringLiteral("Sorvo VE")); },
             [this] { return std::string(model.IsRX5 ? "" : "the model switched"); }},
            {"Leer conf.", Usable::WithLink, [this] { return hub->Leer; }, [this] { app.hub().Leer_Click(); },
             [this] { return std::string(app.hub().readPending() ? "a download asked for" : ""); }},
            {"Escribir conf.", Usable::WithLink, [this] { return hub->Escribir; },
             [this] { app.hub().Escribir_Click(); },
             [this] { return std::string(app.hub().writePending() ? "an upload asked for" : ""); }},
        };
    }

    // Presses every way in; a failure names each that was usable, took
    // something or showed a message.
    void pressAll(const char* when)
    {
        const HubLock lock = app.lock();
        EXPECT_EQ(lock, HubLock::Link) << when;
        for (const WayIn& way : waysIn()) {
            QWidget* control = way.control ? way.control() : nullptr;
            EXPECT_FALSE(control && control->isEnabled()) << way.name << " usable " << when;
            const qsizetype shown = prompts.messages.size();
            way.press();
            EXPECT_EQ(prompts.messages.size(), shown)
                << way.name << " " << when << ": " << qPrintable(prompts.messages.value(shown).text);
            EXPECT_EQ(way.took(), "") << way.name << " " << when;
        }
        ++presses;
    }

    // Each way in as it is with nothing holding the lock, on a link that is
    // open or not.
    void expectBack(bool linked, const char* after)
    {
        EXPECT_EQ(app.lock(), HubLock::None) << after;
        for (const WayIn& way : waysIn()) {
            if (!way.control)
                continue;
            const bool usable = way.usable == Usable::Always || (way.usable == Usable::WithLink) == linked;
            EXPECT_EQ(way.control()->isEnabled(), usable) << way.name << " " << after;
        }
    }

    // What the device received from index on: requests, modem commands and
    // the modem's escape, and lines it could not read.
    QStringList receivedFrom(qsizetype index)
    {
        QStringList received;
        for (const QString& entry : sim->log().mid(index))
            if (entry.startsWith(QLatin1String("< ")) || entry.startsWith(QLatin1String("modem< "))
                || entry == QLatin1String("modem escape") || entry.startsWith(QLatin1String("! bad"))
                || entry.startsWith(QLatin1String("! unknown")))
                received << entry;
        return received;
    }

    // Clicks IniCom and ticks the hub; with moments, every way in is pressed
    // right after the click and then once at each moment, in order, while
    // the tick works. What the device received meanwhile.
    QStringList clickAndTick(const QList<Moment>& moments = {})
    {
        const qsizetype from = sim->log().size();
        QTest::mouseClick(hub->IniCom, Qt::LeftButton);
        if (moments.isEmpty()) {
            hub->TimerComms_Timer();
            return receivedFrom(from);
        }
        pressAll("between the click and the tick");
        qsizetype next = 0;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (next < moments.size() && moments[next].reached()) {
                pressAll(moments[next].name);
                ++next;
            }
        });
        watch.start();
        hub->TimerComms_Timer();
        watch.stop();
        EXPECT_EQ(next, moments.size()) << "moment not reached: " << moments.value(next).name;
        return receivedFrom(from);
    }

    // The same step run plain, then with every way in pressed: the device
    // receives the same. between runs after the plain one, to get back to
    // where the step starts.
    void sameWithPresses(const QList<Moment>& moments, const std::function<void()>& between)
    {
        const QStringList plain = clickAndTick();
        const bool linked = device.ConnectionActive;
        if (between)
            between();
        const QStringList pressed = clickAndTick(moments);
        EXPECT_EQ(device.ConnectionActive, linked);
        EXPECT_EQ(pressed.join(QLatin1String(" | ")).toStdString(), plain.join(QLatin1String(" | ")).toStdString());
        EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
    }

    bool logged(const QString& entry) { return sim->log().contains(entry); }
    bool detecting() { return hub->ComStat->text().startsWith(QLatin1String("Detectando")); }
    // Requests with this text received since `from`.
    int receivedSince(qsizetype from, const QString& entry) { return int(sim->log().mid(from).count(entry)); }

    int totalDialogs = 0;
    int presses = 0;
};

// ---- opening -------------------------------------------------------------------------

// By cable: pressed in the drain before the hello and in the middle of the
// connect sequence (the information asked for, the clock not yet); the
// device receives what a plain connect gives it, and everything comes back
// once the link is open.
TEST_F(LinkLockE2e, ConnectByCable)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    qsizetype from = 0;
    const QList<Moment> moments{
        {"before the hello", [&] { return detecting() && receivedSince(from, QStringLiteral("< #40")) == 0; }},
        {"in the connect sequence",
         [&] { return receivedSince(from, QStringLiteral("< #44")) > 0 && receivedSince(from, QStringLiteral("< #5D")) == 0; }},
    };
    sameWithPresses(moments, [&] {
        ASSERT_TRUE(device.ConnectionActive);
        clickAndTick();   // closed again
        ASSERT_FALSE(device.ConnectionActive);
        from = sim->log().size();
    });
    ASSERT_TRUE(device.ConnectionActive);
    EXPECT_EQ(presses, 3);
    expectBack(true, "once connected");
}

// Through a modem: pressed while it dials and in the connect sequence.
TEST_F(LinkLockE2e, ConnectThroughAModem)
{
    ASSERT_NO_FATAL_FAILURE(serve([](SimOptions& o) {
        o.modem.enabled = true;
        o.modem.dialDelayMs = 1500;
    }));
    throughModem();
    qsizetype from = 0;
    const QList<Moment> moments{
        {"while dialling",
         [&] { return receivedSince(from, QStringLiteral("modem< ATD600123456")) > 0 && receivedSince(from, QStringLiteral("< #40")) == 0; }},
        {"in the connect sequence",
         [&] { return receivedSince(from, QStringLiteral("< #44")) > 0 && receivedSince(from, QStringLiteral("< #5D")) == 0; }},
    };
    sameWithPresses(moments, [&] {
        ASSERT_TRUE(device.ConnectionActive);
        clickAndTick();   // hung up again
        ASSERT_FALSE(device.ConnectionActive);
        from = sim->log().size();
    });
    ASSERT_TRUE(device.ConnectionActive);
    expectBack(true, "once connected");
}

// A device that never answers the hello: pressed before it and between its
// three sends; everything comes back once the attempt has failed.
TEST_F(LinkLockE2e, RefusedConnect)
{
    SimHandlerTable silent = DefaultSimHandlers();
    silent.add("40", [](SimDevice&, const SimRequest&) {});
    ASSERT_NO_FATAL_FAILURE(serve({}, std::move(silent)));
    qsizetype from = 0;
    const QList<Moment> moments{
        {"before the hello", [&] { return detecting() && receivedSince(from, QStringLiteral("< #40")) == 0; }},
        {"between the hellos", [&] { return receivedSince(from, QStringLiteral("< #40")) == 1; }},
    };
    sameWithPresses(moments, [&] { from = sim->log().size(); });
    EXPECT_FALSE(device.ConnectionActive);
    EXPECT_EQ(hub->ComStat->text().toStdString(), "Comunicacion no iniciada");
    expectBack(false, "after the refusal");
}

// A locked device whose password the user cancels three times: pressed
// before the hello and while each password question is open.
TEST_F(LinkLockE2e, PasswordCancelled)
{
    ASSERT_NO_FATAL_FAILURE(serve([](SimOptions& o) { o.password = QStringLiteral("1234"); }));
    int asks = 0;
    qsizetype from = 0;
    const QList<Moment> moments{
        {"before the hello", [&] { return detecting() && receivedSince(from, QStringLiteral("< #40")) == 0; }},
    };
    sameWithPresses(moments, [&] {
        from = sim->log().size();
        prompts.onPassword = [&] {
            ++asks;
            pressAll("while the password is asked for");
        };
    });
    EXPECT_EQ(asks, 3);
    EXPECT_EQ(prompts.passwordAsks, 6);
    EXPECT_FALSE(device.ConnectionActive);
    expectBack(false, "after the password was cancelled");
}

// ---- closing -------------------------------------------------------------------------

// Hanging up the modem: pressed during the escape's guard times and after
// the escape, while the hang-up is answered; everything comes back once the
// link is closed.
TEST_F(LinkLockE2e, CloseThroughAModem)
{
    ASSERT_NO_FATAL_FAILURE(serve([](SimOptions& o) { o.modem.enabled = true; }));
    throughModem();
    clickAndTick();
    ASSERT_TRUE(device.ConnectionActive);
    expectBack(true, "once connected");
    qsizetype from = 0;
    const QList<Moment> moments{
        {"before the escape", [&] { return receivedSince(from, QStringLiteral("modem escape")) == 0; }},
        {"after the escape", [&] { return receivedSince(from, QStringLiteral("modem escape")) == 1; }},
    };
    sameWithPresses(moments, [&] {
        ASSERT_FALSE(device.ConnectionActive);
        clickAndTick();   // dialled again
        ASSERT_TRUE(device.ConnectionActive);
        from = sim->log().size();
    });
    EXPECT_FALSE(device.ConnectionActive);
    expectBack(false, "once closed");
}

// A link lost (the device unplugged) changes no lock, yet every way in
// follows it: with the model choice open, "Cambiar" comes back, and what
// needs a link rests.
TEST_F(LinkLockE2e, LostLink)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    clickAndTick();
    ASSERT_TRUE(device.ConnectionActive);
    app.showModelChoice();
    expectBack(true, "once connected");
    sim->stop();
    ASSERT_TRUE(clock.waitFor(5000, [&] { return !device.ConnectionActive; }));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.messages.last().text.toStdString(), "Se corto la comunicacion");
    expectBack(false, "after the link was lost");
}

// ---- another exchange of the user's -------------------------------------------------

// While another exchange the user started holds the link (the voice list,
// the probe identifier, a terminal file), "Leer conf." and "Escribir conf."
// rest and a click asks for nothing: the hub's next tick starts no
// transfer and says no "Error!", and both come back when the exchange ends.
TEST_F(LinkLockE2e, TransferButtonsRestWhileAnotherExchangeHoldsTheLink)
{
    // Each answer a moment late: every exchange lasts a while.
    ASSERT_NO_FATAL_FAILURE(serve([](SimOptions& o) { o.replyDelayMs = 40; }));
    clickAndTick();
    ASSERT_TRUE(device.ConnectionActive);
    const struct {
        const char* name;
        std::function<void()> start;
    } cases[] = {
        {"voice list read", [this] { pages.communication.autVoz->ReadBut_Click(); }},
        {"probe identifier", [this] { pages.channelExt.oneWire->BotonLeerId_Click(); }},
        {"terminal file", [this] { pages.tools.terminal->FileBut_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        bool rested = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (seen || app.lock() != HubLock::Files)
                return;
            seen = true;
            rested = !hub->Leer->isEnabled() && !hub->Escribir->isEnabled();
            QTest::mouseClick(hub->Leer, Qt::LeftButton);
            QTest::mouseClick(hub->Escribir, Qt::LeftButton);
            app.hub().Leer_Click();
            app.hub().Escribir_Click();
            hub->TimerComms_Timer();
        });
        watch.start();
        c.start();
        watch.stop();
        ASSERT_TRUE(seen) << "the exchange was not seen holding the link";
        EXPECT_TRUE(rested);
        EXPECT_FALSE(app.hub().readPending() || app.hub().writePending());
        hub->TimerComms_Timer();
        EXPECT_NE(hub->ComStat->text().toStdString(), "Error!");
        EXPECT_EQ(sim->requestCount(QStringLiteral("#42")) + sim->requestCount(QStringLiteral("#46")), 0)
            << "a transfer ran";
        EXPECT_EQ(app.lock(), HubLock::None);
        EXPECT_TRUE(hub->Leer->isEnabled() && hub->Escribir->isEnabled()) << "after the exchange";
    }
}

// ---- the probe identifier ------------------------------------------------------------

// "Leer ID" clicked while the hub says "Detectando", before the hello, sends
// no "#FA": the device gets the hello first and never the request. Once the
// link is open the button reads the identifier.
TEST_F(LinkLockE2e, LeerIdWhileDetectingSendsNothingBeforeTheHello)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    ASSERT_TRUE(open(QStringLiteral("E_OneWire_0")));
    OneWirePage* page = pages.channelExt.oneWire;
    bool clicked = false;
    bool restedThen = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked || !detecting() || logged(QStringLiteral("< #40")))
            return;
        clicked = true;
        restedThen = !page->BotonLeerId->isEnabled();
        QTest::mouseClick(page->BotonLeerId, Qt::LeftButton);
        page->BotonLeerId_Click();
    });
    watch.start();
    QTest::mouseClick(hub->IniCom, Qt::LeftButton);
    hub->TimerComms_Timer();
    watch.stop();
    ASSERT_TRUE(clicked) << "the hub was never seen detecting before the hello";
    EXPECT_TRUE(restedThen) << "\"Leer ID\" usable while detecting";
    ASSERT_TRUE(device.ConnectionActive);
    EXPECT_EQ(sim->requestCount(QStringLiteral("#FA")), 0);
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);

    ASSERT_TRUE(page->BotonLeerId->isEnabled());
    QTest::mouseClick(page->BotonLeerId, Qt::LeftButton);
    EXPECT_EQ(sim->requestCount(QStringLiteral("#FA")), 1);
    const QStringList log = sim->log();
    EXPECT_LT(log.indexOf(QStringLiteral("< #40")), log.indexOf(QStringLiteral("< #FA")));
    EXPECT_EQ(page->ID0->text().toStdString(), "040.001.002.003");
}

} // namespace
