#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/general_page.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/nav_tree_widget.h"
#include "shell/program_pages.h"
#include "sim/sim_pty.h"
#include "support/scripted_prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

void Type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box, &del);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

QByteArray StatementStarting(const QList<QByteArray>& statements, const QByteArray& start)
{
    for (const QByteArray& s : statements)
        if (s.startsWith(start))
            return s;
    return {};
}

} // namespace

// The whole program against the simulated J400 MODBUS over a pseudo-terminal:
// a download colours the MODBUS nodes, edits on the MODBUS and math pages go
// out with the upload.
class ChannelExtE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        app.core().hooks.askLanguage = [] {};
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik J400 MODBUS"}};
        comms.setTranslator(app.translator());
        pages = InstallProgramPages(app, services);
        app.start({});
        app.window().show();
        hub = pages.general;
        app.core().hooks.showHub();

        SimOptions options;
        QString error;
        ASSERT_TRUE(LoadSimFixture(QStringLiteral(BRAVIK_TEST_DATA_DIR "/sim/j400modbus.txt"), options, &error))
            << qPrintable(error);
        options.maxRunMs = 60000;
        sim = std::make_unique<SimPty>(options);
        ASSERT_TRUE(sim->start(&error)) << qPrintable(error);
        hub->Puerto->setEditText(sim->portPath());
    }

    void TearDown() override
    {
        if (hub)
            hub->TimerComms->stop();
        comms.CloseComs(false);
    }

    bool waitForStatus(const QString& text, int timeoutMs)
    {
        return clock.waitFor(timeoutMs, [&] { return hub->ComStat->text() == text; });
    }
    void go(const QString& key) { ASSERT_TRUE(app.pages().apply(NavDispatch(key, model))) << qPrintable(key); }
    QColor nodeColor(const QString& key) { return app.window().tree()->node(key)->foreground(0).color(); }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    ScriptedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    QtSerialPort port{0};
    QtLinkClock clock;
    ApplicationShell app{settings, lang, model, device, &prompts};
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pc;
    CommsHubLink link{comms, app.store(), model, pc};
    ConfigFileHubFiles files{app.store(), model, prompts};
    ProgramServices services{comms, link, pc, files};
    ProgramPages pages;
    GeneralPage* hub = nullptr;
    std::unique_ptr<SimPty> sim;
};

TEST_F(ChannelExtE2e, ModbusChannelAndEquationEditedOnThePagesReachTheDevice)
{
    hub->TimerComms->start();
    hub->IniCom->click();
    ASSERT_TRUE(waitForStatus("Comunicacion iniciada", 6000)) << qPrintable(hub->ComStat->text());
    hub->Leer->click();
    ASSERT_TRUE(waitForStatus("Configuracion descargada con exito", 10000)) << qPrintable(hub->ComStat->text());
    // The device reads channels 0 and 1.
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_1")), QColor(255, 0, 0));
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), QColor(0, 0, 0));

    go(QStringLiteral("MODBUS_95"));
    ModbusPage* mb = pages.channelExt.modbus;
    Type(mb->Nombre, QStringLiteral("Caudal"));
    Type(mb->SlaveAddres, QStringLiteral("3"));
    Type(mb->RegAddres, QStringLiteral("40100"));
    mb->OptAnalog->click();
    Type(mb->Multiplicador, QStringLiteral("2.5"));
    mb->Grupo->setCurrentIndex(2);
    go(QStringLiteral("E_Math_0"));
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), QColor(255, 0, 0));
    MathPage* math = pages.channelExt.math;
    EXPECT_EQ(math->Ecuacion->text(), QStringLiteral("MB0+MB1"));
    Type(math->Ecuacion, QStringLiteral("MB0*2+MB95"));
    go(QStringLiteral("General"));

    hub->Escribir->click();
    ASSERT_TRUE(waitForStatus("Configuracion escrita con exito", 40000)) << qPrintable(hub->ComStat->text());
    const QList<QByteArray> uploaded = sim->uploaded();
    const QByteArray channel = StatementStarting(uploaded, "MBCONF95=");
    EXPECT_TRUE(channel.startsWith("MBCONF95=Caudal,")) << channel.constData();
    EXPECT_TRUE(channel.contains(",SLAVE= 3,REGADD= 40100,GROUP= 2")) << channel.constData();
    EXPECT_TRUE(channel.contains("RATIO=2.5")) << channel.constData();
    const QByteArray equation = StatementStarting(uploaded, "MCCONF0=");
    EXPECT_TRUE(equation.contains(",EQ=MB0*2+MB95")) << equation.constData();
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.title) << ": " << qPrintable(shown.text);
}
