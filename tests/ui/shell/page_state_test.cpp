#include "channels/alarm_panel.h"
#include "channels/caudal_page.h"
#include "channels/e_analog_page.h"
#include "channels_ext/modbus_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/phone_list_editor.h"
#include "settings/sample_rate_page.h"
#include "shell/config_file.h"
#include "shell/text_forms.h"
#include "shell/language_dialog.h"
#include "support/config_fixtures.h"
#include "support/scripted_program_fixture.h"
#include "support/store_fixtures.h"

#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

// A page's store routine run with no typing gives back the store the page was
// shown from, whatever changed outside the store in between: the device's
// features, the link, the model, the language. Every page of the program is
// shown a configuration file and then stored, as a save does.

namespace {

constexpr int32_t EngineeringUnits = 0x200000;   // flow thresholds held as shown
constexpr int32_t SlaveFeature = 0x2000;

int16_t ProductNumber(const QString& model)
{
    for (const ModelRow& m : ModelTable())
        if (QLatin1String(m.displayName) == model)
            return static_cast<int16_t>(m.productNumber);
    return -1;
}

// The file's keys that differ, as "+" (only in after) and "-" (only in
// before) lines, each named by its section: what a save would write
// differently.
std::string FileDifferences(const ConfigStore& before, const ConfigStore& after, const ModelState& model)
{
    const auto keys = [&model](const ConfigStore& store) {
        QStringList lines;
        QString section;
        for (const QString& line : BuildConfigDocument(store, model).OutputINI().split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1Char('[')))
                section = line;
            else
                lines << section + line;
        }
        return lines;
    };
    const QStringList a = keys(before);
    const QStringList b = keys(after);
    std::string out;
    for (const QString& line : a)
        if (!b.contains(line))
            out += "- " + line.toStdString() + "\n";
    for (const QString& line : b)
        if (!a.contains(line))
            out += "+ " + line.toStdString() + "\n";
    return out;
}

class PageStateFixture : public ScriptedProgramFixture {
protected:
    void SetUp() override
    {
        // Two languages, so that the language can be changed.
        QFile file(dir.filePath(QStringLiteral("Lang.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{Espa\xf1ol}{}{Portugu\xeas}\r\n");
        file.close();
        start("Bravik J400 MODBUS");
        app.pages().apply(NavDispatch(QStringLiteral("General"), model));
    }

    // "Iniciar comunicacion" / "Cerrar comunicacion" and the hub's tick.
    void iniCom()
    {
        pages.general->connection()->IniCom->click();
        pages.general->connection()->TimerComms_Timer();
    }
    void connectTo(const QString& deviceModel, int32_t features, bool infoOk = true)
    {
        link.productId = ProductNumber(deviceModel);
        link.features = features;
        link.infoOk = infoOk;
        iniCom();
        ASSERT_TRUE(device.ConnectionActive);
    }
    void close()
    {
        if (device.ConnectionActive)
            iniCom();
        ASSERT_FALSE(device.ConnectionActive);
    }

    // Opens a configuration as the hub does: the model switched, the store
    // replaced, every page shown it.
    void show(const QString& fileModel, const ConfigStore& file)
    {
        if (model.CurrentModelName != fileModel)
            app.core().TargetDeviceChange(fileModel);
        app.store() = file;
        app.loadPages();
    }

    // The configuration of a model as the program saved it: every page
    // stored it once with no device, so what a page writes on its own (the
    // telephone list packed, and so on) is in it already.
    std::unique_ptr<ConfigStore> savedFile(const QString& fileModel)
    {
        const ModelState target = ModelNamed(fileModel.toLatin1().constData());
        std::unique_ptr<ConfigStore> file = FilledStore(target);
        // Flow meter 0, shown first, with thresholds a ratio other than 1
        // converts.
        FlowInputConfig& flow = file->FlowInputs[0];
        flow.Interface = 6;
        flow.Ratio = 0.1f;
        flow.Alarms[0].Enabled = true;
        flow.Alarms[0].Minimum = 5.5f;
        flow.Alarms[0].Maximum = 320.75f;
        flow.Alarms[0].Hysteresis = 10;
        // A slave on its bus; a channel whose group the list does not hold.
        file->GeneralSettings.ModbusMaster = false;
        file->GeneralSettings.ModbusAddress = 17;
        // Telephone 0 masks the channel code 30, which the general page
        // names by the model.
        file->GeneralSettings.PhoneNumbers[0] = QStringLiteral("600111222");
        file->GeneralSettings.PhoneMask[0].fill(0);
        file->GeneralSettings.PhoneMask[0][0] = 30;
        file->ModbusChannels[0].Group = target.IsJ400Modbus ? 1 : -1;
        file->SourceModel = fileModel;
        show(fileModel, *file);
        app.storePages();
        return std::make_unique<ConfigStore>(app.store());
    }

    // A click on a tree node.
    void open(const char* key) { app.pages().apply(NavDispatch(QString::fromLatin1(key), model)); }
};

class PageStateTest : public PageStateFixture, public ::testing::WithParamInterface<const char*> {};

struct StateChange {
    const char* what;
    // Before the file is shown (no link open, the file's model selected).
    std::function<void()> before;
    // Between showing and storing.
    std::function<void()> change;
    // Flow meter 0's maximum on its page afterwards: the file's 320.75
    // where the device last read reported it holds thresholds as shown,
    // else in pulses of its ratio 0.1.
    const char* shownMaximum;
    bool forcedMaster = false;     // the port page shows master forced: linked to a device that cannot be a slave
    bool converted = false;        // the user's model choice makes it the other model's
};

// The analog interface options each model offers, by page order ("No
// habil.", "4/20mA", "0-5V", "0-10V", "Presion"): 1 enabled.
std::string AnalogOptionsOffered(const QString& model)
{
    if (model == QLatin1String("Sorvo VE"))
        return "11110";
    if (model == QLatin1String("Sorvo VF"))
        return "10001";
    if (model == QLatin1String("Bravik PVA410"))
        return "11010";
    if (model == QLatin1String("Bravik J400") || model == QLatin1String("Bravik J400 MODBUS"))
        return "11000";
    return "10000";
}

// The telephone list's tag of the channel code 30 on a model: "EX1" on the
// J400, "MB1" on the others.
QString SharedChannelTag(const QString& model)
{
    return model == QLatin1String("Bravik J400") ? QStringLiteral(",EX1") : QStringLiteral(",MB1");
}

// A model of another layout for each file model: flow meters, MODBUS
// channels and their group list, the analog layout and the sampling page
// all differ.
QString OtherModel(const QString& fileModel)
{
    if (fileModel == QLatin1String("Bravik J400 MODBUS"))
        return QStringLiteral("Bravik PVA410");
    if (fileModel == QLatin1String("Bravik PVA410"))
        return QStringLiteral("Bravik J400 MODBUS");
    if (fileModel == QLatin1String("Sorvo VE"))
        return QStringLiteral("Sorvo VF");
    if (fileModel == QLatin1String("Sorvo VF"))
        return QStringLiteral("Bravik RX5");
    return QStringLiteral("Bravik RX6");
}

} // namespace

TEST_P(PageStateTest, StoringWithoutTypingGivesBackTheStoreShown)
{
    const QString fileModel = QString::fromLatin1(GetParam());
    const QString otherModel = OtherModel(fileModel);
    const QString& m = fileModel;
    const StateChange changes[] = {
        {"connect: the device holds flow thresholds as shown", {}, [&] { connectTo(m, AllFeatures); }, "320.75"},
        {"connect to a device holding them in pulses, after one that did not",
         [&] {
             connectTo(m, AllFeatures);
             close();
         },
         [&] { connectTo(m, AllFeatures & ~EngineeringUnits); }, "32.075"},
        {"connect whose information read fails, after a device with every feature",
         [&] {
             connectTo(m, AllFeatures);
             close();
         },
         [&] { connectTo(m, AllFeatures, false); }, "32.075"},
        {"information read failed on connecting, then read on the hub's next tick", {},
         [&] {
             connectTo(m, AllFeatures, false);
             link.infoOk = true;
             pages.general->connection()->TimerComms_Timer();
             ASSERT_TRUE(device.FeaturesKnown);
         },
         "320.75"},
        {"connect to a device that cannot be a slave", {}, [&] { connectTo(m, AllFeatures & ~SlaveFeature); }, "320.75",
         true},
        {"close after a device that can neither be a slave nor hold thresholds as shown",
         [&] { connectTo(m, AllFeatures & ~SlaveFeature & ~EngineeringUnits); }, [&] { close(); }, "32.075"},
        {"link lost after a device that cannot be a slave", [&] { connectTo(m, AllFeatures & ~SlaveFeature); },
         [&] { emit comms.linkLost(); }, "320.75"},
        {"model switched by the device connected", {},
         [&] {
             connectTo(otherModel, AllFeatures);
             ASSERT_EQ(model.CurrentModelName, otherModel);
         },
         "320.75"},
        {"model converted by the user", {}, [&] { ASSERT_TRUE(app.modelChoice().change(otherModel)); }, "32.075",
         false, true},
        {"language chosen", {},
         [&] {
             const int16_t before = lang.LangSel;
             ASSERT_TRUE(AnswerModalDialog<LanguageDialog>([&] { app.askLanguage(); },
                                                           [](LanguageDialog& dialog) {
                                                               dialog.combo()->setCurrentIndex(dialog.combo()->count() - 1);
                                                               dialog.accept();
                                                           }))
                 << "no language dialog";
             ASSERT_NE(lang.LangSel, before);
         },
         "32.075"},
    };
    for (const StateChange& c : changes) {
        SCOPED_TRACE(c.what);
        // An earlier file leaves its selections in the pages' lists (the
        // J400 MODBUS group list on "2").
        close();
        device.resetDeviceInfo();
        link.infoOk = true;
        lang.LangSel = Lang::Spanish;
        std::unique_ptr<ConfigStore> earlier = FilledStore(ModelNamed("Bravik J400 MODBUS"));
        earlier->ModbusChannels[0].Group = 2;
        show(QStringLiteral("Bravik J400 MODBUS"), *earlier);

        const std::unique_ptr<ConfigStore> file = savedFile(fileModel);
        if (c.before)
            c.before();
        if (HasFatalFailure())
            return;
        show(fileModel, *file);
        c.change();
        if (HasFatalFailure())
            return;
        // What the pages adapt by, they show as it is now.
        EXPECT_EQ(pages.caudal->Alarms->Numbers[int(AlarmNumber::Maximum)]->text().toStdString(), c.shownMaximum);
        // The file's slave, unless forced to master.
        EXPECT_EQ(pages.communication.confModbus->SlaveOpt->isEnabled(), !c.forcedMaster);
        EXPECT_EQ(pages.communication.confModbus->MasterOpt->isChecked(), c.forcedMaster);
        std::string offered;
        for (const QRadioButton* option : pages.analog->Interfaces)
            offered += option->isEnabled() ? '1' : '0';
        EXPECT_EQ(offered, AnalogOptionsOffered(model.CurrentModelName)) << "the analog page's options";
        const QStringList phones = pages.general->phones()->entries();
        EXPECT_TRUE(phones.value(0).contains(SharedChannelTag(model.CurrentModelName)))
            << "the general page's telephone 0: " << phones.value(0).toStdString();
        ModbusPage& modbus = *pages.channelExt.modbus;
        EXPECT_EQ(modbus.FrameGrupo->isVisibleTo(&modbus), !model.IsPVA410);
        if (model.IsJ400Modbus) {
            // The J400 MODBUS file's group 1 is item 1; the PVA410's -1, which
            // the list does not hold, selects nothing.
            EXPECT_EQ(modbus.Grupo->currentIndex(), fileModel == QLatin1String("Bravik J400 MODBUS") ? 1 : -1);
        }
        app.storePages();

        // Forced or not, the store keeps the user's role.
        ConfigStore expected = *file;
        if (c.converted)
            expected.SourceModel = otherModel;
        EXPECT_EQ(StoreDifferences(app.store(), expected), "");
        EXPECT_EQ(FileDifferences(expected, app.store(), ModelNamed(GetParam())), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Models, PageStateTest,
                         ::testing::Values("Bravik J400 MODBUS", "Bravik PVA410", "Sorvo VE", "Sorvo VF",
                                           "Bravik J400"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// What the user typed is stored under the state it was typed in, before the
// page shows the store again under the new state; a box its field refuses
// keeps the text typed, red and named.
TEST_F(PageStateFixture, TypingIsStoredUnderTheStateItWasTypedIn)
{
    const QString rx5 = QStringLiteral("Bravik RX5");
    const std::unique_ptr<ConfigStore> file = savedFile(rx5);

    // Thresholds typed while no device was read (pulses x 0.1 shown), then
    // a device that holds them as shown connects.
    open("Caudal_0");
    CaudalPage& flow = *pages.caudal;
    QLineEdit* maximum = flow.Alarms->Numbers[int(AlarmNumber::Maximum)];
    QLineEdit* minimum = flow.Alarms->Numbers[int(AlarmNumber::Minimum)];
    ASSERT_EQ(maximum->text(), QStringLiteral("32.075"));
    TypeOver(maximum, QStringLiteral("30"));
    TypeOver(minimum, QStringLiteral("abc"));
    connectTo(rx5, AllFeatures);
    EXPECT_EQ(app.store().FlowInputs[0].Alarms[0].Maximum, 300.0f) << "30 typed in units of 0.1 per pulse";
    EXPECT_EQ(maximum->text(), QStringLiteral("300"));
    EXPECT_EQ(app.store().FlowInputs[0].Alarms[0].Minimum, 5.5f);
    EXPECT_EQ(minimum->text(), QStringLiteral("abc"));
    EXPECT_TRUE(IsPaintedRed(minimum));
    EXPECT_EQ(app.typedInvalidFields(), QStringList{QStringLiteral("Configuracion caudalimetro 0: Minimo")});
    close();

    // A weight chosen for input 5 of the RX5's eight, then a J400 MODBUS
    // (two flow inputs) connects: the weight is stored before it is hidden.
    open("Caudal");
    SampleRatePage& weights = *pages.sampleRate;
    weights.ComboT[5]->setCurrentIndex(4);   // "10m3"
    connectTo(QStringLiteral("Bravik J400 MODBUS"), AllFeatures);
    ASSERT_EQ(model.CurrentModelName, QStringLiteral("Bravik J400 MODBUS"));
    EXPECT_EQ(app.store().FlowInputs[5].TotalRatio, 10.0f);
    EXPECT_TRUE(weights.ComboT[5]->isHidden());
    close();

    // A group picked in the J400 MODBUS's list is stored before the user's
    // choice of the PVA410 hides the list.
    open("MODBUS_0");
    ModbusPage& modbus = *pages.channelExt.modbus;
    modbus.Grupo->setCurrentIndex(3);
    ASSERT_TRUE(app.modelChoice().change(QStringLiteral("Bravik PVA410")));
    EXPECT_FALSE(modbus.FrameGrupo->isVisibleTo(&modbus));
    EXPECT_EQ(app.store().ModbusChannels[0].Group, 3);
    app.storePages();
    EXPECT_EQ(app.store().ModbusChannels[0].Group, 3);
}
