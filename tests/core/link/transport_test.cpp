/*
 * Checks how Comms exchanges single lines with a device or a modem, over a scripted port and a
 * virtual clock that make every wait exact. TxSer and RxSer handle framed lines with a checksum,
 * TxGsm and RxGsm plain modem lines. Sending with a wait first drains old input until the line is
 * quiet, then writes and reads, repeating when no usable answer comes. Each result is a LinkReply
 * with either text or the reason for its absence, so a test checks both, and often the time spent
 * as well.
 */
#include "link/framing.h"
#include "link_fixture.h"

// ---- TxSer / RxSer ----------------------------------------------------------

TEST_F(LinkTest, TxSerDrainsThenSendsTheFrameAndReadsTheAnswer)
{
    openCable();
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,120,0")}, 30);
    const qint64 start = clock.nowMs();
    const LinkReply reply = comms.TxSer(QStringLiteral("#20"), 1000);
    ASSERT_EQ(port.writes.size(), 1);
    // The checksum is the sum of the characters after "#": 0x32 + 0x30 = 0x62.
    EXPECT_EQ(port.writes[0].bytes, QByteArray("#62;20\r"));
    // The drain ends after 200 ms without input, so the write cannot come sooner even on a quiet
    // line.
    EXPECT_GE(port.writes[0].atMs - start, 200);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.text(), QStringLiteral("#DF,120,0"));
}

TEST_F(LinkTest, TxSerWithoutWaitSendsAtOnceAndLeavesTheAnswerWaiting)
{
    openCable();
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,1")}, 0);
    const qint64 start = clock.nowMs();
    const LinkReply sent = comms.TxSer(QStringLiteral("#20"), 0);
    ASSERT_EQ(port.writes.size(), 1);
    EXPECT_EQ(port.writes[0].bytes, QByteArray("#62;20\r"));
    // A wait of 0 skips the drain, unlike the same call with a wait.
    EXPECT_EQ(port.writes[0].atMs, start);
    // NotAwaited tells a caller that nothing was read, as distinct from a device that did not
    // answer.
    EXPECT_EQ(sent.failure(), LinkFailure::NotAwaited);
    EXPECT_EQ(sent.text(), QString());
    // The answer is read afterwards.
    EXPECT_EQ(comms.RxSer(100).text(), QStringLiteral("#DF,1"));
}

TEST_F(LinkTest, StaleLinesAreDrainedAndNeverTakenForTheAnswer)
{
    openCable();
    port.deliverFrame(QStringLiteral("#DF,1"), 0);
    port.deliverFrame(QStringLiteral("#DF,2"), 150);   // within 200 ms of the first
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,3")}, 10);
    EXPECT_EQ(comms.TxSer(QStringLiteral("#20"), 1000).text(), QStringLiteral("#DF,3"));
    // The second stale line restarts the quiet time: 150 + 200 = 350.
    EXPECT_GE(port.writes[0].atMs, 350);
}

TEST_F(LinkTest, UnansweredRequestIsSentThreeTimes)
{
    openCable();
    const qint64 start = clock.nowMs();
    const LinkReply reply = comms.TxSer(QStringLiteral("#20"), 1000);
    EXPECT_EQ(port.requests(), QStringList({"#20", "#20", "#20"}));
    EXPECT_EQ(reply.text(), QString());
    EXPECT_EQ(reply.failure(), LinkFailure::NoReply);
    // The drain runs once, before the first attempt, and the repeats follow straight on: 200 +
    // 3000 = 3200 ms.
    EXPECT_EQ(clock.nowMs() - start, 200 + 3 * 1000);
}

TEST_F(LinkTest, CorruptedAnswersAreDroppedAndTheRequestRepeated)
{
    openCable();
    QByteArray bad = DeviceFrame(QStringLiteral("#DF,5"));
    // Swapping the digit this way changes it whatever it was, so the checksum is wrong for
    // certain.
    bad[2] = bad[2] == '0' ? '1' : '0';   // checksum off
    // The last argument limits this script to one use; the repeated request then gets the good
    // answer from the next one.
    port.onLine(DeviceFrame(QStringLiteral("#20")).chopped(1), {bad}, 10, 1);
    port.onRequest(QStringLiteral("#20"), {QStringLiteral("#DF,5")}, 10);
    EXPECT_EQ(comms.TxSer(QStringLiteral("#20"), 1000).text(), QStringLiteral("#DF,5"));
    EXPECT_EQ(port.requests().size(), 2);

    port.lines.clear();
    port.onLine(DeviceFrame(QStringLiteral("#5D")).chopped(1), {bad}, 10);
    const LinkReply reply = comms.TxSer(QStringLiteral("#5D"), 1000);
    EXPECT_EQ(port.requests().size(), 3);
    EXPECT_EQ(reply.text(), QString());
    // Rejected means that lines came but none passed the checksum, where a silent device gives
    // NoReply.
    EXPECT_EQ(reply.failure(), LinkFailure::Rejected);
}

TEST_F(LinkTest, BytesBeforeTheFrameAreSkippedAndInnerHashKept)
{
    openCable();
    // The explicit length keeps the zero byte, at which a plain string would end. The literal has
    // 9 bytes, so 10 takes in its closing zero too. The carriage return inside the noise must not
    // end the search for a frame.
    port.deliver(QByteArray("\n\x00noise\r\xFF", 10) + DeviceFrame(QStringLiteral("#A#B,1")), 0);
    const LinkReply reply = comms.RxSer(1000);
    EXPECT_TRUE(reply);
    EXPECT_EQ(reply.text(), QStringLiteral("#A#B,1"));
}

TEST_F(LinkTest, TheWaitBoundsTheWholeLine)
{
    openCable();
    // The line starts within the 1000 ms wait but ends at 1100. Arriving bytes do not extend the
    // deadline, and the partial text is not handed out.
    port.deliver("#88;B", 900);
    port.deliver("F\r", 1100);
    const LinkReply reply = comms.RxSer(1000);
    EXPECT_FALSE(reply);
    EXPECT_EQ(reply.text(), QString());
    EXPECT_EQ(reply.failure(), LinkFailure::NoReply);
    // The rest of the broken line is no frame either.
    EXPECT_FALSE(comms.RxSer(1000));
}

TEST_F(LinkTest, ClosedPortSendsNothingAndNeverLeavesAnOldReply)
{
    openCable();
    // Leaves a reply from an earlier exchange behind, which a call on the closed port could
    // wrongly return.
    receiveEarlierAnswer(QStringLiteral("#BB000PRODUCT_ID,4"));
    comms.CloseComs(false);
    const qint64 closedAt = clock.nowMs();
    const LinkReply replies[] = {comms.TxSer(QStringLiteral("#44"), 1000), comms.TxSer(QStringLiteral("#44"), 0),
                                 comms.RxSer(1000), comms.TxGsm(QStringLiteral("AT"), 1000), comms.RxGsm(1000)};
    EXPECT_TRUE(port.writes.isEmpty());
    for (const LinkReply& reply : replies) {
        EXPECT_EQ(reply.text(), QString());
        EXPECT_EQ(reply.failure(), LinkFailure::PortClosed);
    }
    EXPECT_EQ(clock.nowMs(), closedAt);   // no wait on a closed port
}

TEST_F(LinkTest, PortLostDuringAWaitEndsItAtOnce)
{
    openCable();
    // The drain takes the first 200 ms, so the port vanishes 100 ms into the wait for the answer.
    // No repeat may follow.
    clock.scheduleIn(300, [&] { port.vanish(); });
    const qint64 start = clock.nowMs();
    const LinkReply reply = comms.TxSer(QStringLiteral("#20"), 1000);
    EXPECT_EQ(reply.text(), QString());
    EXPECT_EQ(reply.failure(), LinkFailure::PortClosed);
    EXPECT_LE(clock.nowMs() - start, 300);
    EXPECT_EQ(port.requests().size(), 1);
}

// ---- modem lines -------------------------------------------------------------

TEST_F(LinkTest, TxGsmRepeatsOnTheModemBusyError)
{
    ASSERT_TRUE(port.open(QStringLiteral("ttyS0")));
    port.onLine("AT", {"\r\n+CME ERROR: 515\r\n"}, 20);
    const LinkReply reply = comms.TxGsm(QStringLiteral("AT"), 1000);
    // The busy error uses up three attempts, and the last error text is still returned to the
    // caller.
    EXPECT_EQ(port.lines, QList<QByteArray>({"AT", "AT", "AT"}));
    EXPECT_EQ(reply.text(), QStringLiteral("+CME ERROR: 515"));
}

TEST_F(LinkTest, TxGsmStopsAtTheFirstOtherAnswer)
{
    ASSERT_TRUE(port.open(QStringLiteral("ttyS0")));
    // One busy error, then OK: the second attempt ends the exchange.
    port.onLine("AT", {"\r\n+CME ERROR: 515\r\n"}, 20, 1);
    port.onLine("AT", {"\r\nOK\r\n"}, 20);
    const LinkReply reply = comms.TxGsm(QStringLiteral("AT"), 1000);
    EXPECT_EQ(port.lines.size(), 2);
    EXPECT_EQ(reply.text(), QStringLiteral("OK"));
}

TEST_F(LinkTest, TxGsmWithoutWaitSendsOnceAfterTheDrain)
{
    ASSERT_TRUE(port.open(QStringLiteral("ttyS0")));
    port.deliver("\r\nRING\r\n", 0);
    const qint64 start = clock.nowMs();
    EXPECT_EQ(comms.TxGsm(QStringLiteral("ATH"), 0).failure(), LinkFailure::NotAwaited);
    // Modem commands go out without checksum or frame. Unlike TxSer, TxGsm drains even with a wait
    // of 0.
    EXPECT_EQ(port.written(), QByteArray("ATH\r"));
    EXPECT_EQ(port.writes[0].atMs - start, 100);   // one line drained, then 100 ms quiet
}

TEST_F(LinkTest, RxGsmSkipsLeadingLineEnds)
{
    ASSERT_TRUE(port.open(QStringLiteral("ttyS0")));
    // The literal is split because the C of CONNECT is a hex digit and would otherwise be read as
    // part of the escape before it. Spaces and unprintable bytes ahead of a line are dropped,
    // while the space inside "CONNECT 9600" stays.
    port.deliver("\r\nOK\r\n \x01\xE9" "CONNECT 9600\r", 0);
    LinkReply reply = comms.RxGsm(1000);
    EXPECT_TRUE(reply);
    EXPECT_EQ(reply.text(), QStringLiteral("OK"));
    reply = comms.RxGsm(1000);
    EXPECT_TRUE(reply);
    EXPECT_EQ(reply.text(), QStringLiteral("CONNECT 9600"));
    reply = comms.RxGsm(1000);
    EXPECT_FALSE(reply);
    EXPECT_EQ(reply.failure(), LinkFailure::NoReply);
}

// ---- characters, delays, sending ---------------------------------------------

TEST_F(LinkTest, GetCharAndDelay)
{
    openCable();
    port.deliver("xy", 50);
    const qint64 start = clock.nowMs();
    EXPECT_EQ(comms.GetChar(10), QString());
    EXPECT_EQ(comms.GetChar(100), QStringLiteral("x"));
    EXPECT_EQ(comms.GetChar(100), QStringLiteral("y"));
    // The first call gives up at 10 ms, the second gets its character at 50, and the third finds
    // one waiting and takes no time.
    EXPECT_EQ(clock.nowMs() - start, 50);
    comms.Delay(250);
    EXPECT_EQ(clock.nowMs() - start, 300);
}

TEST_F(LinkTest, WaitSentWaitsUntilTheLineHasLeft)
{
    openCable();
    port.msPerByte = 1;
    const qint64 start = clock.nowMs();
    comms.TxSer(QStringLiteral("#45001ABC=1"), 0);
    EXPECT_GT(port.bytesToWrite(), 0);
    EXPECT_TRUE(comms.WaitSent(1000));
    // At 1 ms per byte the wait equals the frame's length: the 11 characters plus two checksum
    // digits, a semicolon and the line end make 15.
    EXPECT_EQ(clock.nowMs() - start, DeviceFrame(QStringLiteral("#45001ABC=1")).size());
    port.msPerByte = 100;
    comms.TxSer(QStringLiteral("#45002ABC=1"), 0);
    // At 100 ms per byte the frame needs 1500 ms, so a wait of 50 runs out.
    EXPECT_FALSE(comms.WaitSent(50));
}

TEST_F(LinkTest, FieldsOfAReply)
{
    openCable();
    port.deliverFrame(QStringLiteral("#DF,120,,7"));
    const LinkReply fields = comms.RxSer(100);
    EXPECT_EQ(fields.GetField(2), QStringLiteral("120"));
    // Fields count from one, with "#DF" as the first; an empty field keeps its place.
    EXPECT_EQ(fields.GetField(3), QString());
    port.deliverFrame(QStringLiteral("#BD007MACROS,{A;B}{C}"));
    // The semicolon inside the braces does not split {A;B}, so C is the third field, given without
    // its braces.
    EXPECT_EQ(comms.RxSer(100).GetField1(3), QStringLiteral("C"));
}

TEST_F(LinkTest, DeviceThatNeverStopsTalkingDoesNotHoldTheDrainForEver)
{
    openCable();
    // A line every 100 ms never leaves the 200 ms of quiet that the drain looks for, so an upper
    // limit of its own has to end it before the request can go out.
    clock.startRepeating(100, [&] { port.deliverFrame(QStringLiteral("#DF,1")); });
    const qint64 start = clock.nowMs();
    const LinkReply reply = comms.TxSer(QStringLiteral("#20"), 1000);
    EXPECT_EQ(port.requests(), QStringList({"#20"}));
    EXPECT_LE(clock.nowMs() - start, 10000 + 1000);
    EXPECT_EQ(reply.text(), QStringLiteral("#DF,1"));   // the first line after the send
}
