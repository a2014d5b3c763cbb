/*
 * Checks the voice number list of a datalogger: its CRC, which numbers a statement can carry, and
 * the write and read exchanges. The tests build a list with voiceList, pass it to WriteAutVoz or
 * ReadAutVozList, then compare the requests sent, the store and the state of the link. One group
 * talks to a scripted port, where the test sets the answer and its delay; the other talks to the
 * simulated datalogger, which holds a list, macro and CRC of its own. A write or read is tried up
 * to three times, and a write starts each attempt by clearing the device's list.
 */
#include "link/device_features.h"
#include "link/framing.h"
#include "link/voice_list.h"
#include "link_fixture.h"
#include "requests_fixture.h"
#include "shell/store_settings.h"

#include <memory>

namespace {

// The store's list as the page leaves it before a write: numbers, macro and
// the CRC recomputed.
std::unique_ptr<VoiceAuthConfig> voiceList(const QStringList& numbers, int16_t macro)
{
    auto list = std::make_unique<VoiceAuthConfig>();
    // There is no bound check here, so a caller must stay within TelList; the longest list built
    // below has 251 numbers.
    for (int i = 0; i < numbers.size(); ++i)
        list->TelList[i] = numbers[i];
    // Empty entries are counted too: "111", "" and "333" give 3, although a write sends two
    // numbers.
    list->TelCount = static_cast<int16_t>(numbers.size());
    list->TelMacro = macro;
    // Taken last, since it depends on the entries filled in above.
    list->TelCrc = VoiceListCrc(*list);
    return list;
}

QStringList manyNumbers(int count)
{
    QStringList numbers;
    // The index is padded to eight digits, so 0 gives "600000000" and 12 gives "600000012". No two
    // numbers are equal, which makes an entry in the wrong place visible.
    for (int i = 0; i < count; ++i)
        numbers << QStringLiteral("6%1").arg(i, 8, 10, QLatin1Char('0'));
    return numbers;
}

QList<QByteArray> bytesOf(const QStringList& texts)
{
    QList<QByteArray> out;
    for (const QString& t : texts)
        out << t.toLatin1();
    return out;
}

} // namespace

TEST(VoiceListCrc, ModbusCrcOverTheJoinedNumbers)
{
    // With no bytes to add, the CRC keeps its starting value 0xFFFF, which is -1 in an int16_t.
    EXPECT_EQ(VoiceListCrc(*voiceList({}, -1)), -1);   // 0xFFFF
    // CRC-16/MODBUS check value: "123456789" gives 0x4B37.
    EXPECT_EQ(VoiceListCrc(*voiceList({QStringLiteral("123456789")}, -1)), 0x4B37);
    // Both lists join to "123". No separator or length enters the CRC, so it cannot tell where one
    // number ends and the next begins.
    EXPECT_EQ(VoiceListCrc(*voiceList({QStringLiteral("12"), QStringLiteral("3")}, -1)),
              VoiceListCrc(*voiceList({QStringLiteral("1"), QStringLiteral("23")}, -1)));
    // Only the entries in use count; a result from 0x8000 up is negative.
    auto list = voiceList({QStringLiteral("555000111")}, -1);
    // TelCount is still 1, so this entry lies outside the list and must not change the CRC.
    list->TelList[1] = QStringLiteral("999");
    EXPECT_EQ(VoiceListCrc(*list), list->TelCrc);
    bool negativeSeen = false;
    for (int i = 0; i < 20 && !negativeSeen; ++i)
        negativeSeen = VoiceListCrc(*voiceList({QString::number(i)}, -1)) < 0;
    EXPECT_TRUE(negativeSeen);
}

TEST(VoiceListCrc, NumbersThatCannotTravelInAStatement)
{
    EXPECT_TRUE(VoiceNumberFitsStatement(QStringLiteral("+34600111222")));
    EXPECT_TRUE(VoiceNumberFitsStatement(QString()));
    EXPECT_FALSE(VoiceNumberFitsStatement(QStringLiteral("600,111")));
    EXPECT_FALSE(VoiceNumberFitsStatement(QStringLiteral("600\r111")));
    EXPECT_FALSE(VoiceNumberFitsStatement(QStringLiteral("600\n")));
    // The euro sign has no Latin-1 byte. The next case does have one, so converting to Latin-1
    // without loss is not enough to pass.
    EXPECT_FALSE(VoiceNumberFitsStatement(QStringLiteral("600\u20AC")));
    EXPECT_FALSE(VoiceNumberFitsStatement(QStringLiteral("600\u0085")));   // a control character beyond 0x7F
}

// ---- the exchange on a scripted port ------------------------------------------------

class VoiceListLines : public LinkTest {
protected:
    void SetUp() override { openCable(); }

    // A device that takes everything: the CRC it reports is the one of `list`.
    void acceptAll(const VoiceAuthConfig& list)
    {
        // The cast matters for a negative CRC: -1 becomes 65535 and is sent as "FFFF". The padding
        // keeps small values at four digits, 0x4B as "004B".
        const QString crc = QString::number(static_cast<uint16_t>(list.TelCrc), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        port.onRequest(QStringLiteral("#41CLRTEL"), {QStringLiteral("#BE1")}, 5);
        // The CRC is captured by value because the handler runs later, during the exchange, when
        // this call has returned.
        port.otherLine = [this, crc](const QByteArray& line) {
            const QString request = QString::fromLatin1(DecodeReplyLine(line).value_or(QByteArray()));
            QString reply;
            if (request.startsWith(QLatin1String("#45")))
                reply = QStringLiteral("#BA1");
            else if (request.startsWith(QLatin1String("#46")))
                reply = QStringLiteral("#B91");
            else if (request == QLatin1String("#4E"))
                reply = QStringLiteral("#B1") + crc;
            else if (request.startsWith(QLatin1String("#41")))
                reply = QStringLiteral("#BE1");
            // A request of another kind, or a line that does not decode, gets no answer at all.
            if (!reply.isEmpty())
                port.deliverFrame(reply, 5);
        };
    }
};

TEST_F(VoiceListLines, WriteSendsTheListThenCountCrcAndMacro)
{
    const auto list = voiceList({QStringLiteral("555000111"), QStringLiteral("555000222")}, 3);
    acceptAll(*list);
    QList<std::pair<int, int>> progress;
    ASSERT_TRUE(WriteAutVoz(comms, *list, [&](int value, int max) { progress << std::make_pair(value, max); }));
    // The index has three digits and starts at 000. The count and the CRC request come after the
    // numbers, and the macro is set only once the CRC has been answered.
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#41CLRTEL"), QStringLiteral("#45000+TEL=555000111"),
                                            QStringLiteral("#45001+TEL=555000222"), QStringLiteral("#46002"), QStringLiteral("#4E"),
                                            QStringLiteral("#41VCAUTMACRO=3")}));
    EXPECT_EQ(progress.first(), std::make_pair(0, 2));
    EXPECT_EQ(progress.last(), std::make_pair(2, 2));
    EXPECT_EQ(comms.LineCount(), 2);
    // Every line goes out framed.
    EXPECT_TRUE(port.lines.contains(DeviceFrame(QStringLiteral("#45000+TEL=555000111")).chopped(1)));
}

TEST_F(VoiceListLines, NoMacroClearsItAndEmptyEntriesAreSkipped)
{
    auto list = voiceList({QStringLiteral("111"), QString(), QStringLiteral("333")}, -1);
    acceptAll(*list);
    ASSERT_TRUE(WriteAutVoz(comms, *list));
    // The gap closes on the way out: "333" moves from entry 2 to index 001, and the count sent is
    // 2 while TelCount is 3. The CRC still agrees because an empty entry adds no bytes to it.
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#41CLRTEL"), QStringLiteral("#45000+TEL=111"), QStringLiteral("#45001+TEL=333"),
                                            QStringLiteral("#46002"), QStringLiteral("#4E"), QStringLiteral("#41CLRVCAUTMACRO")}));
}

TEST_F(VoiceListLines, EmptyListCanBeWrittenAndFillsTheBar)
{
    const auto list = voiceList({}, -1);
    acceptAll(*list);
    int lastValue = -1;
    int lastMax = -1;
    ASSERT_TRUE(WriteAutVoz(comms, *list, [&](int value, int max) {
        lastValue = value;
        lastMax = max;
    }));
    EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#41CLRTEL"), QStringLiteral("#46000"), QStringLiteral("#4E"),
                                            QStringLiteral("#41CLRVCAUTMACRO")}));
    // A maximum of 0 would give the bar no range to fill, so an empty list must still report a
    // positive one.
    EXPECT_GT(lastMax, 0);
    EXPECT_EQ(lastValue, lastMax);
}

TEST_F(VoiceListLines, ARefusedLineStartsTheNextAttemptFromTheClearing)
{
    const auto list = voiceList({QStringLiteral("555000111"), QStringLiteral("555000222")}, 3);
    acceptAll(*list);
    // The final 1 lets this refusal serve once; the second attempt then gets the answer from
    // acceptAll.
    port.onRequest(QStringLiteral("#45001+TEL=555000222"), {QStringLiteral("#BA0")}, 5, 1);
    ASSERT_TRUE(WriteAutVoz(comms, *list));
    const QStringList sent = port.requests();
    EXPECT_EQ(sent.count(QStringLiteral("#41CLRTEL")), 2);
    EXPECT_EQ(sent.count(QStringLiteral("#45000+TEL=555000111")), 2);
    // The refused attempt must stop before the count. Three requests go out in each attempt up to
    // the second number, so the last sending of it is at index 5 and the first "#46002" at index
    // 6.
    EXPECT_EQ(sent.indexOf(QStringLiteral("#46002")), sent.lastIndexOf(QStringLiteral("#45001+TEL=555000222")) + 1);
}

TEST_F(VoiceListLines, LineAnswersAfterTheirWindowAreReadBeforeTheEndAnswer)
{
    // A late acceptance is passed over; a late refusal fails the attempt.
    for (const char* late : {"#BA1", "#BA0"}) {
        SCOPED_TRACE(late);
        // Both rounds share one port, so the requests of the first would otherwise be counted in
        // the second.
        port.lines.clear();
        const auto list = voiceList({QStringLiteral("555000111")}, 3);
        // The answer comes after 230 instead of the usual 5, and only once, so a second attempt is
        // answered in time.
        port.onRequest(QStringLiteral("#45000+TEL=555000111"), {QString::fromLatin1(late)}, 230, 1);
        acceptAll(*list);
        ASSERT_TRUE(WriteAutVoz(comms, *list));
        // Comparing with a QByteArray compares the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(port.requests().count(QStringLiteral("#41CLRTEL")), late == QByteArray("#BA1") ? 1 : 2);
    }
}

TEST_F(VoiceListLines, LowerCaseCrcDigitsAreAccepted)
{
    const auto list = voiceList({QStringLiteral("123456789")}, 1);
    acceptAll(*list);
    port.onRequest(QStringLiteral("#4E"), {QStringLiteral("#B14b37")}, 5);
    EXPECT_TRUE(WriteAutVoz(comms, *list));
    EXPECT_EQ(port.requests().count(QStringLiteral("#4E")), 1);
}

TEST_F(VoiceListLines, WrongAnswersFailEachAttemptThenTheWrite)
{
    struct Case {
        const char* request;
        const char* reply;
    };
    const Case cases[] = {
        {"#41CLRTEL", "#BE0"}, {"#46001", "#B90"}, {"#4E", "#B10000"}, {"#41VCAUTMACRO=3", "#BE0"}, {"#4E", "#BB1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        port.lines.clear();
        const auto list = voiceList({QStringLiteral("555000111")}, 3);
        // Three uses spoil all three attempts. With fewer, a later attempt would reach the good
        // answers of acceptAll and the write would succeed.
        port.onRequest(QString::fromLatin1(c.request), {QString::fromLatin1(c.reply)}, 5, 3);
        acceptAll(*list);
        EXPECT_FALSE(WriteAutVoz(comms, *list));
        EXPECT_EQ(port.requests().count(QStringLiteral("#41CLRTEL")), 3);
        // The failed write must release the link, or the next case would be refused at once
        // without sending anything.
        EXPECT_FALSE(comms.CommsBusy());
    }
}

TEST_F(VoiceListLines, RefusedAtOnceWhenBusyClosedOrANumberCannotTravel)
{
    auto list = voiceList({QStringLiteral("555,000")}, 3);
    auto read = voiceList({QStringLiteral("keep")}, 2);
    const VoiceAuthConfig before = *read;
    EXPECT_FALSE(WriteAutVoz(comms, *list));
    list = voiceList({QStringLiteral("555000")}, 3);
    // Kept in an optional so that the link can be released halfway through the test.
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_FALSE(WriteAutVoz(comms, *list));
    EXPECT_FALSE(ReadAutVozList(comms, *read));
    // The refused calls must not clear a busy flag that belongs to the other operation.
    EXPECT_TRUE(comms.CommsBusy());
    other.reset();
    receiveEarlierAnswer(QStringLiteral("#BE1"));
    comms.CloseComs(false);
    EXPECT_FALSE(WriteAutVoz(comms, *list));
    EXPECT_FALSE(ReadAutVozList(comms, *read));
    EXPECT_TRUE(port.lines.isEmpty());
    EXPECT_EQ(*read, before);
}

TEST_F(VoiceListLines, ReadTakesTheListAndTheMacro)
{
    struct Case {
        QStringList lines;
        QStringList numbers;
        int16_t macro;
    };
    // "#B01" carries a number and "#B03" the macro, with nothing after it when there is none.
    // "#B035" is therefore macro 5, not 35.
    const Case cases[] = {
        {{QStringLiteral("#B01555000111"), QStringLiteral("#B02"), QStringLiteral("#B03")}, {QStringLiteral("555000111")}, -1},
        {{QStringLiteral("#B01555000111"), QStringLiteral("#B02"), QStringLiteral("#B035")}, {QStringLiteral("555000111")}, 5},
        {{QStringLiteral("#B02"), QStringLiteral("#B03")}, {}, -1},
    };
    for (const Case& c : cases) {
        port.lines.clear();
        // Ten old numbers and another macro are in place first, so anything the read fails to
        // replace shows up in the comparison.
        auto list = voiceList(manyNumbers(10), 7);
        list->TelSendAck = true;
        const auto expected = voiceList(c.numbers, c.macro);
        const QString crc = QString::number(static_cast<uint16_t>(expected->TelCrc), 16).rightJustified(4, QLatin1Char('0'));
        port.onRequest(QStringLiteral("#4F"), QStringList{QStringLiteral("#B00")} + c.lines, 5, 1);
        port.onRequest(QStringLiteral("#4E"), {QStringLiteral("#B1") + crc}, 5, 1);
        ASSERT_TRUE(ReadAutVozList(comms, *list)) << qPrintable(c.lines.join(u' '));
        expected->TelSendAck = true;   // never touched by the read
        EXPECT_EQ(*list, *expected);   // no old number left behind
        EXPECT_EQ(port.requests(), (QStringList{QStringLiteral("#4F"), QStringLiteral("#4E")}));
    }
}

TEST_F(VoiceListLines, FailedReadLeavesTheStoreAsItWas)
{
    auto list = voiceList(manyNumbers(3), 7);
    const VoiceAuthConfig before = *list;
    // The whole list arrives on each attempt and only the CRC is wrong, so receiving every line is
    // not enough to change the store.
    port.onRequest(QStringLiteral("#4F"), {QStringLiteral("#B00"), QStringLiteral("#B01111"), QStringLiteral("#B02"), QStringLiteral("#B03")}, 5);
    port.onRequest(QStringLiteral("#4E"), {QStringLiteral("#B10000")}, 5);   // CRC mismatch
    EXPECT_FALSE(ReadAutVozList(comms, *list));
    EXPECT_EQ(port.requests().count(QStringLiteral("#4F")), 3);
    EXPECT_EQ(*list, before);
}

// ---- against the simulated datalogger -----------------------------------------------

class VoiceListOnSim : public SimLinkTest {
protected:
    void SetUp() override { open(QStringLiteral("Bravik RX6"), DeviceFeature::VoiceList | DeviceFeature::FastUploadAck); }
};

TEST_F(VoiceListOnSim, WrittenListReadsBackWithItsCrc)
{
    // The device starts with another list and macro, so the write has to replace them, not add to
    // them.
    SimSetVoiceList(sim, {"999", "888"}, 4);
    const auto written = voiceList({QStringLiteral("555000111"), QString(), QStringLiteral("+34600111222")}, 12);
    ASSERT_TRUE(WriteAutVoz(comms, *written));
    EXPECT_EQ(SimVoiceList(sim), (QList<QByteArray>{"555000111", "+34600111222"}));
    EXPECT_EQ(SimVoiceMacro(sim), 12);
    EXPECT_EQ(static_cast<uint16_t>(written->TelCrc), SimVoiceCrc(sim));

    auto read = voiceList(manyNumbers(5), 1);
    ASSERT_TRUE(ReadAutVozList(comms, *read));
    EXPECT_EQ(read->TelCount, 2);
    EXPECT_EQ(read->TelList[0], QStringLiteral("555000111"));
    EXPECT_EQ(read->TelList[1], QStringLiteral("+34600111222"));
    EXPECT_EQ(read->TelList[2], QString());
    EXPECT_EQ(read->TelMacro, 12);
    EXPECT_EQ(read->TelCrc, written->TelCrc);   // the empty entry adds nothing
}

TEST_F(VoiceListOnSim, NoMacroAndAnEmptyListRoundTrip)
{
    SimSetVoiceList(sim, {"999"}, 4);
    ASSERT_TRUE(WriteAutVoz(comms, *voiceList({}, -1)));
    EXPECT_TRUE(SimVoiceList(sim).isEmpty());
    EXPECT_EQ(SimVoiceMacro(sim), -1);
    auto read = voiceList({QStringLiteral("1")}, 3);
    ASSERT_TRUE(ReadAutVozList(comms, *read));
    EXPECT_EQ(*read, *voiceList({}, -1));
}

TEST_F(VoiceListOnSim, CrcMismatchIsRetriedAndThenFails)
{
    const auto list = voiceList({QStringLiteral("555000111")}, 2);
    SimCorruptVoiceCrc(sim, 1);
    EXPECT_TRUE(WriteAutVoz(comms, *list));   // the second attempt proves it
    EXPECT_EQ(received().count(QStringLiteral("#41CLRTEL")), 2);
    SimCorruptVoiceCrc(sim, 3);
    EXPECT_FALSE(WriteAutVoz(comms, *list));
    // The failed write used up the three spoiled answers, so three more are needed to make every
    // attempt of the read fail.
    SimCorruptVoiceCrc(sim, 3);
    auto read = voiceList({QStringLiteral("keep")}, 1);
    const VoiceAuthConfig before = *read;
    EXPECT_FALSE(ReadAutVozList(comms, *read));
    EXPECT_EQ(*read, before);
    SimVoiceCrcLowerCase(sim, true);
    EXPECT_TRUE(ReadAutVozList(comms, *read));
    EXPECT_EQ(read->TelList[0], QStringLiteral("555000111"));
}

TEST_F(VoiceListOnSim, ARefusedNumberIsSentAgainOnTheNextAttempt)
{
    const auto list = voiceList({QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333")}, 2);
    SimRejectVoiceNumberOnce(sim, "222");
    ASSERT_TRUE(WriteAutVoz(comms, *list));
    // The second attempt clears the list first, so "111", already accepted in the first, is not
    // there twice.
    EXPECT_EQ(SimVoiceList(sim), (QList<QByteArray>{"111", "222", "333"}));
}

TEST_F(VoiceListOnSim, TheLargestListsTheStoreCanHoldReadBack)
{
    // 250 numbers as the page adds them, 251 as a file can fill the store.
    for (const int count : {250, 251}) {
        SCOPED_TRACE(count);
        const QStringList numbers = manyNumbers(count);
        const auto written = voiceList(numbers, 39);
        int lastMax = 0;
        ASSERT_TRUE(WriteAutVoz(comms, *written, [&](int, int max) { lastMax = max; }));
        EXPECT_EQ(lastMax, count);
        EXPECT_EQ(SimVoiceList(sim).size(), count);
        auto read = voiceList({}, -1);
        int highest = 0;
        ASSERT_TRUE(ReadAutVozList(comms, *read, [&](int value, int max) {
            EXPECT_LE(value, max);
            highest = std::max(highest, value);
        }));
        // The value stops at 250 even for 251 numbers, and the check above keeps it within the
        // maximum.
        EXPECT_EQ(highest, 250);
        EXPECT_EQ(read->TelCount, count);
        EXPECT_EQ(read->TelList[count - 1], numbers.last());
        EXPECT_EQ(read->TelCrc, written->TelCrc);
        EXPECT_EQ(read->TelMacro, 39);
    }
}

TEST_F(VoiceListOnSim, ADeviceListLongerThanTheStoreIsRefused)
{
    // One more than the 251 the store can hold. The read must fail as a whole, not keep the first
    // 251.
    SimSetVoiceList(sim, bytesOf(manyNumbers(252)), 1);
    auto read = voiceList({QStringLiteral("keep")}, 1);
    const VoiceAuthConfig before = *read;
    EXPECT_FALSE(ReadAutVozList(comms, *read));
    EXPECT_EQ(*read, before);
    EXPECT_FALSE(comms.CommsBusy());
}
