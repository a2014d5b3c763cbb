/*
 * Checks the voice, GPRS and Modbus pages against a simulated device on a live link. The voice
 * list has its own write and read buttons and stays out of the configuration transfer, so its test
 * alternates them with downloads and compares the page, the store and the device. GPRS and Modbus
 * edits go the other way round: they are stored when their page is left and reach the device with
 * the upload. Both transfers start from the General page.
 */
#include "settings/aut_voz_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/general_page.h"
#include "settings/gprs_page.h"

#include "support/window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every window of the program against the simulated PVA410 (every firmware
// feature) over a pseudo-terminal, the hub on its own one-second tick.
class CommunicationE2e : public WindowFixture {
protected:
    void SetUp() override
    {
        // A failed start or connection ends SetUp, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Bravik PVA410"), QStringLiteral("pva410.txt"), 30000));
    }

    AutVozPage& voice() { return *pages.communication.autVoz; }
    bool click(const char* key) { return open(QString::fromLatin1(key)); }
    // The hub downloads the device's configuration.
    void download()
    {
        ASSERT_TRUE(click("General"));
        downloadConfig(6000);
    }
    // Takes the numbers from the widget and not from the store, so that a test can check the two
    // separately.
    QStringList shownNumbers()
    {
        QStringList numbers;
        for (int i = 0; i < voice().PhoneList->count(); ++i)
            numbers << voice().PhoneList->item(i)->text();
        return numbers;
    }
};

} // namespace

TEST_F(CommunicationE2e, VoiceListWrittenIsReadBackAndOnlyAListReadOutlivesADownload)
{
    ASSERT_TRUE(click("Aut_Voz"));
    ASSERT_TRUE(voice().WriteBut->isEnabled());
    for (const char* number : {"600111", "600222"}) {
        voice().PhoneText->setText(QString::fromLatin1(number));
        voice().Add->click();
    }
    // The index is one above the macro number: index 8 writes 7 to the device, and -1, used
    // further down, shows as "No".
    voice().PNMacro->setCurrentIndex(8);   // macro 7
    voice().WriteBut->click();
    EXPECT_EQ(voice().StateLabel->text(), "Lista escrita con exito");
    EXPECT_TRUE(voice().WriteBut->isEnabled());
    sim->withDevice([](SimDevice& d) {
        EXPECT_EQ(SimVoiceList(d), (QList<QByteArray>{"600111", "600222"}));
        EXPECT_EQ(SimVoiceMacro(d), 7);
    });

    // The list does not travel with the configuration: a download keeps
    // only a list read from the device on this link. The one typed is gone.
    download();
    EXPECT_EQ(app.store().VoiceAuthSettings.TelCount, 0);
    EXPECT_TRUE(app.store().VoiceAuthSettings.TelList[1].isEmpty());
    ASSERT_TRUE(click("Aut_Voz"));
    // The page must follow the emptied store and not keep the numbers typed before the download.
    EXPECT_EQ(shownNumbers(), QStringList{});
    EXPECT_EQ(voice().PNMacro->currentText(), "No");

    // Read from the device, the list outlives a download.
    voice().ReadBut->click();
    EXPECT_EQ(voice().StateLabel->text(), "Lista leida con exito");
    download();
    ASSERT_TRUE(click("Aut_Voz"));
    EXPECT_EQ(shownNumbers(), (QStringList{"600111", "600222"}));
    // The list shows the number with a leading blank, which the comparison includes.
    EXPECT_EQ(voice().PNMacro->currentText(), " 7");
    EXPECT_EQ(app.store().VoiceAuthSettings.TelList[1], "600222");

    // Read back a shorter list that the device holds now.
    sim->withDevice([](SimDevice& d) { SimSetVoiceList(d, {"700"}, -1); });
    voice().ReadBut->click();
    EXPECT_EQ(voice().StateLabel->text(), "Lista leida con exito");
    EXPECT_EQ(shownNumbers(), QStringList{"700"});
    EXPECT_EQ(voice().PNMacro->currentText(), "No");
    // The list shrank from two numbers to one: the second entry must be blanked, as a lower count
    // alone would leave 600222 behind it.
    EXPECT_TRUE(app.store().VoiceAuthSettings.TelList[1].isEmpty());

    // A list whose CRC never matches is refused and changes nothing.
    sim->withDevice([](SimDevice& d) {
        // Numbers and macro all differ from what the page holds, so accepting even part of this
        // list would show.
        SimSetVoiceList(d, {"800", "900"}, 3);
        SimCorruptVoiceCrc(d, 3);
    });
    voice().ReadBut->click();
    EXPECT_EQ(voice().StateLabel->text(), "Error!");
    EXPECT_EQ(shownNumbers(), QStringList{"700"});
    // The count of 1 and macro -1 are those of the list with 700, read before the refused one.
    EXPECT_EQ(app.store().VoiceAuthSettings.TelCount, 1);
    EXPECT_EQ(app.store().VoiceAuthSettings.TelMacro, -1);
}

TEST_F(CommunicationE2e, GprsAndModbusEditsOnThePagesAreUploaded)
{
    download();
    ASSERT_TRUE(click("GPRS"));
    GprsPage& gprs = *pages.communication.gprs;
    // Shows that the page was filled from the download before the edits begin.
    EXPECT_EQ(gprs.TextAPNServer->text(), app.store().GprsSettings.ApnServer);
    gprs.numberBox(GPRS::Number::ServerPort)->setText(QStringLiteral("5001"));
    gprs.IPInputBox->setText(QStringLiteral("10.1.2.3"));
    gprs.TextAPNServer->setText(QStringLiteral("movistar.es"));

    ASSERT_TRUE(click("MODBUS"));
    ConfModbusPage& modbus = *pages.communication.confModbus;
    EXPECT_EQ(modbus.ComboVelocidad->currentText(), "19200") << "the downloaded speed";
    // findText() gives -1 for a text that is not in the list, which would clear the selection and
    // make the BAUD check below fail.
    modbus.ComboVelocidad->setCurrentIndex(modbus.ComboVelocidad->findText(QStringLiteral("38400")));
    modbus.ComboParidad->setCurrentIndex(modbus.ComboParidad->findText(QStringLiteral("Even")));
    modbus.SlaveOpt->click();
    modbus.SlaveAddress->setText(QStringLiteral("12"));

    ASSERT_TRUE(click("General"));   // leaving the pages stores them
    ASSERT_NO_FATAL_FAILURE(uploadConfig(8000));
    const QList<QByteArray> sent = sim->uploaded();
    // Compared byte for byte, blanks included: the port, speed, stop bits and slave address carry
    // a leading blank, while MBSLAVE=1 has none. Speed, parity and stop bits share one statement.
    const QByteArrayList expected = {"SERVERPORT= 5001", "SERVERIP=10.1.2.3", "APNSERVER=movistar.es",
                                     "BAUD= 38400,EVEN,STOPBITS= 1", "MBSLAVE=1", "MBSLAVEADD= 12"};
    for (const QByteArray& statement : expected)
        EXPECT_TRUE(sent.contains(statement)) << statement.constData() << " not in " << sent.join(" | ").constData();
    // The edits and both transfers must pass without a message; any that appeared is reported with
    // its text.
    for (const auto& shown : prompts.messages)
        ADD_FAILURE() << "message: " << qPrintable(shown.text);
}
