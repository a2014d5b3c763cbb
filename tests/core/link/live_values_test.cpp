/*
 * Checks how a datalogger is asked for its names and current values, and how the answers land in a
 * RealTimeRecord. The first tests compare the request batches built from a model and its feature
 * bits, without a link. The next group scripts answers on a port, runs ReadIOParameter and
 * ReadRealTime over it and looks at the fields, the return value and the lines sent. The last
 * group makes the same two calls against a simulated device, also with silent and late answers.
 * The model, the feature bits and the answers have to be in place before the read that uses them.
 */
#include "link/device_features.h"
#include "link/framing.h"
#include "link/live_values.h"
#include "link_fixture.h"
#include "requests_fixture.h"
#include "shell/store_settings.h"

#include <QLocale>

namespace {

// The one feature bit these batches depend on: with it set, "#2A" joins the name batch and "#29"
// and "#28" join the value batch.
constexpr int32_t kMath = DeviceFeature::MathChannels;

QStringList requestTexts(const QList<LiveRequest>& batch)
{
    QStringList out;
    for (const LiveRequest& r : batch)
        out << r.request;
    return out;
}

QStringList replyCodes(const QList<LiveRequest>& batch)
{
    QStringList out;
    for (const LiveRequest& r : batch)
        out << r.reply;
    return out;
}

// Twelve requests of eight channels each give the 96 names of a J400. The two hex bytes after
// "#2B" are the first and last channel code, both included: 1D to 24 is 29 to 36. The codes jump
// from 3C (60) to 75 (117) after the fourth request, because channel 32 starts a new code range.
QStringList j400NameRequests()
{
    return {QStringLiteral("#2B1D24"), QStringLiteral("#2B252C"), QStringLiteral("#2B2D34"), QStringLiteral("#2B353C"),
            QStringLiteral("#2B757C"), QStringLiteral("#2B7D84"), QStringLiteral("#2B858C"), QStringLiteral("#2B8D94"),
            QStringLiteral("#2B959C"), QStringLiteral("#2B9DA4"), QStringLiteral("#2BA5AC"), QStringLiteral("#2BADB4")};
}

ModelState modelNamed(const char* name)
{
    ModelState model;
    model.TargetDeviceChange(QString::fromLatin1(name));
    return model;
}

// Keeps the default locale for the test's duration only.
class DefaultLocale {
public:
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_saved); }

private:
    // Members are initialised before the constructor body runs, so this holds the default locale
    // from before the change. The destructor puts it back even when a failed ASSERT leaves the
    // test early.
    QLocale m_saved;
};

} // namespace

// ---- what each model asks for ----------------------------------------------------

TEST(LiveValueBatches, RequestsPerModelAndMathBit)
{
    struct Case {
        const char* model;
        int32_t features;
        QStringList io;
        QStringList realTime;
    };
    // These three lists are common to all the models below, in the order they are sent. Only what
    // goes before or after them differs.
    const QStringList names = {QStringLiteral("#26"), QStringLiteral("#27"), QStringLiteral("#25")};
    const QStringList values = {QStringLiteral("#20"), QStringLiteral("#22"), QStringLiteral("#23")};
    const QStringList math = {QStringLiteral("#29"), QStringLiteral("#28")};
    // Unlike the name requests, the second byte here is one past the last channel code: 1D to 3D
    // is 29 up to but not including 61, which makes 32 channels. Three such requests cover all 96.
    const QStringList channels = {QStringLiteral("#2F1D3D"), QStringLiteral("#2F7595"), QStringLiteral("#2F95B5")};
    // The place of the model's own requests matters as much as their presence, since whole lists
    // are compared. The RX models put "#35" first among the names but "#36" last among the values,
    // even after the math requests. The PVA410 and the J400 put theirs first in both batches.
    const Case cases[] = {
        {"Bravik RX6", 0, QStringList{QStringLiteral("#35")} + names, values + QStringList{QStringLiteral("#36")}},
        {"Bravik RX5", kMath, QStringList{QStringLiteral("#35")} + names + QStringList{QStringLiteral("#2A")},
         values + math + QStringList{QStringLiteral("#36")}},
        {"Bravik PVA410", 0, QStringList{QStringLiteral("#2C")} + names, QStringList{QStringLiteral("#2D")} + values},
        {"Bravik J400", kMath, j400NameRequests() + names + QStringList{QStringLiteral("#2A")}, channels + values + math},
        {"Bravik J400 MODBUS", 0, j400NameRequests() + names, channels + values},
        {"Sorvo VF", 0, names, values},
        {"Sorvo VE", kMath, names + QStringList{QStringLiteral("#2A")}, values + math},
    };
    for (const Case& c : cases) {
        const ModelState model = modelNamed(c.model);
        EXPECT_EQ(requestTexts(IoParameterRequests(model, c.features)), c.io) << c.model;
        EXPECT_EQ(requestTexts(RealTimeRequests(model, c.features)), c.realTime) << c.model;
    }
    // The largest batch: sixteen requests.
    EXPECT_EQ(IoParameterRequests(modelNamed("Bravik J400"), kMath).size(), 16);
}

// A reply code is the command byte with all its bits inverted: 20 becomes DF, 36 becomes C9. The
// reader finds an answer's fields by this code, so a wrong one in a batch would make a good answer
// go unrecognised.
TEST(LiveValueBatches, ReplyCodesAreTheCommandCodesComplement)
{
    const ModelState j400 = modelNamed("Bravik J400");
    const ModelState pva = modelNamed("Bravik PVA410");
    const ModelState rx5 = modelNamed("Bravik RX5");
    for (const QList<LiveRequest>& batch : {IoParameterRequests(j400, kMath), RealTimeRequests(j400, kMath), IoParameterRequests(pva, 0),
                                            RealTimeRequests(pva, 0), IoParameterRequests(rx5, 0), RealTimeRequests(rx5, 0)}) {
        // The first three characters are the "#" and the two hex digits of the command. A channel
        // range such as "1D24" behind them has no part in the reply code.
        for (const LiveRequest& r : batch)
            EXPECT_EQ(r.reply, QString::fromLatin1(ReplyCode(r.request.left(3).toLatin1()))) << qPrintable(r.request);
    }
    EXPECT_EQ(replyCodes(RealTimeRequests(rx5, 0)),
              (QStringList{QStringLiteral("#DF"), QStringLiteral("#DD"), QStringLiteral("#DC"), QStringLiteral("#C9")}));
    // The ends of both code ranges: channels 0 to 31 are 29 to 60, and channels 32 to 95 are 117
    // to 180. Within a range the code grows with the channel, so channel 95 is 117 + 63 = 180.
    EXPECT_EQ(J400ChannelCode(0), 29);
    EXPECT_EQ(J400ChannelCode(31), 60);
    EXPECT_EQ(J400ChannelCode(32), 117);
    EXPECT_EQ(J400ChannelCode(95), 180);
}

// ---- field layouts on a scripted port ---------------------------------------------

class LiveFields : public LinkTest {
protected:
    void SetUp() override { openCable(); }

    // Each request of the batch answered by the given line (by request).
    void answer(const QMap<QString, QString>& answers, int times = -1)
    {
        for (auto it = answers.begin(); it != answers.end(); ++it)
            port.onRequest(it.key(), {it.value()}, 5, times);
    }

    RealTimeRecord live;
};

// Field 1 of an answer is its code and the values start at field 2. The status answer "#23" holds
// three masks and then four analog values, so the fifth analog slot stays 0. The tenth number of
// the "#20" answer is not stored: only nine counters are filled from it.
TEST_F(LiveFields, StatusAnswerFillsMasksAndAnalogValues)
{
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    answer({{QStringLiteral("#20"), QStringLiteral("#DF,1,2,3,4,5,6,7,8,9.5,10")},
            {QStringLiteral("#22"), QStringLiteral("#DD,0.5,x")},
            {QStringLiteral("#23"), QStringLiteral("#DC,5,2,32768,1.5,2,0,0")}});
    // Set beforehand to show that a field missing from an answer that did come is written as 0,
    // not left as it was.
    live.FlowRates[2] = 9;
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.InputStates, 5);
    EXPECT_EQ(live.OutputStates, 2);
    EXPECT_EQ(live.FlagStates, 32768);
    EXPECT_EQ(live.AnalogValues, (std::array<float, 5>{1.5f, 2, 0, 0, 0}));
    EXPECT_EQ(live.CounterTotals, (std::array<double, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9.5, 0}));
    EXPECT_FLOAT_EQ(live.FlowRates[0], 0.5f);
    EXPECT_FLOAT_EQ(live.FlowRates[1], 0);   // not a number
    EXPECT_FLOAT_EQ(live.FlowRates[2], 0);   // missing field
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#20"), QStringLiteral("#22"), QStringLiteral("#23")}));
}

// A mask may arrive signed or unsigned and keeps its bits: 65535 fills 16 bits and reads as -1 for
// the inputs, while the flags take 32 bits, so 4294967295 is their -1. A number that fits neither
// way leaves the old mask in place.
TEST_F(LiveFields, MasksKeepTheirBitPatternAndRefuseWhatTheyCannotHold)
{
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    // Answered once only, so that the second read below gets the second script. "#20" and "#22"
    // have no answer here and the read still succeeds, because its result depends on the status
    // answer "#23".
    answer({{QStringLiteral("#23"), QStringLiteral("#DC,65535,-1,4294967295,0,0,0,0")}}, 1);
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.InputStates, -1);
    EXPECT_EQ(live.OutputStates, -1);
    EXPECT_EQ(live.FlagStates, -1);
    port.lines.clear();
    answer({{QStringLiteral("#23"), QStringLiteral("#DC,65536,2.5,1e12,1e39,0,0,0")}});
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.InputStates, -1);   // kept
    EXPECT_EQ(live.OutputStates, 2);   // half to the even neighbour
    EXPECT_EQ(live.FlagStates, -1);    // kept
    // Analog values have no such refusal: 1e39 is beyond the range of a float and is stored as
    // infinity.
    EXPECT_TRUE(std::isinf(live.AnalogValues[0]));
}

// Each answer has its own group size. Channels and flows come as name and unit, counters as a name
// alone, analog inputs in groups of six with the name fifth and the unit sixth, and math channels
// in groups of four with the name third and the unit fourth. The "x" fields are the ones that must
// be skipped.
TEST_F(LiveFields, NamesAndUnitsByTheirGroups)
{
    model.TargetDeviceChange(QStringLiteral("Bravik J400"));
    device.DeviceFeatures = kMath;
    device.FeaturesKnown = true;
    // Old texts in every slot the first two answers cover, so that a slot the read forgot to clear
    // would show.
    for (int i = 0; i < 16; ++i) {
        live.ChannelNames[i] = QStringLiteral("old");
        live.ChannelUnits[i] = QStringLiteral("old");
    }
    QMap<QString, QString> answers = {
        {QStringLiteral("#2B1D24"), QStringLiteral("#D4,Nivel,m,Caudal,l/s")},
        {QStringLiteral("#2B252C"), QStringLiteral("#D4,A8,u8,A9,u9,A10,u10,A11,u11,A12,u12,A13,u13,A14,u14,A15,u15")},
        {QStringLiteral("#26"), QStringLiteral("#D9,C0,C1,C2,C3,C4,C5,C6,C7,C8")},
        {QStringLiteral("#27"), QStringLiteral("#D8,F0,f0,F1,f1")},
        {QStringLiteral("#25"), QStringLiteral("#DA,x,x,x,x,Presion,bar,x,x,x,x,Temp,C")},
        {QStringLiteral("#2A"), QStringLiteral("#D5,x,x,M0,m0,x,x,M1,m1")},
    };
    // The other ten channel requests get an answer with a code and no fields, so that none of the
    // batch goes unanswered. A missing name answer can make the whole read fail.
    for (const QString& r : j400NameRequests().mid(2))
        answers[r] = QStringLiteral("#D4");
    answer(answers);
    ASSERT_TRUE(ReadIOParameter(comms, live));
    EXPECT_EQ(live.ChannelNames[0], QStringLiteral("Nivel"));
    EXPECT_EQ(live.ChannelUnits[0], QStringLiteral("m"));
    EXPECT_EQ(live.ChannelNames[1], QStringLiteral("Caudal"));
    EXPECT_EQ(live.ChannelUnits[1], QStringLiteral("l/s"));
    // The first answer stands for channels 0 to 7 but names only two of them. The other six must
    // lose their old text, and the second answer must still start at channel 8.
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(live.ChannelNames[i], QString()) << i;
        EXPECT_EQ(live.ChannelUnits[i], QString()) << i;
    }
    EXPECT_EQ(live.ChannelNames[8], QStringLiteral("A8"));
    EXPECT_EQ(live.ChannelUnits[15], QStringLiteral("u15"));
    EXPECT_EQ(live.CounterNames[8], QStringLiteral("C8"));
    EXPECT_EQ(live.FlowNames[1], QStringLiteral("F1"));
    EXPECT_EQ(live.FlowUnits[1], QStringLiteral("f1"));
    EXPECT_EQ(live.AnalogNames[0], QStringLiteral("Presion"));
    EXPECT_EQ(live.AnalogUnits[0], QStringLiteral("bar"));
    EXPECT_EQ(live.AnalogNames[1], QStringLiteral("Temp"));
    EXPECT_EQ(live.MathNames[1], QStringLiteral("M1"));
    EXPECT_EQ(live.MathUnits[0], QStringLiteral("m0"));
}

// MathResults holds text, not numbers, and the text is made with the default locale at the time of
// the read. The locale therefore has to be changed before ReadRealTime is called.
TEST_F(LiveFields, MathResultsAreWrittenAsTheRegionalSettingsWriteNumbers)
{
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    device.DeviceFeatures = kMath;
    device.FeaturesKnown = true;
    answer({{QStringLiteral("#23"), QStringLiteral("#DC,0,0,0,0,0,0,0")},
            {QStringLiteral("#28"), QStringLiteral("#D7,1.5,12345678,-0.25,x")}});
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.MathResults[0], QStringLiteral("1,5"));
    EXPECT_EQ(live.MathResults[1], QStringLiteral("12345678"));   // no group separator
    EXPECT_EQ(live.MathResults[2], QStringLiteral("-0,25"));
    EXPECT_EQ(live.MathResults[3], QStringLiteral("0"));
}

// Four-field groups of names (name third, unit fourth) and values from field 2,
// written out by hand per model.
TEST_F(LiveFields, ModbusProbeChannelAndMathLayouts)
{
    // The answers every model gets, with nothing in them.
    const auto withCommon = [](QMap<QString, QString> answers) {
        answers.insert(QStringLiteral("#26"), QStringLiteral("#D9"));
        answers.insert(QStringLiteral("#27"), QStringLiteral("#D8"));
        answers.insert(QStringLiteral("#25"), QStringLiteral("#DA"));
        answers.insert(QStringLiteral("#20"), QStringLiteral("#DF"));
        answers.insert(QStringLiteral("#22"), QStringLiteral("#DD"));
        answers.insert(QStringLiteral("#23"), QStringLiteral("#DC,0,0,0,0,0,0,0"));
        return answers;
    };
    {
        SCOPED_TRACE("PVA410");
        model.TargetDeviceChange(QStringLiteral("Bravik PVA410"));
        // The two values checked below need at least two channels in the model's count.
        ASSERT_GE(model.ModbusCount, 2);
        answer(withCommon({{QStringLiteral("#2C"), QStringLiteral("#D3,a,b,Caudal,l/s,c,d,Nivel,m")},
                           {QStringLiteral("#2D"), QStringLiteral("#D2,1.5,2.5")}}));
        ASSERT_TRUE(ReadIOParameter(comms, live));
        ASSERT_TRUE(ReadRealTime(comms, live));
        EXPECT_EQ(live.ModbusNames[0], QStringLiteral("Caudal"));
        EXPECT_EQ(live.ModbusUnits[0], QStringLiteral("l/s"));
        EXPECT_EQ(live.ModbusNames[1], QStringLiteral("Nivel"));
        EXPECT_EQ(live.ModbusUnits[1], QStringLiteral("m"));
        EXPECT_FLOAT_EQ(live.ModbusValues[0], 1.5f);
        EXPECT_FLOAT_EQ(live.ModbusValues[1], 2.5f);
    }
    port.lines.clear();
    {
        SCOPED_TRACE("RX6");
        model.TargetDeviceChange(QStringLiteral("Bravik RX6"));
        answer(withCommon({{QStringLiteral("#35"), QStringLiteral("#CA,a,b,T0,C,c,d,T1,F")},
                           {QStringLiteral("#36"), QStringLiteral("#C9,20.5,21")}}));
        ASSERT_TRUE(ReadIOParameter(comms, live));
        ASSERT_TRUE(ReadRealTime(comms, live));
        EXPECT_EQ(live.ProbeNames[0], QStringLiteral("T0"));
        EXPECT_EQ(live.ProbeUnits[0], QStringLiteral("C"));
        EXPECT_EQ(live.ProbeNames[1], QStringLiteral("T1"));
        EXPECT_EQ(live.ProbeUnits[1], QStringLiteral("F"));
        EXPECT_FLOAT_EQ(live.ProbeValues[0], 20.5f);
        EXPECT_FLOAT_EQ(live.ProbeValues[1], 21.f);
    }
    port.lines.clear();
    {
        SCOPED_TRACE("J400 with math");
        model.TargetDeviceChange(QStringLiteral("Bravik J400"));
        device.DeviceFeatures = kMath;
        device.FeaturesKnown = true;
        // Each "#2F" answer starts at its own block of 32 channels: 33 is the first field of the
        // second answer and lands in channel 32, 65 is the first of the third and lands in channel
        // 64. Channel 33 has no field and becomes 0. No names are scripted because only the values
        // are read here.
        answer(withCommon({{QStringLiteral("#2F1D3D"), QStringLiteral("#D0,1,2")},
                           {QStringLiteral("#2F7595"), QStringLiteral("#D0,33")},
                           {QStringLiteral("#2F95B5"), QStringLiteral("#D0,65,66")},
                           {QStringLiteral("#29"), QStringLiteral("#D6,0.5,1.5")},
                           {QStringLiteral("#28"), QStringLiteral("#D7")}}));
        ASSERT_TRUE(ReadRealTime(comms, live));
        EXPECT_FLOAT_EQ(live.ChannelValues[0], 1.f);
        EXPECT_FLOAT_EQ(live.ChannelValues[1], 2.f);
        EXPECT_FLOAT_EQ(live.ChannelValues[32], 33.f);
        EXPECT_FLOAT_EQ(live.ChannelValues[33], 0.f);
        EXPECT_FLOAT_EQ(live.ChannelValues[64], 65.f);
        EXPECT_FLOAT_EQ(live.ChannelValues[65], 66.f);
        EXPECT_FLOAT_EQ(live.MathValues[0], 0.5f);
        EXPECT_FLOAT_EQ(live.MathValues[1], 1.5f);
    }
}

// If answers were matched by position, the flow answer would be stored as counters once "#20"
// stays silent. The counter therefore keeps its 42, and the read still succeeds because the status
// answer came.
TEST_F(LiveFields, AnswersAreTakenByTheirCodeNotTheirPlace)
{
    model.TargetDeviceChange(QStringLiteral("Bravik RX6"));
    live.CounterTotals[0] = 42;
    // "#20" goes unanswered and a stray line comes in between.
    answer({{QStringLiteral("#22"), QStringLiteral("#DD,3.5")},
            {QStringLiteral("#23"), QStringLiteral("#DC,1,0,0,0,0,0,0")},
            {QStringLiteral("#36"), QStringLiteral("#C9,21.5")}});
    port.deliverFrame(QStringLiteral("#BE1"), 3);
    EXPECT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.CounterTotals[0], 42);
    EXPECT_FLOAT_EQ(live.FlowRates[0], 3.5f);
    EXPECT_EQ(live.InputStates, 1);
    EXPECT_FLOAT_EQ(live.ProbeValues[0], 21.5f);
}

// Nothing is scripted for the batch itself, so the waiting line is the only "#DC" there is. Taking
// it would set the inputs to 7 and return true. The clock is moved on first so that the line has
// arrived before the read starts.
TEST_F(LiveFields, LinesWaitingBeforeTheBatchAreNotAnswers)
{
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    // A status line from an earlier exchange is already waiting.
    port.deliverFrame(QStringLiteral("#DC,7,7,7,7,7,7,7"));
    clock.advance(10);
    EXPECT_FALSE(ReadRealTime(comms, live));
    EXPECT_EQ(live.InputStates, 0);
}

TEST_F(LiveFields, ABatchTheDeviceNeverAnsweredHoldsUpOneMoreAtMost)
{
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    EXPECT_FALSE(ReadRealTime(comms, live));   // nothing comes at all
    const QMap<QString, QString> answers = {{QStringLiteral("#20"), QStringLiteral("#DF,1")},
                                            {QStringLiteral("#22"), QStringLiteral("#DD,2")},
                                            {QStringLiteral("#23"), QStringLiteral("#DC,3,0,0,0,0,0,0")}};
    // Two answers for each request: one for the read that may be distrusted and one for the read
    // that has to succeed.
    answer(answers, 2);
    // The device answers again; its first answers may be the late ones of
    // the batch before, so the next batch does not trust them ...
    ReadRealTime(comms, live);
    // ... but the one after it reads normally.
    EXPECT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.InputStates, 3);
    EXPECT_DOUBLE_EQ(live.CounterTotals[0], 1);
}

TEST_F(LiveFields, BusyOrClosedPortRefusesWithoutSending)
{
    model.TargetDeviceChange(QStringLiteral("Sorvo VE"));
    // Held in an optional so that reset() can release the link in the middle of the test.
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_FALSE(ReadRealTime(comms, live));
    EXPECT_FALSE(ReadIOParameter(comms, live));
    // A refused read must not clear the busy flag, which belongs to the operation that set it.
    EXPECT_TRUE(comms.CommsBusy());
    other.reset();
    // A status answer received before the port was closed must not be mistaken for a fresh one.
    // The inputs would become 1, and the comparison with an empty record at the end would fail.
    receiveEarlierAnswer(QStringLiteral("#DC,1,1,1,1,1,1,1"));
    comms.CloseComs(false);
    EXPECT_FALSE(ReadRealTime(comms, live));
    EXPECT_FALSE(ReadIOParameter(comms, live));
    EXPECT_FALSE(comms.CommsBusy());
    EXPECT_TRUE(port.lines.isEmpty());
    EXPECT_EQ(live, RealTimeRecord{});
}

// ---- against the simulated datalogger ----------------------------------------------

class LiveOnSim : public SimLinkTest {
protected:
    RealTimeRecord live;
};

// Both reads run on each model in turn. Fields the model does not have must stay at their
// defaults, so the expected values depend on the model's flags.
TEST_F(LiveOnSim, EveryModelFillsItsFields)
{
    struct Case {
        const char* model;
        int32_t features;
    };
    const Case cases[] = {{"Bravik RX5", kMath}, {"Bravik RX6", 0}, {"Bravik PVA410", kMath}, {"Bravik J400", kMath},
                          {"Bravik J400 MODBUS", 0}, {"Sorvo VF", 0}, {"Sorvo VE", kMath}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // A fresh record for each model, since values left by the one before could otherwise pass
        // for its own.
        live = RealTimeRecord{};
        open(QString::fromLatin1(c.model), c.features);
        ASSERT_TRUE(ReadIOParameter(comms, live));
        ASSERT_TRUE(ReadRealTime(comms, live));
        // The device must have received the name batch and then the value batch, each request once
        // and in order. A repeated request would make the lists differ.
        const QStringList expected = requestTexts(IoParameterRequests(model, c.features)) + requestTexts(RealTimeRequests(model, c.features));
        EXPECT_EQ(received(), expected);

        EXPECT_EQ(live.CounterNames[8], QStringLiteral("Contador8"));
        EXPECT_EQ(live.FlowUnits[8], QStringLiteral("l/s"));
        EXPECT_EQ(live.AnalogNames[3], QStringLiteral("Analog3"));
        EXPECT_FLOAT_EQ(live.AnalogValues[0], 1.5f);
        EXPECT_FLOAT_EQ(live.FlowRates[8], 2.25f);
        const bool j400 = model.IsJ400 || model.IsJ400Modbus;
        EXPECT_EQ(live.ChannelNames[95], j400 ? QStringLiteral("Canal95") : QString());
        EXPECT_EQ(live.ChannelNames[32], j400 ? QStringLiteral("Canal32") : QString());
        EXPECT_FLOAT_EQ(live.ChannelValues[64], j400 ? 164.25f : 0.f);
        EXPECT_EQ(live.ModbusNames[31], model.IsPVA410 ? QStringLiteral("Modbus31") : QString());
        EXPECT_EQ(live.ModbusNames[32], QString());   // beyond the PVA410's 32 channels
        EXPECT_FLOAT_EQ(live.ModbusValues[31], model.IsPVA410 ? 41.5f : 0.f);
        const bool probes = model.IsRX5 || model.IsRX6;
        EXPECT_EQ(live.ProbeUnits[3], probes ? QStringLiteral("C") : QString());
        EXPECT_FLOAT_EQ(live.ProbeValues[3], probes ? 22.f : 0.f);
        const bool math = c.features & kMath;
        // The math count differs by model, so the last channel and the slot after it are checked:
        // the read must reach the one and stop before the other.
        const int last = model.MathCount - 1;
        EXPECT_EQ(live.MathNames[last], math ? QStringLiteral("Math%1").arg(last) : QString());
        EXPECT_EQ(live.MathNames[last + 1], QString());
        EXPECT_FLOAT_EQ(live.MathValues[last], math ? last + 0.5f : 0.f);
        EXPECT_EQ(live.MathResults[7], math ? QLocale().toString(10.5) : QString());
        comms.CloseComs(false);
    }
}

TEST_F(LiveOnSim, OutputSwitchedShowsInTheNextStatus)
{
    open(QStringLiteral("Bravik RX5"));
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.OutputStates, 0);
    // Changed directly in the simulator between two reads: 18 is binary 10010, outputs 1 and 4.
    // The next read has to replace the earlier 0.
    sim.records["outputs"] = {"18"};
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_EQ(live.OutputStates, 18);
    SimSetTotal(sim, 4, 987654);
    ASSERT_TRUE(ReadRealTime(comms, live));
    EXPECT_DOUBLE_EQ(live.CounterTotals[4], 987654);
}

// The result follows the status answer alone: without "#20" or "#36" the read still returns true,
// without "#23" it returns false. In each case the fields of the other answers are filled.
TEST_F(LiveOnSim, OneMissingAnswerLosesOnlyItsOwnFields)
{
    struct Case {
        const char* request;
        bool statusCame;
    };
    // RX6 batch: "#20", "#22", "#23", "#36".
    const Case cases[] = {{"#20", true}, {"#23", false}, {"#36", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        open(QStringLiteral("Bravik RX6"));
        const int position = static_cast<int>(requestTexts(RealTimeRequests(model, 0)).indexOf(QString::fromLatin1(c.request)));
        // The simulator counts requests from 1 and the position counts from 0, hence the added 1.
        // "#23" is at position 2, so it is the third request after those already received.
        sim.options().faults.silentRequest = sim.requestCount() + 1 + position;
        live = RealTimeRecord{};
        // -1 marks a field as untouched. The counter's real answer is 0, so starting from 0 could
        // not tell a kept value from a read one.
        live.CounterTotals[0] = -1;
        live.FlowRates[0] = -1;
        live.InputStates = -1;
        live.ProbeValues[0] = -1;
        EXPECT_EQ(ReadRealTime(comms, live), c.statusCame);
        const QString missing = QString::fromLatin1(c.request);
        EXPECT_EQ(live.CounterTotals[0], missing == QLatin1String("#20") ? -1 : 0);
        EXPECT_FLOAT_EQ(live.FlowRates[0], 0.25f);
        EXPECT_EQ(live.InputStates, missing == QLatin1String("#23") ? -1 : 5);
        EXPECT_FLOAT_EQ(live.ProbeValues[0], missing == QLatin1String("#36") ? -1.f : 20.5f);
        // The next tick is whole again.
        sim.options().faults.silentRequest = 0;
        EXPECT_TRUE(ReadRealTime(comms, live));
        EXPECT_FLOAT_EQ(live.ProbeValues[0], 20.5f);
        EXPECT_EQ(live.CounterTotals[0], 0);
        comms.CloseComs(false);
    }
}

// Unlike the value read, the name read fails for a missing answer that is not the status line.
// What did arrive is stored all the same: the counter and analog names are there and only the flow
// names stay empty.
TEST_F(LiveOnSim, MissingNameAnswerMakesTheNameReadFail)
{
    open(QStringLiteral("Sorvo VE"));
    sim.options().faults.silentRequest = sim.requestCount() + 2;   // "#27"
    EXPECT_FALSE(ReadIOParameter(comms, live));
    EXPECT_EQ(live.CounterNames[0], QStringLiteral("Contador0"));
    EXPECT_EQ(live.FlowNames[0], QString());
    EXPECT_EQ(live.AnalogNames[0], QStringLiteral("Analog0"));
}

TEST_F(LiveOnSim, ALateAnswerIsNeverTakenForTheNextBatch)
{
    // The last answer of a batch comes too late for its batch: while the
    // batch still waits for the device to fall quiet, after that but before
    // the next batch's answers, and while the next batch waits in vain.
    for (const int lateMs : {1500, 2600, 4100}) {
        SCOPED_TRACE(lateMs);
        open(QStringLiteral("Bravik RX6"));
        live = RealTimeRecord{};
        // "#36" is the fourth request of the RX6 batch. The read returns true without it, as the
        // status came in time, and the probes stay at 0.
        SimDelayRequest(sim, sim.requestCount() + 4, lateMs);   // "#36"
        EXPECT_TRUE(ReadRealTime(comms, live));
        EXPECT_FLOAT_EQ(live.ProbeValues[0], 0);
        // From now on the device has other values. Live-view ticks come
        // every 500 ms; while the device is behind a tick may fail, but the
        // late value never shows.
        SimSetAnswer(sim, "#36", "#C9,1,2,3,4");
        SimSetAnswer(sim, "#23", "#DC,9,0,0,0,0,0,0");
        bool last = false;
        for (int tick = 0; tick < 6; ++tick) {
            clock.advance(500);
            last = ReadRealTime(comms, live);
            EXPECT_NE(live.ProbeValues[0], 20.5f) << "tick " << tick;
        }
        // Rejecting late answers must not block the link for good: by the sixth tick the reads
        // work again and show the new values.
        EXPECT_TRUE(last);
        EXPECT_FLOAT_EQ(live.ProbeValues[0], 1.f);
        EXPECT_EQ(live.InputStates, 9);
        // Back to the simulator's own answers for the next delay. Otherwise its late answer would
        // carry 1 as well, and the check for 20.5 would prove nothing.
        sim.records.remove("answer #36");
        sim.records.remove("answer #23");
        comms.CloseComs(false);
    }
}
