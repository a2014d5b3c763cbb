// The standard keys for open and save pressed while the voice list page
// ("Autorizados Voz") reads or writes the device's list, through the window
// against the simulated PVA410 over a pseudo-terminal: they ask for no file,
// the exchange ends as it would without them (the list read is shown, the
// list written is the one shown), and once it is over both keys work again.

#include "settings/aut_voz_page.h"

#include "shell/ini.h"
#include "shell/text_forms.h"
#include "sim/sim_requests.h"
#include "support/window_fixture.h"
#include "support/case_name.h"

#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

std::string Joined(const QStringList& list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

std::string Joined(const QList<QByteArray>& list)
{
    return list.join(' ').toStdString();
}

// The voice list a configuration file holds, "(no file)" when there is none.
std::string NumbersInFile(const QString& path)
{
    if (!QFile::exists(path))
        return "(no file)";
    const auto file = IniFile::load(path);
    if (!file)
        return "(unreadable)";
    QStringList numbers;
    for (int i = 0; i < VoiceListEntries; ++i) {
        const QString number = file->value(u"AUT_VOZ", QString(QStringLiteral("TEL") + BlankNumber(i)));
        if (!number.isEmpty())
            numbers << number;
    }
    return Joined(numbers);
}

enum class Exchange { Read, Write };

struct VoiceKeyCase {
    const char* name;
    Exchange exchange;
    QKeySequence::StandardKey key;
};

void PrintTo(const VoiceKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class VoiceListKeysE2e : public WindowFixture, public ::testing::WithParamInterface<VoiceKeyCase> {
protected:
    VoiceListKeysE2e() : WindowFixture(0) {}

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startLinked(QStringLiteral("Bravik PVA410"), QStringLiteral("pva410.txt"), 60000));
        sim->withDevice([](SimDevice& d) { SimSetVoiceList(d, {"700111", "700222"}, 3); });

        // The window shows a configuration of its own with a list; the file
        // the key "Abrir" gets holds another.
        const QString shown = voiceFile(QStringLiteral("mostrada.bvk"), QStringLiteral("Inicial"),
                                        {QStringLiteral("600111"), QStringLiteral("600222")}, 7);
        app.askFilePath = [shown](bool, const QStringList&) { return shown; };
        app.openAction()->trigger();
        ASSERT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);
        keyOpenPath = voiceFile(QStringLiteral("otro.bvk"), QStringLiteral("Del archivo"), {QStringLiteral("900")}, 1);

        ASSERT_TRUE(open(QStringLiteral("Aut_Voz")));
        ASSERT_EQ(Joined(shownNumbers()), "600111 600222");
        ASSERT_TRUE(voice().ReadBut->isEnabled());
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
        watchFileKeys();
    }

    AutVozPage& voice() { return *pages.communication.autVoz; }

    QStringList shownNumbers()
    {
        QStringList numbers;
        for (int i = 0; i < voice().PhoneList->count(); ++i)
            numbers << voice().PhoneList->item(i)->text();
        return numbers;
    }

    // A PVA410 file named deviceName with this voice list; its path.
    QString voiceFile(const QString& file, const QString& deviceName, const QStringList& numbers, int macro)
    {
        return writeModelFile("Bravik PVA410", file, [&](ConfigStore& s) {
            s.GeneralSettings.DeviceName = deviceName;
            for (int i = 0; i < numbers.size(); ++i)
                s.VoiceAuthSettings.TelList[i] = numbers[i];
            s.VoiceAuthSettings.TelCount = static_cast<int16_t>(numbers.size());
            s.VoiceAuthSettings.TelMacro = static_cast<int16_t>(macro);
        });
    }

    // The exchange clicked as the user does, key pressed once the device has
    // its first request and answers it late; whether the key was pressed
    // while the exchange ran.
    bool exchangePressing(Exchange exchange, QKeySequence::StandardKey key)
    {
        const bool read = exchange == Exchange::Read;
        const QString running = read ? QStringLiteral("Leyendo...") : QStringLiteral("Escribiendo...");
        const QString first = read ? QStringLiteral("#4F") : QStringLiteral("#41CLRTEL");
        sim->withDevice([](SimDevice& d) { d.options().replyDelayMs = 250; });
        bool pressed = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (voice().StateLabel->text() != running || sim->requestCount(first) == 0)
                return;
            watch.stop();
            press(key);
            pressed = voice().StateLabel->text() == running && comms.CommsBusy();
        });
        watch.start();
        (read ? voice().ReadBut : voice().WriteBut)->click();
        return pressed;
    }
};

// While the device's answers are awaited the key asks for no file and
// changes nothing. A read shows the device's list on the configuration that
// was shown; a write sends the list shown, and the page still shows what was
// sent. Afterwards "Guardar" writes the window's list and "Abrir" shows the
// file's.
TEST_P(VoiceListKeysE2e, KeysDuringTheVoiceListExchangeAskForNoFileAndChangeNothing)
{
    const VoiceKeyCase c = GetParam();
    const bool read = c.exchange == Exchange::Read;
    const std::string list = read ? "700111 700222" : "600111 600222";
    const QString title = app.window().windowTitle();

    ASSERT_TRUE(exchangePressing(c.exchange, c.key)) << "the key came after the exchange";
    EXPECT_EQ(Joined(asked), "") << "a file was asked for during the exchange";
    EXPECT_FALSE(QFile::exists(keySavePath)) << "saved during the exchange with the list " << NumbersInFile(keySavePath);
    EXPECT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), "Inicial") << "another configuration was opened";
    EXPECT_EQ(app.window().windowTitle().toStdString(), title.toStdString());
    EXPECT_TRUE(prompts.messages.isEmpty()) << qPrintable(prompts.messages.value(0).text);

    EXPECT_EQ(voice().StateLabel->text().toStdString(), read ? "Lista leida con exito" : "Lista escrita con exito");
    EXPECT_EQ(Joined(shownNumbers()), list) << "the page shows another list than the device's";
    EXPECT_EQ(app.store().VoiceAuthSettings.TelMacro, read ? 3 : 7);
    sim->withDevice([&](SimDevice& d) {
        EXPECT_EQ(Joined(SimVoiceList(d)), list) << "the device holds another list";
        EXPECT_EQ(SimVoiceMacro(d), read ? 3 : 7);
    });

    // The exchange over, the keys work.
    asked.clear();
    press(QKeySequence::Save);
    EXPECT_EQ(Joined(asked), "save");
    EXPECT_EQ(NumbersInFile(keySavePath), list);
    press(QKeySequence::Open);
    EXPECT_EQ(Joined(asked), "save open");
    EXPECT_EQ(Joined(shownNumbers()), "900");
    EXPECT_EQ(app.store().GeneralSettings.DeviceName.toStdString(), "Del archivo");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VoiceListKeysE2e,
    ::testing::Values(VoiceKeyCase{"OpenDuringRead", Exchange::Read, QKeySequence::Open},
                      VoiceKeyCase{"SaveDuringRead", Exchange::Read, QKeySequence::Save},
                      VoiceKeyCase{"OpenDuringWrite", Exchange::Write, QKeySequence::Open},
                      VoiceKeyCase{"SaveDuringWrite", Exchange::Write, QKeySequence::Save}),
    CaseName());

} // namespace
