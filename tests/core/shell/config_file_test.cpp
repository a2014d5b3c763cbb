/*
 * Runs configurations through save and open on temporary files and checks the store, the file's
 * text, the selected model and the messages shown. A typical path builds a store for one model,
 * writes it with SaveConfigFile, opens it with OpenConfigFile into a store with other content,
 * then compares stores or bytes. An open may switch the model it is given, so the loops that open
 * files build a new ModelState for each round. Other tests check parts alone: the document's text
 * and section order, the missing sections text and the model decision.
 */
#include "shell/config_file.h"

#include "channels_ext/e_aux_data.h"
#include "settings/sample_rate_data.h"
#include "channels_ext/e_modbus_data.h"
#include "channels_ext/e_onewire_data.h"
#include "expansion/e_modular_data.h"
#include "shell/ansi_text.h"
#include "shell/clear_all_pages.h"
#include "support/file_fixtures.h"
#include "support/scripted_prompts.h"
#include "support/store_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Names as ModelNamed takes them. The list is kept by hand, unlike the loop over ModelNames()
// further down, so a new model joins the round trip tests only when it is added here.
const char* const AllModels[] = {"Bravik RX5", "Bravik RX6", "Bravik PVA410", "Bravik J400",
                                 "Bravik J400 MODBUS", "Sorvo VF", "Sorvo VE"};

// The fallback text makes a failed read differ from real file content instead of passing as an
// empty file. Two failed reads would still compare equal, so the callers assert the save before
// they compare.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT_ macros leave the function with a plain return. That ends only
// this helper: the calling test is marked failed but goes on. Truncate drops old content, and the
// size check catches a partial write.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class ConfigFileTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with a directory
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only joins the name to the directory. Nothing is created or checked, so it also gives paths
    // for files that must not exist, such as missing.bvk.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file of the given model holding the defaults plus one probe name.
    void WriteModelFile(const char* modelName, const QString& filePath)
    {
        const ModelState model = ModelNamed(modelName);
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        store->OneWireProbes[1].Name = QStringLiteral("Probe from file");
        store->ModbusChannels[10].Name = QStringLiteral("Channel from file");
        // Whether this name reaches the file depends on the model: an RX6 file has no MODBUS
        // channel sections, so the channel name stays behind there while the probe name is
        // written.
        RecordingPrompts prompts;
        ASSERT_TRUE(SaveConfigFile(filePath, *store, model, prompts));
    }

    // Each test runs on its own fixture object, so names such as ve.bvk or cut.bvk can be reused
    // between tests. The directory and its files go when the object is destroyed.
    QTemporaryDir dir;
};

} // namespace

// Opening a file gives the same store whatever the working store held
// before: nothing of an earlier configuration (action lists, conditions,
// phone priorities, channels the file's model has not) survives, for each
// model; only the live values carry over.
TEST_F(ConfigFileTest, OpenedFileOwesNothingToTheWorkingStore)
{
    for (const char* name : AllModels) {
        SCOPED_TRACE(name);
        ModelState model = ModelNamed(name);
        const auto saved = FileGarbageStore();
        RecordingPrompts prompts;
        ASSERT_TRUE(SaveConfigFile(path("round.bvk"), *saved, model, prompts));

        auto working = GarbageStore();
        // The selected model is the one that wrote the file, so no switch and no message is
        // expected even from the hub, where a switch would warn.
        const ConfigOpenResult result = OpenConfigFile(path("round.bvk"), true, *working, model, prompts);
        EXPECT_TRUE(result.read);
        EXPECT_TRUE(result.switchedTo.isEmpty());
        EXPECT_TRUE(prompts.messages.isEmpty());

        // Takes a second open of the same file, in a store that was never filled. The two live
        // members are copied over first because the open keeps what the store had in them; without
        // that they could differ for reasons that have nothing to do with the file.
        auto clean = std::make_unique<ConfigStore>();
        clean->RealTimeData = working->RealTimeData;
        clean->ActionEditBuffer = working->ActionEditBuffer;
        ASSERT_TRUE(OpenConfigFile(path("round.bvk"), true, *clean, model, prompts).read);
        EXPECT_EQ(StoreDifferences(*working, *clean), "");

        // And every value the file holds came back: saved again, the same text.
        ASSERT_TRUE(SaveConfigFile(path("again.bvk"), *working, model, prompts));
        EXPECT_EQ(ReadBytes(path("again.bvk")), ReadBytes(path("round.bvk")));
    }
}

// A file that lacks whole sections its model's files always hold (cut
// short) names them and asks; No leaves everything as it was.
TEST_F(ConfigFileTest, FileLackingSectionsIsNamedAndOpenedOnlyWhenConfirmed)
{
    const ModelState rx5 = ModelNamed("Bravik RX5");
    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, rx5);
    store->GeneralSettings.DeviceName = QStringLiteral("Pozo 3");
    RecordingPrompts saving;
    ASSERT_TRUE(SaveConfigFile(path("whole.bvk"), *store, rx5, saving));
    QByteArray bytes = ReadBytes(path("whole.bvk"));
    // Cut at the section of the voice list: it and what follows are lost.
    bytes.truncate(bytes.indexOf("[AUT_VOZ]"));
    WriteBytes(path("cut.bvk"), bytes);

    // Both answers start from the same cut file with a fresh model, store and prompts, since the
    // confirmed round changes the model and the store.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "yes" : "no");
        ModelState model = ModelNamed("Bravik RX6");   // the file also switches the model
        auto working = GarbageStore();
        // A full copy taken before the open, which writes into the store it is given; the No round
        // compares against it.
        const auto before = std::make_unique<ConfigStore>(*working);
        ScriptedPrompts prompts;
        prompts.answers = {confirm};
        const ConfigOpenResult result = OpenConfigFile(path("cut.bvk"), true, *working, model, prompts);
        ASSERT_EQ(prompts.questions.size(), 1);
        // The title still names the RX6, so the question comes before the switch to the file's own
        // RX5. That order lets No leave the model alone.
        EXPECT_EQ(prompts.questions[0].title, QStringLiteral("Bravik RX6"));
        // The cut was made at [AUT_VOZ], so that section heads the list and the later ones follow
        // in file order. The GRUPO sections stand before the cut, are still in the file and must
        // not be named.
        EXPECT_TRUE(prompts.questions[0].text.contains(QStringLiteral("AUT_VOZ, MODBUS, 1WIRE 0")));
        EXPECT_FALSE(prompts.questions[0].text.contains(QStringLiteral("GRUPO")));
        EXPECT_EQ(result.read, confirm);
        if (confirm) {
            EXPECT_TRUE(model.IsRX5);
            EXPECT_EQ(working->GeneralSettings.DeviceName, QStringLiteral("Pozo 3"));
        } else {
            EXPECT_TRUE(model.IsRX6);
            EXPECT_TRUE(result.switchedTo.isEmpty());
            EXPECT_EQ(StoreDifferences(*working, *before), "");
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
    // A whole file asks nothing.
    ModelState model = rx5;
    // No answers are scripted; a question would show up in the list checked at the end.
    ScriptedPrompts prompts;
    auto working = GarbageStore();
    EXPECT_TRUE(OpenConfigFile(path("whole.bvk"), true, *working, model, prompts).read);
    EXPECT_TRUE(prompts.questions.isEmpty());
}

// A file of another model cut short (here the VE's, at 5 %, opened while the
// J400 MODBUS is selected) names the sections its own model's files hold and
// it lacks; of a long list the first few, then how many more.
TEST_F(ConfigFileTest, CutFileOfAnotherModelNamesWhatItsOwnModelLacks)
{
    const ModelState ve = ModelNamed("Sorvo VE");
    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, ve);
    RecordingPrompts saving;
    ASSERT_TRUE(SaveConfigFile(path("ve.bvk"), *store, ve, saving));
    QByteArray bytes = ReadBytes(path("ve.bvk"));
    bytes.truncate(bytes.size() / 20);
    WriteBytes(path("cut.bvk"), bytes);

    // The expected list is worked out from the VE's sections, not from those of the selected J400
    // MODBUS, and then filtered by what the cut file still holds.
    const QStringList veSections = BuildConfigDocument(*store, ve).sectionNames();
    const std::optional<IniFile> cut = IniFile::load(path("cut.bvk"));
    ASSERT_TRUE(cut);
    QStringList lacking;
    for (const QString& section : veSections)
        if (!cut->hasSection(section))
            lacking << section;
    // Guards the case itself: up to two names over the limit are still listed in full, so with
    // fewer lacking the text would carry no count and the checks below would not apply.
    ASSERT_GT(lacking.size(), MissingSectionsNamed + 2);

    ModelState model = ModelNamed("Bravik J400 MODBUS");
    auto working = GarbageStore();
    ScriptedPrompts prompts;
    prompts.answers = {true};
    const ConfigOpenResult result = OpenConfigFile(path("cut.bvk"), true, *working, model, prompts);
    ASSERT_EQ(prompts.questions.size(), 1);
    const QStringList lines = prompts.questions[0].text.split(u'\n');
    // The question has three lines, with the names in the middle one. Taking the counted ending
    // off that line leaves a plain comma list, which must be the first MissingSectionsNamed names
    // in file order.
    ASSERT_EQ(lines.size(), 3);
    const QString more = QStringLiteral(" y %1 secciones mas").arg(lacking.size() - MissingSectionsNamed);
    ASSERT_TRUE(lines[1].endsWith(more)) << lines[1].toStdString();
    EXPECT_EQ(lines[1].chopped(more.size()).split(QStringLiteral(", ")), lacking.mid(0, MissingSectionsNamed));
    EXPECT_TRUE(result.read);
    EXPECT_EQ(result.switchedTo, QStringLiteral("Sorvo VE"));
    EXPECT_TRUE(model.IsVE);
}

TEST(MissingSectionsText, NamesAFewAndCountsTheRest)
{
    QStringList sections;
    for (int i = 0; i < 300; ++i)
        sections << QStringLiteral("S%1").arg(i);
    // Brackets show which text goes through the translator: in the last check the counted phrase
    // is bracketed, while the section names and the blank before the phrase are not.
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };
    EXPECT_EQ(MissingSectionsText({}), "");
    EXPECT_EQ(MissingSectionsText(sections.mid(0, 3)), "S0, S1, S2");
    // The border between the two forms: twelve names are written out in full, and a thirteenth
    // shortens the list to ten names plus a count of 13 - 10 = 3. For all 300 sections the count
    // is 300 - 10 = 290.
    EXPECT_EQ(MissingSectionsText(sections.mid(0, 12)), sections.mid(0, 12).join(", "));
    EXPECT_EQ(MissingSectionsText(sections.mid(0, 13)), sections.mid(0, 10).join(", ") + " y 3 secciones mas");
    EXPECT_EQ(MissingSectionsText(sections, bracket), sections.mid(0, 10).join(", ") + " [y 290 secciones mas]");
}

// The sections an open insists on are those a save of the model writes, for
// every model: an empty file lacks them all, in file order.
TEST(ConfigFileSections, FileWithoutSectionsLacksEverySectionASaveWrites)
{
    for (const QString& name : ModelNames()) {
        SCOPED_TRACE(name.toStdString());
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        const ModelState model = ModelNamed(name.toLatin1().constData());
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        const QStringList written = BuildConfigDocument(*store, model).sectionNames();
        // Keeps the comparison below from passing on a nearly empty list.
        EXPECT_GT(written.size(), 10);
        // The text has a [General] heading and no other, so the expected list is the written one
        // without its first entry. VERSION=x names no model; the sections asked for come from the
        // model passed in.
        EXPECT_EQ(MissingSections(IniFile::fromText(u"[General]\r\nVERSION=x"), model), written.mid(1));
    }
}

// The file alone carries the configuration: opened into a store that holds
// something else and saved again, it gives the same text.
TEST_F(ConfigFileTest, OpenedIntoAnotherStoreAndSavedAgainGivesTheSameFile)
{
    for (const char* name : AllModels) {
        SCOPED_TRACE(name);
        ModelState model = ModelNamed(name);
        const auto saved = FileGarbageStore();
        RecordingPrompts prompts;
        ASSERT_TRUE(SaveConfigFile(path("a.bvk"), *saved, model, prompts));

        // A cleared store with two planted values. If the 9 or the 44 outlived the open in place
        // of the file's own value, it would be saved into b.bvk and the bytes would differ.
        auto other = std::make_unique<ConfigStore>();
        ClearAllPages(*other, model);
        other->CyclicTimers[2].Condition = 9;              // kept by Clear, held by the file
        other->FlowInputs[1].Alarms[0].ActionsHigh[0] = 44;
        ASSERT_TRUE(OpenConfigFile(path("a.bvk"), false, *other, model, prompts).read);
        ASSERT_TRUE(SaveConfigFile(path("b.bvk"), *other, model, prompts));
        EXPECT_EQ(ReadBytes(path("b.bvk")), ReadBytes(path("a.bvk")));
    }
}

// Exact text of a few sections: key order, blanks before numbers, flags,
// times, slot and action key names, CR LF between lines.
TEST_F(ConfigFileTest, SectionTextIsExact)
{
    const ModelState vf = ModelNamed("Sorvo VF");
    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, vf);
    GeneralConfig& g = store->GeneralSettings;
    g.DeviceName = QStringLiteral("Pozo 3");
    g.PhoneNumbers[0] = QStringLiteral("+34600111222");
    g.PhonePriority[0] = 2;
    g.PhonePrivilege[0] = 1;
    g.PhoneMaskMode[0] = 1;
    // 255 is the empty channel code, so the fill leaves the whole mask empty before three entries
    // are set. The TLFM 0 line then ends in DI0,AI3,FG12, in entry order and not in code order
    // (21, 3, 73), and the empty entries write nothing.
    g.PhoneMask[0].fill(255);
    g.PhoneMask[0][0] = 21;   // DI0
    g.PhoneMask[0][1] = 3;    // AI3
    g.PhoneMask[0][2] = 73;   // FG12
    AlarmConfig& flag = store->FlagAlarms[0].Alarms[0];
    flag.Enabled = true;
    flag.AlarmText = QStringLiteral("Tank low");
    flag.Persistence = 2.5f;
    // A number that is not negative is written with a blank in the sign's place, and a fraction
    // has no zero before the point: 0.5 gives " .5" and 2.5 gives " 2.5", while -1 is written as
    // "-1" with no blank.
    flag.Rearm = 0.5f;
    flag.Always = false;
    // Hours are written without a leading zero, minutes and seconds with two digits, so this one
    // reads 9:05:00.
    flag.StartTime = TimeOfDay::fromHms(9, 5, 0);
    flag.EndTime = TimeOfDay::fromHms(14, 30, 0);
    flag.Weekdays = 31;
    // Both lists are emptied so that two entries stand out: 12 must appear under ACTHI( 0 3) and
    // -1 under ACTLO( 0 7), with zeros elsewhere. A swapped list or a shifted index would show in
    // the text.
    flag.ActionsHigh = {};
    flag.ActionsLow = {};
    flag.ActionsHigh[3] = 12;
    flag.ActionsLow[7] = -1;
    // This is 2 to the power of 32, minus 1, with all 32 bits set. It does not fit a signed 32 bit
    // integer and must come out as plain digits, with no exponent and no decimal point.
    store->MonthlyTimers[0].DaysOfMonth = 4294967295.0;
    store->MonthlyTimers[0].RunTime = TimeOfDay::fromHms(23, 59, 59);
    // Nine values are given, but the section has eight keys, ACT( 0) to ACT( 7); the ninth does
    // not reach the file.
    store->MonthlyTimers[0].Actions = {5, 0, 0, 0, 0, 0, 0, 0, 0};

    const QString text = BuildConfigDocument(*store, vf).OutputINI();
    // CR LF stands between lines only, so the last line of the text has none.
    EXPECT_FALSE(text.endsWith(QStringLiteral("\n")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("[General]\r\nVERSION=SORVO_VF\r\n")));

    // Keys not set above show the cleared store's values, such as RENVT= 10. All twenty TLFM lines
    // are written, an unused one with nothing after the equals sign. Inside a used line the
    // numbers follow their words without a blank, as in Prio=2.
    EXPECT_EQ(SectionText(text, QStringLiteral("General")),
              QStringLiteral("[General]\r\nVERSION=SORVO_VF\r\nNOMBRE=Pozo 3\r\nCSM=\r\nRENVT= 10\r\nRENVN= 3\r\n"
                             "PTLF=\r\nRESTORE=\r\nTLFM 0=+34600111222,Prio=2,PRV1,MASKMODE1,DI0,AI3,FG12\r\n"
                             "TLFM 1=\r\nTLFM 2=\r\nTLFM 3=\r\nTLFM 4=\r\nTLFM 5=\r\nTLFM 6=\r\nTLFM 7=\r\n"
                             "TLFM 8=\r\nTLFM 9=\r\nTLFM 10=\r\nTLFM 11=\r\nTLFM 12=\r\nTLFM 13=\r\nTLFM 14=\r\n"
                             "TLFM 15=\r\nTLFM 16=\r\nTLFM 17=\r\nTLFM 18=\r\nTLFM 19=\r\nSAMPLERATE= 64"));

    // In a key such as ACTHI( 0 3) the first number is the slot and the second the action. High
    // and low entries alternate action by action; the lists are not written one after the other.
    EXPECT_EQ(SectionText(text, QStringLiteral("FLAG 0")),
              QStringLiteral("[FLAG 0]\r\nHABIL( 0)=True\r\nREST( 0)=False\r\nRENV( 0)=False\r\nSMS( 0)=False\r\n"
                             "VOZ( 0)=False\r\nGPRS( 0)=False\r\nTEXTO( 0)=Tank low\r\nPERSIST( 0)= 2.5\r\n"
                             "REARM( 0)= .5\r\nSIEMPRE( 0)=False\r\nINICIO( 0)=9:05:00\r\nFINAL( 0)=14:30:00\r\n"
                             "SEMANA( 0)= 31\r\n"
                             "ACTHI( 0 0)= 0\r\nACTLO( 0 0)= 0\r\nACTHI( 0 1)= 0\r\nACTLO( 0 1)= 0\r\n"
                             "ACTHI( 0 2)= 0\r\nACTLO( 0 2)= 0\r\nACTHI( 0 3)= 12\r\nACTLO( 0 3)= 0\r\n"
                             "ACTHI( 0 4)= 0\r\nACTLO( 0 4)= 0\r\nACTHI( 0 5)= 0\r\nACTLO( 0 5)= 0\r\n"
                             "ACTHI( 0 6)= 0\r\nACTLO( 0 6)= 0\r\nACTHI( 0 7)= 0\r\nACTLO( 0 7)=-1"));

    EXPECT_EQ(SectionText(text, QStringLiteral("MTIMER 0")),
              QStringLiteral("[MTIMER 0]\r\nHABIL=False\r\nINICIO=23:59:59\r\nMES= 4294967295\r\n"
                             "ACT( 0)= 5\r\nACT( 1)= 0\r\nACT( 2)= 0\r\nACT( 3)= 0\r\nACT( 4)= 0\r\nACT( 5)= 0\r\n"
                             "ACT( 6)= 0\r\nACT( 7)= 0"));

    // A flow section: the input keys, the analog slot keys with the three
    // action lists interleaved, four slots, and the weight appended last by
    // the flow settings page.
    const QStringList caudal = SectionText(text, QStringLiteral("CAUDAL 0")).split(QStringLiteral("\r\n"));
    // One heading, 5 input keys, 4 slots with 16 keys of their own and 8 actions in 3 lists (24
    // keys), and the weight: 1 + 5 + 4 * 40 + 1 = 167 lines.
    ASSERT_EQ(caudal.size(), 1 + 5 + 4 * (16 + 24) + 1);
    EXPECT_EQ(caudal.mid(0, 24).join(QLatin1Char('|')),
              QStringLiteral("[CAUDAL 0]|NOMBRE=|UNIDAD=|INTERFAZ= 0|TIMEBASE= 0|RATIO= 1|HABIL( 0)=False|"
                             "REST( 0)=False|RENV( 0)=False|SMS( 0)=True|VOZ( 0)=False|GPRS( 0)=False|TEXTO( 0)=|"
                             "MINIMO( 0)= 0|MAXIMO( 0)= 0|HISTERESIS( 0)= 0|PERSISTENCIA( 0)= 0|SIEMPRE( 0)=True|"
                             "INICIO( 0)=0:00:00|FINAL( 0)=0:00:00|SEMANA( 0)= 127|FLAG( 0)= 0|ACTHI( 0 0)= 0|"
                             "ACTLO( 0 0)= 0"));
    // Counting from 0, slot 0 starts at entry 6 and its own keys fill 6 to 21, so its first action
    // takes 22 to 24. Slot 1 starts 40 entries later, at 46. The last action of slot 3 is entry
    // 165, just before the weight at 166.
    EXPECT_EQ(caudal[24], QStringLiteral("ACTNO( 0 0)= 0"));
    EXPECT_EQ(caudal[6 + 40], QStringLiteral("HABIL( 1)=False"));
    EXPECT_EQ(caudal[caudal.size() - 2], QStringLiteral("ACTNO( 3 7)= 0"));
    EXPECT_EQ(caudal.back(), QStringLiteral("TOTALRATIO= 1"));
    // The VF has two flow inputs: the third section has no weight.
    EXPECT_FALSE(SectionText(text, QStringLiteral("CAUDAL 2")).contains(QStringLiteral("TOTALRATIO")));
}

TEST_F(ConfigFileTest, SectionsFollowThePageOrderAndTheModel)
{
    // One store serves every case, so each round clears it for its own model before building the
    // document.
    auto store = std::make_unique<ConfigStore>();
    struct Case {
        const char* model;
        bool modbusChannels, expansion, probes;
    };
    const Case cases[] = {
        {"Bravik RX5", false, false, true},  {"Bravik RX6", false, false, true},
        {"Bravik PVA410", true, false, false}, {"Bravik J400", false, true, false},
        {"Bravik J400 MODBUS", true, false, false}, {"Sorvo VF", false, false, false},
        {"Sorvo VE", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const ModelState model = ModelNamed(c.model);
        ClearAllPages(*store, model);
        // Set after the clear of each round. Mode 4 gives expansion channel 5 a section MINPUT.A
        // 5, and no MINPUT.D 5 may appear beside it. For models without expansion channels the
        // same value must produce neither.
        store->ExpChannels[5].Mode = 4;
        const QList<QString> names = SectionNames(BuildConfigDocument(*store, model).OutputINI());
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.front(), QStringLiteral("General"));
        EXPECT_EQ(names[1], QStringLiteral("ANALOG 0"));
        EXPECT_EQ(names.contains(QStringLiteral("MODBUS 0")), c.modbusChannels);
        EXPECT_EQ(names.contains(QStringLiteral("MODBUS 31")), c.modbusChannels);
        // The PVA410 has MODBUS channels too, but channel 95 is expected for the J400 MODBUS
        // alone. The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(names.contains(QStringLiteral("MODBUS 95")), std::string(c.model) == "Bravik J400 MODBUS");
        EXPECT_EQ(names.contains(QStringLiteral("MINPUT 127")), c.expansion);
        EXPECT_EQ(names.contains(QStringLiteral("MINPUT.A 5")), c.expansion);
        EXPECT_FALSE(names.contains(QStringLiteral("MINPUT.D 5")));
        EXPECT_EQ(names.contains(QStringLiteral("1WIRE 3")), c.probes);
        // The bare MODBUS section is the port's and is expected for each of these models, apart
        // from the numbered channel sections. List lookups match whole names, so one is not taken
        // for the other.
        EXPECT_TRUE(names.contains(QStringLiteral("MODBUS")));
        EXPECT_FALSE(names.contains(QStringLiteral("ZTR")));
        EXPECT_FALSE(names.contains(QStringLiteral("AUX 0")));
        // The port section comes after the voice list, the MODBUS channels
        // before the macros.
        EXPECT_LT(names.indexOf(QStringLiteral("AUT_VOZ")), names.indexOf(QStringLiteral("MODBUS")));
        EXPECT_LT(names.indexOf(QStringLiteral("GRUPO 3")), names.indexOf(QStringLiteral("MACROS")));
        // Probe sections are written last; for a model without probes the port section ends the
        // file.
        EXPECT_EQ(names.back(), c.probes ? QStringLiteral("1WIRE 3") : QStringLiteral("MODBUS"));
    }
}

// The decision over a file's "VERSION", as a table.
TEST(ConfigFileModel, DecisionOverTheProductIdentifier)
{
    using A = FileModelAction;
    // The file and selected columns hold product identifiers, while the last column is the model's
    // display name, empty when nothing is switched.
    struct Row {
        const char* file;
        const char* selected;
        A action;
        const char* model;
    };
    // Equal texts are read, even two empty ones, and a different known identifier selects its
    // model. The whole text has to match, because some identifiers begin with another one: SORVO
    // is the VE and SORVO_VF the VF. An identifier of another make gives SwitchAndRefuse even when
    // its model is already selected, as with OBK455 and BRAVIK_RX6. With nothing selected, SORVO
    // still switches but SOMETHING is refused.
    const Row rows[] = {
        {"BRAVIK_RX5", "BRAVIK_RX5", A::Read, ""},
        {"SORVO_VF", "SORVO_VF", A::Read, ""},
        {"", "", A::Read, ""},                                      // nothing selected, no VERSION
        {"BRAVIK_RX6", "PVA410", A::SwitchAndRead, "Bravik RX6"},
        {"PVA410", "BRAVIK_RX6", A::SwitchAndRead, "Bravik PVA410"},
        {"SORVO", "SORVO_VF", A::SwitchAndRead, "Sorvo VE"},
        {"SORVO_VF", "SORVO", A::SwitchAndRead, "Sorvo VF"},
        {"BRAVIK_RX5", "BRAVIK_RX6", A::SwitchAndRead, "Bravik RX5"},
        {"BRAVIK_J400", "BRAVIK_J400 MODBUS", A::SwitchAndRead, "Bravik J400"},
        {"BRAVIK_J400 MODBUS", "BRAVIK_J400", A::SwitchAndRead, "Bravik J400 MODBUS"},
        {"SORVO", "", A::SwitchAndRead, "Sorvo VE"},
        // Other makes built on a model: that model is selected, then the file is refused.
        {"OBK455", "BRAVIK_RX5", A::SwitchAndRefuse, "Bravik RX6"},
        {"OBK455", "BRAVIK_RX6", A::SwitchAndRefuse, "Bravik RX6"},
        {"TELMARA EXTRA", "BRAVIK_RX6", A::SwitchAndRefuse, "Bravik RX6"},
        {"QNT-3100", "PVA410", A::SwitchAndRefuse, "Bravik PVA410"},
        {"OBK470", "BRAVIK_RX5", A::SwitchAndRefuse, "Bravik PVA410"},
        {"TLK300-F", "SORVO", A::SwitchAndRefuse, "Sorvo VE"},
        {"PLV-2700", "SORVO", A::SwitchAndRefuse, "Sorvo VE"},
        {"OBK460", "SORVO_VF", A::SwitchAndRefuse, "Sorvo VE"},
        {"OBK440", "BRAVIK_RX6", A::SwitchAndRefuse, "Bravik RX5"},
        {"obk455", "BRAVIK_RX5", A::Refuse, ""},
        // Exact text only.
        {"bravik_rx5", "BRAVIK_RX5", A::Refuse, ""},
        {" BRAVIK_RX5", "BRAVIK_RX5", A::Refuse, ""},
        {"", "BRAVIK_RX5", A::Refuse, ""},
        {"SOMETHING", "", A::Refuse, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " / " + r.selected);
        const FileModelDecision d = DecideFileModel(QString::fromLatin1(r.file), QString::fromLatin1(r.selected));
        EXPECT_EQ(d.action, r.action);
        EXPECT_EQ(d.modelName, QString::fromLatin1(r.model));
    }
}

TEST_F(ConfigFileTest, FileOfAnotherModelSwitchesWithAWarningFromTheHubOnly)
{
    const QString rx6File = path("rx6.bvk");
    WriteModelFile("Bravik RX6", rx6File);
    // The bracketed parts of the expected warning show that its title and sentence are translated,
    // while the model name is added untranslated at the end.
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };

    for (const bool fromHub : {true, false}) {
        SCOPED_TRACE(fromHub ? "hub" : "command line");
        ModelState model = ModelNamed("Bravik PVA410");
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        store->ModbusChannels[10].Name = QStringLiteral("kept");
        RecordingPrompts prompts;

        const ConfigOpenResult result = OpenConfigFile(rx6File, fromHub, *store, model, prompts, bracket);
        EXPECT_TRUE(result.read);
        // The result reports the switch for both ways of opening, so a caller that gets no warning
        // can still learn of it.
        EXPECT_EQ(result.switchedTo, QStringLiteral("Bravik RX6"));
        EXPECT_TRUE(model.IsRX6);
        EXPECT_EQ(store->OneWireProbes[1].Name, QStringLiteral("Probe from file"));   // read with the RX6's pages
        // Nothing of the PVA410's configuration remains, not even what an
        // RX6 file does not hold.
        EXPECT_TRUE(store->ModbusChannels[10].Name.isEmpty());
        if (fromHub) {
            ASSERT_EQ(prompts.messages.size(), 1);
            EXPECT_EQ(prompts.messages[0].title, QStringLiteral("[Aviso]"));
            EXPECT_EQ(prompts.messages[0].text,
                      QStringLiteral("[El archivo de configuracion es de un modelo distinto al seleccionado, se "
                                     "cambiara la seleccion a ]Bravik RX6"));
        } else {
            EXPECT_TRUE(prompts.messages.isEmpty());
        }
    }
}

// A refused or unreadable file changes neither the store nor the model.
TEST_F(ConfigFileTest, RefusedFileChangesNothing)
{
    const QString lower = path("lower.bvk");
    // VERSION differs from the selected product's identifier only in case. The probe section gives
    // a wrongly accepted file something to write into the store.
    WriteBytes(lower, "[General]\r\nVERSION=bravik_rx5\r\n[1WIRE 1]\r\nNOMBRE=x");
    const QString none = path("none.bvk");
    // There is no [General] section, hence no VERSION to compare.
    WriteBytes(none, "[1WIRE 1]\r\nNOMBRE=x");
    const QString missing = path("missing.bvk");

    // The third file is never created and the last path is empty; both are expected to end in the
    // same single message as the two files with bad content.
    for (const QString& file : {lower, none, missing, QString()}) {
        SCOPED_TRACE(file.toStdString());
        ModelState model = ModelNamed("Bravik RX5");
        // Copied because the open can switch the model object it is given.
        const ModelState modelBefore = model;
        auto store = GarbageStore();
        const auto before = std::make_unique<ConfigStore>(*store);
        RecordingPrompts prompts;

        const ConfigOpenResult result = OpenConfigFile(file, true, *store, model, prompts, IdentityTranslate);
        EXPECT_FALSE(result.read);
        EXPECT_TRUE(result.switchedTo.isEmpty());
        EXPECT_EQ(StoreDifferences(*store, *before), "");
        EXPECT_EQ(model.CurrentModelName, modelBefore.CurrentModelName);
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Bravik RX5"));
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("No es un archivo de configuracion valido"));
    }
}

// A file of another make built on one of the models selects that model
// (warning from the hub only) and is then refused: the store is unchanged.
TEST_F(ConfigFileTest, FileOfAnotherMakeSwitchesTheModelAndIsRefused)
{
    const QString other = path("obk.bvk");
    WriteBytes(other, "[General]\r\nVERSION=OBK455\r\n[1WIRE 1]\r\nNOMBRE=x");

    for (const bool fromHub : {true, false}) {
        SCOPED_TRACE(fromHub ? "hub" : "command line");
        ModelState model = ModelNamed("Bravik RX5");
        auto store = GarbageStore();
        const auto before = std::make_unique<ConfigStore>(*store);
        RecordingPrompts prompts;

        const ConfigOpenResult result = OpenConfigFile(other, fromHub, *store, model, prompts, IdentityTranslate);
        EXPECT_FALSE(result.read);
        EXPECT_EQ(result.switchedTo, QStringLiteral("Bravik RX6"));
        EXPECT_TRUE(model.IsRX6);
        EXPECT_EQ(StoreDifferences(*store, *before), "");
        // From the hub the switch warning comes first and the refusal second; from the command
        // line there is the refusal alone. It is last in both cases, so back() finds it below.
        ASSERT_EQ(prompts.messages.size(), fromHub ? 2 : 1);
        if (fromHub) {
            EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Aviso"));
            EXPECT_TRUE(prompts.messages[0].text.endsWith(QStringLiteral("Bravik RX6")));
        }
        // The title already names the RX6: the switch takes effect before the refusal is shown.
        EXPECT_EQ(prompts.messages.back().title, QStringLiteral("Bravik RX6"));
        EXPECT_EQ(prompts.messages.back().text, QStringLiteral("No es un archivo de configuracion valido"));
    }
}

// While a link is open the model is the connected device's: a file that
// would select another model is refused with the model choice's message,
// before any question, and changes neither the store nor the model. A file
// of the device's own model opens as always.
TEST_F(ConfigFileTest, WithTheModelLockedAFileOfAnotherModelIsRefused)
{
    const QString veFile = path("ve.bvk");
    WriteModelFile("Sorvo VE", veFile);
    const QString j400File = path("j400.bvk");
    WriteModelFile("Bravik J400", j400File);
    const QString otherMake = path("tlk.bvk");
    WriteBytes(otherMake, "[General]\r\nVERSION=TLK300-F\r\n[1WIRE 1]\r\nNOMBRE=x");

    struct Case {
        const char* linked;
        QString file;
    };
    // The third case is another make's file. TLK300-F belongs to the Sorvo VE, as the decision
    // table shows, so it too would switch the linked J400, and it gets the lock's message instead
    // of the usual one about an invalid file.
    for (const Case& c : {Case{"Bravik J400", veFile}, Case{"Sorvo VE", j400File}, Case{"Bravik J400", otherMake}}) {
        SCOPED_TRACE(std::string(c.linked) + " / " + c.file.toStdString());
        ModelState model = ModelNamed(c.linked);
        auto store = GarbageStore();
        // Set before the copy is taken, so both sides of the comparison start as a configuration
        // of the linked model.
        store->SourceModel = QString::fromLatin1(c.linked);
        const auto before = std::make_unique<ConfigStore>(*store);
        ScriptedPrompts prompts;

        const ConfigOpenResult result =
            OpenConfigFile(c.file, true, *store, model, prompts, IdentityTranslate, /*modelLocked=*/true);
        EXPECT_FALSE(result.read);
        EXPECT_TRUE(result.switchedTo.isEmpty());
        EXPECT_EQ(model.CurrentModelName, QString::fromLatin1(c.linked));
        EXPECT_EQ(StoreDifferences(*store, *before), "");
        EXPECT_TRUE(prompts.questions.isEmpty());
        ASSERT_EQ(prompts.messages.size(), 1);
        // The title keeps the linked device's model, unlike the refusal of another make without a
        // lock, where the model has already been switched.
        EXPECT_EQ(prompts.messages[0].title, QString::fromLatin1(c.linked));
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral("No se puede cambiar de dispositivo mientras hay una conexion en curso"));
    }

    // The device's own model: read as with no link open.
    ModelState model = ModelNamed("Sorvo VE");
    auto store = GarbageStore();
    auto unlocked = GarbageStore();
    ScriptedPrompts prompts;
    // The same file opened with and without the lock must leave equal stores. Both opens share the
    // prompts, so the empty message list at the end holds for each.
    ASSERT_TRUE(OpenConfigFile(veFile, true, *store, model, prompts, IdentityTranslate, true).read);
    ASSERT_TRUE(OpenConfigFile(veFile, true, *unlocked, model, prompts, IdentityTranslate, false).read);
    EXPECT_EQ(StoreDifferences(*store, *unlocked), "");
    EXPECT_EQ(store->SourceModel, QStringLiteral("Sorvo VE"));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// A configuration keeps the model of the file it came from: once the model
// is switched to another (as connecting to another model's device does), it
// is not saved under that model, and nothing is written. Defaults belong to
// whichever model is selected and are saved under it.
TEST_F(ConfigFileTest, AnotherModelsConfigurationIsNeverSavedUnderTheSelectedModel)
{
    struct Case {
        const char* file;
        const char* linked;
    };
    for (const Case& c : {Case{"Bravik J400", "Sorvo VE"}, Case{"Sorvo VE", "Bravik J400"}}) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.linked);
        const QString filePath = path("source.bvk");
        WriteModelFile(c.file, filePath);
        ModelState model = ModelNamed(c.linked);
        auto store = std::make_unique<ConfigStore>();
        ClearAllPages(*store, model);
        RecordingPrompts prompts;
        // The open switches the model to the file's, without a warning since it does not come from
        // the hub. Store and model then agree, so ForeignModelSave returns an empty text, meaning
        // that nothing stands against a save.
        ASSERT_TRUE(OpenConfigFile(filePath, false, *store, model, prompts).read);
        EXPECT_EQ(store->SourceModel, QString::fromLatin1(c.file));
        EXPECT_EQ(ForeignModelSave(*store, model), "");

        // Switching back to the linked model changes the selection but not the model the store's
        // configuration came from. That mismatch is what blocks the save.
        ASSERT_TRUE(model.TargetDeviceChange(QString::fromLatin1(c.linked)));
        // The form of arg with two arguments fills %1 and %2 in one step, so an inserted name is
        // not itself searched for placeholders.
        const QString expected = QStringLiteral("La configuracion es de un modelo distinto del seleccionado, no se ha "
                                                "guardado nada\nConfiguracion: %1\nModelo seleccionado: %2\nLea la "
                                                "configuracion del dispositivo, o cierre la comunicacion y elija en "
                                                "'Dispositivo' el modelo al que desea convertirla")
                                     .arg(QString::fromLatin1(c.file), QString::fromLatin1(c.linked));
        EXPECT_EQ(ForeignModelSave(*store, model), expected);
        const QString target = path("relabelled.bvk");
        ScriptedPrompts told;
        // The refused save leaves no file behind, and the user gets the same text that
        // ForeignModelSave returns.
        EXPECT_FALSE(SaveConfigFile(target, *store, model, told));
        EXPECT_FALSE(QFile::exists(target));
        ASSERT_EQ(told.messages.size(), 1);
        EXPECT_EQ(told.messages[0].title, QString::fromLatin1(c.linked));
        EXPECT_EQ(told.messages[0].text, expected);

        // Defaults, edited or not, follow the switch.
        ClearAllPages(*store, ModelNamed(c.file));
        store->GeneralSettings.DeviceName = QStringLiteral("Editado");
        // Clearing drops the tie to the opened file, even though the defaults are set for that
        // file's model. The configuration then counts as the selected model's, and an edit such as
        // the device name does not change that.
        EXPECT_EQ(ConfigModelName(*store, model), QString::fromLatin1(c.linked));
        ASSERT_TRUE(SaveConfigFile(target, *store, model, told));
        // The saved file carries the selected model's product identifier, the value an open later
        // compares with the selection.
        EXPECT_EQ(IniFile::load(target)->value(QStringLiteral("General"), QStringLiteral("VERSION")), model.TargetProductId);
        // The next case uses the same path and expects no file there after its own refused save.
        QFile::remove(target);
    }
}

TEST_F(ConfigFileTest, SavingReplacesTheWholeFileAndAFailedSaveSaysSo)
{
    const ModelState model = ModelNamed("Bravik RX5");
    auto store = std::make_unique<ConfigStore>();
    ClearAllPages(*store, model);
    RecordingPrompts prompts;

    const QString file = path("twice.bvk");
    // Old content to be replaced: were the file only overwritten from its start, any part of this
    // block longer than the new text would remain and break the byte comparison.
    WriteBytes(file, QByteArray(300000, 'x'));
    ASSERT_TRUE(SaveConfigFile(file, *store, model, prompts));
    // The file holds the document in Windows-1252, so the expected text is encoded the same way.
    // This matters once a text has a letter outside ASCII.
    EXPECT_EQ(ReadBytes(file), EncodeWindows1252(BuildConfigDocument(*store, model).OutputINI()));
    EXPECT_TRUE(prompts.messages.isEmpty());

    // The parent folders do not exist and the save is expected not to create them, which gives a
    // failure that does not depend on file permissions.
    const QString unwritable = path("no/such/folder/x.bvk");
    const TranslateFn bracket = [](const QString& s) { return "[" + s + "]"; };
    EXPECT_FALSE(SaveConfigFile(unwritable, *store, model, prompts, bracket));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].title, QStringLiteral("Bravik RX5"));
    // Only the translated first line is compared; what follows the line break is left open.
    EXPECT_TRUE(prompts.messages[0].text.startsWith(
        QStringLiteral("[No se ha podido guardar el archivo de configuracion]\n")));
    EXPECT_FALSE(QFile::exists(unwritable));
}
