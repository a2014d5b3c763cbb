/*
 * Takes one configuration through a full round trip in the window: link up, download, edit,
 * upload, then a look at the statements the simulator received. The edits reach the store when
 * another page is opened, so the order of the page changes matters. Node colours show what the
 * store holds before and after the edit, and the MBCONF95 and MCCONF0 statements show what was
 * sent.
 */
#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "support/window_fixture.h"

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

// The whole program against the simulated J400 MODBUS over a pseudo-terminal:
// a download colours the MODBUS nodes, edits on the MODBUS and math pages go
// out with the upload.
class ChannelExtE2e : public WindowFixture {
protected:
    // A fatal failure here, such as a simulator that does not start, keeps the test body from
    // running.
    void SetUp() override
    {
        configure(QStringLiteral("Bravik J400 MODBUS"));
        comms.setTranslator(app.translator());
        installProgram();
        startProgram(false);
        app.core().hooks.showHub();
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("j400modbus.txt"), 60000));
    }

    void go(const QString& key) { ASSERT_TRUE(open(key)) << qPrintable(key); }
};

TEST_F(ChannelExtE2e, ModbusChannelAndEquationEditedOnThePagesReachTheDevice)
{
    hub->TimerComms->start();
    ASSERT_NO_FATAL_FAILURE(openLink());
    ASSERT_NO_FATAL_FAILURE(downloadConfig(10000));
    // The device reads channels 0 and 1.
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_1")), QColor(255, 0, 0));
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), QColor(0, 0, 0));

    go(QStringLiteral("MODBUS_95"));
    ModbusPage* mb = pages.channelExt.modbus;
    TypeOver(mb->Nombre, QStringLiteral("Caudal"));
    TypeOver(mb->SlaveAddres, QStringLiteral("3"));
    TypeOver(mb->RegAddres, QStringLiteral("40100"));
    mb->OptAnalog->click();
    TypeOver(mb->Multiplicador, QStringLiteral("2.5"));
    mb->Grupo->setCurrentIndex(2);
    // Leaving the MODBUS page stores channel 95; its slave address is then 3 instead of 0, which
    // turns the node red.
    go(QStringLiteral("E_Math_0"));
    EXPECT_EQ(nodeColor(QStringLiteral("MODBUS_95")), QColor(255, 0, 0));
    MathPage* math = pages.channelExt.math;
    EXPECT_EQ(math->Ecuacion->text(), QStringLiteral("MB0+MB1"));
    TypeOver(math->Ecuacion, QStringLiteral("MB0*2+MB95"));
    go(QStringLiteral("General"));

    ASSERT_NO_FATAL_FAILURE(uploadConfig(40000));
    const QList<QByteArray> uploaded = sim->uploaded();
    const QByteArray channel = statementStarting(uploaded, "MBCONF95=");
    EXPECT_TRUE(channel.startsWith("MBCONF95=Caudal,")) << channel.constData();
    // One unbroken fragment checks the order of the fields as well as their values, including the
    // blank before each number.
    EXPECT_TRUE(channel.contains(",SLAVE= 3,REGADD= 40100,GROUP= 2")) << channel.constData();
    EXPECT_TRUE(channel.contains("RATIO=2.5")) << channel.constData();
    const QByteArray equation = statementStarting(uploaded, "MCCONF0=");
    EXPECT_TRUE(equation.contains(",EQ=MB0*2+MB95")) << equation.constData();
    // A message raised along the way fails the test even when the upload is right.
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.title) << ": " << qPrintable(shown.text);
}
