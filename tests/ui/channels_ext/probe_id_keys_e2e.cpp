// The standard keys for open and save pressed while "Leer ID" on the 1-Wire
// probe page of an RX5 waits for the device, through the window against the
// simulated device over a pseudo-terminal: they ask for no file, the
// identifier read lands on the configuration that was shown, and once the
// read is over both keys work again.

#include "channels_ext/onewire_page.h"

#include "shell/file_keys.h"
#include "shell/ini.h"
#include "sim/sim_requests.h"
#include "support/window_fixture.h"
#include "support/case_name.h"

#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The value of key in section of the configuration file at path; "(no
// file)" when there is none.
std::string ValueInFile(const QString& path, const QString& section, const QString& key)
{
    if (!QFile::exists(path))
        return "(no file)";
    const auto file = IniFile::load(path);
    return file ? file->value(section, key).toStdString() : "(unreadable)";
}

struct ProbeKeyCase {
    const char* name;
    QKeySequence::StandardKey key;
};

void PrintTo(const ProbeKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProbeIdKeysE2e : public WindowFixture, public ::testing::WithParamInterface<ProbeKeyCase> {
protected:
    ProbeIdKeysE2e() : WindowFixture(0) {}

    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik RX5"));
        ASSERT_NO_FATAL_FAILURE(startSim(QStringLiteral("rx5_info.txt"), 60000));
        ASSERT_NO_FATAL_FAILURE(openLink());

        // The window shows a configuration whose probe 0 is addressed by an
        // identifier; the file the key "Abrir" gets holds another one.
        const QString shown = probeFile(QStringLiteral("mostrada.bvk"), QStringLiteral("Inicial"),
                                        QStringLiteral("001.001.001.001"), QStringLiteral("002.002.002.002"));
        app.askFilePath = [shown](bool, const QStringList&) { return shown; };
        app.openAction()->trigger();
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        ASSERT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), "Inicial");
        keyOpenPath = probeFile(QStringLiteral("otro.bvk"), QStringLiteral("Del archivo"),
                                QStringLiteral("009.009.009.009"), QStringLiteral("008.008.008.008"));

        ASSERT_TRUE(open(QStringLiteral("E_OneWire_0")));
        page = pages.channelExt.oneWire;
        ASSERT_EQ(page->ID0->text().toStdString(), "001.001.001.001");
        ASSERT_TRUE(page->BotonLeerId->isEnabled());
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
        watchFileKeys();
    }

    // An RX5 file named deviceName whose probe 0 measures temperature and is
    // addressed by the identifier of the two halves; its path.
    QString probeFile(const QString& file, const QString& deviceName, const QString& half1, const QString& half2)
    {
        return writeModelFile("Bravik RX5", file, [&](ConfigStore& s) {
            s.GeneralSettings.DeviceName = deviceName;
            OneWireProbeConfig& p = s.OneWireProbes[0];
            p.Name = deviceName;
            p.Unit = QStringLiteral("C");
            p.Interface = 4;
            p.UseProbeId = true;
            p.Address1 = half1;
            p.Address2 = half2;
        });
    }

    // "Leer ID" clicked as the user does, key pressed once the device has
    // the request and its answer is still awaited; whether the key was
    // pressed while the read ran.
    bool readPressing(QKeySequence::StandardKey key)
    {
        // The answer comes after the first wait is over: the program sends
        // again and takes the late answer.
        sim->withDevice([](SimDevice& d) { SimDelayRequest(d, d.requestCount() + 1, 800); });
        bool pressed = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!page->reading() || sim->requestCount(QStringLiteral("#FA")) == 0)
                return;
            watch.stop();
            shownAtPress = page->ID0->text().toStdString();
            press(key);
            pressed = page->reading() && comms.CommsBusy();
        });
        watch.start();
        page->BotonLeerId->click();
        return pressed;
    }

    OneWirePage* page = nullptr;
    std::string shownAtPress;   // what the page showed when the key was pressed
};

// While the device's answer is awaited the key asks for no file and changes
// nothing; the identifier read goes to probe 0 of the configuration shown.
// Afterwards the key "Guardar" writes the window's configuration, the read
// identifier included, and "Abrir" shows the file's identifier.
TEST_P(ProbeIdKeysE2e, KeysDuringLeerIdAskForNoFileAndTheIdentifierLandsOnTheShownConfiguration)
{
    const QString title = app.window().windowTitle();
    ASSERT_TRUE(readPressing(GetParam().key)) << "the key came after the read";
    EXPECT_EQ(shownAtPress, "001.001.001.001") << "the answer had come before the key";
    EXPECT_GE(sim->requestCount(QStringLiteral("#FA")), 2) << "the answer was not late: it came to the first send";

    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "") << "a file was asked for during the read";
    EXPECT_FALSE(QFile::exists(keySavePath))
        << "saved during the read, probe 0 at " << ValueInFile(keySavePath, NumberedSection(u"1WIRE", 0), QStringLiteral("ADDRESS1"));
    EXPECT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), "Inicial") << "another configuration was opened";
    EXPECT_EQ(app.window().windowTitle().toStdString(), title.toStdString());
    EXPECT_EQ(page->Nombre->text().toStdString(), "Inicial") << "the page shows another configuration's probe";
    ASSERT_EQ(prompts.messages.size(), 1) << qPrintable(prompts.messages.value(1).text);
    EXPECT_EQ(prompts.messages[0].text.toStdString(), "Recuerde que solo debe haber una sonda conectada");
    EXPECT_EQ(page->index(), 0);
    EXPECT_EQ(page->ID0->text().toStdString(), "040.001.002.003");
    EXPECT_EQ(page->ID1->text().toStdString(), "004.005.006.007");

    // The read over, the keys work: the save stores the page first.
    const QString probe0 = NumberedSection(u"1WIRE", 0);
    asked.clear();
    press(QKeySequence::Save);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save");
    EXPECT_EQ(ValueInFile(keySavePath, probe0, QStringLiteral("ADDRESS1")), "040.001.002.003");
    EXPECT_EQ(ValueInFile(keySavePath, probe0, QStringLiteral("ADDRESS2")), "004.005.006.007");
    EXPECT_EQ(ValueInFile(keySavePath, QStringLiteral("General"), QStringLiteral("NOMBRE")), "Inicial");
    EXPECT_EQ(app.store().OneWireProbes[0].Address1.toStdString(), "040.001.002.003");
    press(QKeySequence::Open);
    EXPECT_EQ(asked.join(QLatin1Char(' ')).toStdString(), "save open");
    EXPECT_EQ(page->ID0->text().toStdString(), "009.009.009.009");
    EXPECT_EQ(page->ID1->text().toStdString(), "008.008.008.008");
    EXPECT_EQ(app.store().OneWireProbes[0].Address1.toStdString(), "009.009.009.009");
}

INSTANTIATE_TEST_SUITE_P(Keys, ProbeIdKeysE2e,
                         ::testing::Values(ProbeKeyCase{"Open", QKeySequence::Open},
                                           ProbeKeyCase{"Save", QKeySequence::Save}),
                         CaseName());

} // namespace
