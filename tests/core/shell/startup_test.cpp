#include "shell/model_choice.h"
#include "shell/startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct RecordedPrompts : UserPrompts {
    QStringList messages;   // "title|text"
    void message(const QString& title, const QString& text) override { messages << title + u'|' + text; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};

const QString kNotice = QStringLiteral(
    "Esta version del configurador es universal. Seleccione en 'Dispositivo' el modelo que desea "
    "configurar.");

// A shell over in-memory settings and a language file of its own; every hook
// records itself in `calls`.
struct Shell : ::testing::Test {
    QTemporaryDir dir;
    MemorySettingsStore settings;
    RecordedPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    AppShell shell{settings, prompts, lang, model, device};
    QStringList calls;
    QString caption;
    int16_t languageAnswer = 3;
    std::optional<QString> portItem;

    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("Lang.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{Espa\xf1ol}{English}{Portugu\xeas}\r\n"
                "{Seleccion del modelo}{Model selection}{Sele\xe7\xe3o do modelo}\r\n");
        f.close();
        shell.langFile = path;

        ShellHooks& h = shell.hooks;
        h.rebuildTree = [this] { calls << "tree"; };
        h.loadMaskSelection = [this] { calls << "mask"; };
        h.setCaption = [this](const QString& c) { calls << "caption"; caption = c; };
        h.askLanguage = [this] { calls << "language"; lang.LangSel = languageAnswer; };
        h.clearAllPages = [this] { calls << "clear"; };
        h.restoreConfigFile = [this](const QString& p, bool warn) {
            calls << QStringLiteral("restore %1 %2").arg(p, warn ? "warn" : "quiet");
        };
        h.createPages = [this] { calls << "create"; };
        h.showModelChoice = [this] { calls << "choice"; };
        h.showHub = [this] { calls << "hub"; };
        h.selectedPortItem = [this] { return portItem; };
    }
};

}  // namespace

TEST_F(Shell, FirstRunAsksLanguageAndStoresPlainDigits)
{
    settings.values = {{"Target", "Bravik PVA410"}};
    shell.Startup({});

    EXPECT_EQ(settings.values.value("ComPort"), "1");
    EXPECT_EQ(settings.values.value("Idioma"), "3");
    EXPECT_EQ(lang.LangSel, 3);
    EXPECT_TRUE(model.IsPVA410);
    EXPECT_EQ(caption, "Tesselar Bravik PVA410 v5.61");
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(calls, QStringList({"language", "tree", "mask", "caption", "clear", "create", "choice"}));

    portItem = QStringLiteral("COM 7");
    shell.Exit();
    EXPECT_EQ(settings.values.value("Idioma"), " 3");
    EXPECT_EQ(settings.values.value("ComPort"), " 7");
    EXPECT_EQ(settings.values.value("Target"), "Bravik PVA410");   // start-up and exit never write it
}

TEST_F(Shell, StoredSettingsDecideWhetherToAsk)
{
    struct Case {
        const char* idioma;
        const char* comPort;
        bool asks;
        int16_t langSel;
    };
    const Case cases[] = {
        {" 2", " 4", false, 2},
        {"1", "", true, 3},        // an empty port alone makes a first run
        {"", " 4", true, 3},
        {"abc", "1", false, 0},    // text without a number gives 0
        {"99999", "1", false, 0},  // a number too big gives 0 as well
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        settings.values = {{"Idioma", c.idioma}, {"ComPort", c.comPort}, {"Target", "Sorvo VE"}};
        lang.LangSel = 0;
        calls.clear();
        shell.Startup({});
        EXPECT_EQ(calls.contains("language"), c.asks);
        EXPECT_EQ(lang.LangSel, c.langSel);
        if (c.asks) {
            EXPECT_EQ(settings.values.value("ComPort"), "1");
            EXPECT_EQ(settings.values.value("Idioma"), "3");
        } else {
            EXPECT_EQ(settings.values.value("ComPort"), c.comPort);
            EXPECT_EQ(settings.values.value("Idioma"), c.idioma);
        }
    }
}

TEST_F(Shell, EmptyTargetExplainsAndTakesRx5WithoutStoringIt)
{
    settings.values = {{"Idioma", " 2"}, {"ComPort", " 1"}};
    shell.Startup({});
    // The notice is passed through the translation table: its title is
    // translated, its text is collected as missing.
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0], "Model selection|" + kNotice);
    EXPECT_TRUE(model.IsRX5);
    EXPECT_EQ(caption, "Tesselar Bravik RX5 v5.61");
    EXPECT_FALSE(settings.values.contains("Target"));

    shell.Startup({});   // the next start explains again
    EXPECT_EQ(prompts.messages.size(), 2);
}

TEST_F(Shell, UnknownTargetSelectsNoModelAndStartsAnyway)
{
    settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik RX7"}};
    shell.Startup({});
    EXPECT_FALSE(model.anySelected());
    EXPECT_EQ(model.AnalogCount, 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    // The tree, mask list and caption are set up all the same, and the model
    // choice is offered.
    EXPECT_EQ(calls, QStringList({"tree", "mask", "caption", "clear", "create", "choice"}));
}

TEST_F(Shell, CommandLineFileIsReadBeforePagesAndShowsHub)
{
    struct Case {
        const char* commandLine;
        const char* path;   // null: no file
    };
    const Case cases[] = {
        {"\"C:\\Datos\\planta 1.bvk\"", "C:\\Datos\\planta 1.bvk"},
        {"/home/tec/planta.bvk", "/home/tec/planta.bvk"},   // no quotes: taken whole
        {"\"/home/tec/planta.bvk", "\"/home/tec/planta.bvk"}, // one quote: taken whole
        {"x", "x"},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Bravik J400"}};
        calls.clear();
        device.ConfigFileName.clear();
        shell.Startup(QString::fromLatin1(c.commandLine));
        if (c.path) {
            const QString restore = QStringLiteral("restore %1 quiet").arg(QString::fromLatin1(c.path));
            EXPECT_EQ(calls, QStringList({"tree", "mask", "caption", "clear", restore, "create", "choice", "hub"}));
            EXPECT_EQ(device.ConfigFileName, QString::fromLatin1(c.path));
        } else {
            EXPECT_EQ(calls, QStringList({"tree", "mask", "caption", "clear", "create", "choice"}));
            EXPECT_TRUE(device.ConfigFileName.isEmpty());
        }
    }
}

TEST_F(Shell, ExitStoresPortAndLanguage)
{
    struct Case {
        std::optional<QString> item;
        int16_t langSel;
        const char* comPort;
        const char* idioma;
    };
    const Case cases[] = {
        {QStringLiteral("COM 7"), 3, " 7", " 3"},
        {QStringLiteral("COM 12"), 0, " 12", " 0"},
        {QStringLiteral("COM 100"), 2, " 10", " 2"},
        {QStringLiteral("/dev/ttyUSB0"), 1, "/dev/ttyUSB0", " 1"},   // a device name is stored whole
        {std::nullopt, -1, "prev", "-1"},                           // no port selected: left as it was
        {QString(), 5, "prev", " 5"},
    };
    for (const Case& c : cases) {
        settings.values = {{"ComPort", "prev"}, {"Idioma", "9"}};
        portItem = c.item;
        lang.LangSel = c.langSel;
        shell.Exit();
        EXPECT_EQ(settings.values.value("ComPort"), c.comPort) << c.comPort;
        EXPECT_EQ(settings.values.value("Idioma"), c.idioma) << c.idioma;
        EXPECT_FALSE(settings.values.contains("Target"));
    }
}

TEST_F(Shell, LanguageQuestionAppliesToTheSameRun)
{
    // First run with no model stored: the notice comes in the chosen language.
    languageAnswer = 2;
    shell.Startup({});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].startsWith("Model selection|"));
}

TEST_F(Shell, ModelChoiceOffersItsOrderAndStoresTheChoice)
{
    EXPECT_EQ(ModelChoice::names(), QStringList({"Bravik RX5", "Bravik RX6", "Bravik PVA410", "Bravik J400",
                                                 "Bravik J400 MODBUS", "Sorvo VE", "Sorvo VF"}));
    ModelChoice choice(shell);
    struct Case {
        const char* stored;
        int selected;
    };
    for (const Case& c : {Case{"Sorvo VF", 6}, Case{"", 0}, Case{"sorvo vf", 0}, Case{"Bravik J400", 3}}) {
        settings.values = {{"Target", c.stored}};
        EXPECT_EQ(choice.initialSelection(), c.selected) << c.stored;
    }

    calls.clear();
    EXPECT_TRUE(choice.change("Sorvo VE"));
    EXPECT_TRUE(model.IsVE);
    EXPECT_EQ(settings.values.value("Target"), "Sorvo VE");
    EXPECT_EQ(caption, "Tesselar Sorvo VE v5.61");
    EXPECT_EQ(calls, QStringList({"tree", "mask", "caption"}));

    // The same model again: switched anew (tree rebuilt) and stored anew.
    settings.values.remove("Target");
    calls.clear();
    EXPECT_TRUE(choice.change("Sorvo VE"));
    EXPECT_EQ(calls, QStringList({"tree", "mask", "caption"}));
    EXPECT_EQ(settings.values.value("Target"), "Sorvo VE");

    EXPECT_FALSE(choice.change("Sorvo VX"));
    EXPECT_EQ(settings.values.value("Target"), "Sorvo VE");
    EXPECT_TRUE(model.IsVE);

    EXPECT_TRUE(choice.changeAllowed());
    device.ConnectionActive = true;
    EXPECT_FALSE(choice.changeAllowed());
}

// The user's choice makes the working configuration the chosen model's (a
// configuration read from a device or a file is converted; defaults stay
// defaults, which follow any model); while a link is open the model is the
// device's and the choice changes nothing.
TEST_F(Shell, ModelChoiceMakesTheStoreTheChosenModelsOnlyWithoutALink)
{
    auto store = std::make_unique<ConfigStore>();
    ModelChoice choice(shell, store.get());
    ASSERT_TRUE(choice.change("Bravik RX5"));
    EXPECT_EQ(store->SourceModel, "");
    store->SourceModel = QStringLiteral("Bravik RX5");
    ASSERT_TRUE(choice.change("Bravik J400"));
    EXPECT_EQ(store->SourceModel, "Bravik J400");

    device.ConnectionActive = true;
    calls.clear();
    EXPECT_FALSE(choice.change("Sorvo VE"));
    EXPECT_TRUE(model.IsJ400);
    EXPECT_EQ(store->SourceModel, "Bravik J400");
    EXPECT_EQ(settings.values.value("Target"), "Bravik J400");
    EXPECT_TRUE(calls.isEmpty());
}

// While the window's lock holds (a link opening or closing, an exchange of
// the user's, a transfer) the choice rests as with a link open and switches
// nothing; it comes back when the lock lets go.
TEST_F(Shell, ModelChoiceRestsWhileTheWindowsLockHolds)
{
    ModelChoice choice(shell);
    ASSERT_TRUE(choice.change("Bravik J400"));
    HubLock lock = HubLock::None;
    choice.lock = [&lock] { return lock; };
    for (HubLock held : {HubLock::Files, HubLock::Link, HubLock::Window}) {
        lock = held;
        SCOPED_TRACE(int(held));
        EXPECT_FALSE(choice.changeAllowed());
        calls.clear();
        EXPECT_FALSE(choice.change("Sorvo VE"));
        EXPECT_TRUE(model.IsJ400);
        EXPECT_EQ(settings.values.value("Target"), "Bravik J400");
        EXPECT_TRUE(calls.isEmpty());
    }
    lock = HubLock::None;
    EXPECT_TRUE(choice.changeAllowed());
    EXPECT_TRUE(choice.change("Sorvo VE"));
    EXPECT_TRUE(model.IsVE);
}

TEST(ShellHelpers, LanguageSettingText)
{
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{" 2", 2}, Case{"3", 3}, Case{"  12abc", 12}, Case{"", 0}, Case{"abc", 0},
                          Case{"-1", -1}, Case{"32767", 32767}, Case{"32768", 0},
                          Case{"123456789012345678901234567890", 0}})
        EXPECT_EQ(LanguageFromSetting(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(BlankNumberText(3), " 3");
    EXPECT_EQ(BlankNumberText(0), " 0");
    EXPECT_EQ(BlankNumberText(-2), "-2");
}

// The stored "ComPort" shown again at start-up: a port name or a path; the
// bare number a first run writes names no port.
TEST(StartupPort, StoredPortToShow)
{
    const struct {
        const char* stored;
        std::optional<QString> shown;
    } cases[] = {
        {"ttyUSB0", QStringLiteral("ttyUSB0")},
        {" /dev/pts/7", QStringLiteral("/dev/pts/7")},
        {"1", std::nullopt},
        {" 12", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortToShow(QString::fromLatin1(c.stored)), c.shown) << c.stored;
}
