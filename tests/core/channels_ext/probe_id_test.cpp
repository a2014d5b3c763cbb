/*
 * Checks the reading of a 1-wire probe identifier from the device, first the parsing of the reply
 * text and then the whole exchange over a simulated link. ReadProbeId sends "#FA" and expects
 * "#05" followed by eight byte values. It takes the link's busy flag for the exchange and must
 * give it back on success and on failure alike, since other operations depend on it.
 */
#include "channels_ext/probe_id.h"

#include "core/link/requests_fixture.h"

#include <gtest/gtest.h>

TEST(ProbeIdReply, OnlyEightValuesOfOneByteEach)
{
    const std::array<uint8_t, 8> expected{40, 1, 2, 3, 4, 5, 6, 255};
    EXPECT_EQ(ParseProbeIdReply(u"#05040,001,002,003,004,005,006,255"), expected);
    // The code is exactly "#05", so the 40 after it is already the first value. Values may have
    // one to three digits.
    EXPECT_EQ(ParseProbeIdReply(u"#0540,1,2,3,4,5,6,255"), expected);
    // Beyond a wrong count or code, these cover 256, which exceeds a byte, an empty value, a sign,
    // a blank and a fourth digit.
    for (const char16_t* bad : {u"#BE1", u"", u"#05", u"#05040,001,002,003,004,005,006",
                                u"#05040,001,002,003,004,005,006,007,008", u"#05040,001,002,003,004,005,006,256",
                                u"#05040,001,002,003,004,005,,007", u"#05040,001,002,003,004,005,006,-1",
                                u"#05040,001,002,003,004,005,006, 07", u"#05040,001,002,003,004,005,006,0007",
                                u"#04040,001,002,003,004,005,006,007"})
        EXPECT_FALSE(ParseProbeIdReply(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(ProbeIdReply, HalvesAsTheAddressBoxesShowThem)
{
    const std::array<uint8_t, 8> id{40, 1, 2, 3, 4, 5, 6, 255};
    // Half 0 is bytes 0 to 3 and half 1 is bytes 4 to 7, each byte padded to three digits.
    EXPECT_EQ(ProbeIdHalf(id, 0), QStringLiteral("040.001.002.003"));
    EXPECT_EQ(ProbeIdHalf(id, 1), QStringLiteral("004.005.006.255"));
}

class ProbeIdRead : public SimLinkTest {};

TEST_F(ProbeIdRead, GoodReplyGivesTheIdentifierAndFreesTheLink)
{
    open(QStringLiteral("Bravik RX6"));
    const ProbeIdResult r = ReadProbeId(comms);
    ASSERT_EQ(r.status, ProbeIdStatus::Read);
    EXPECT_EQ(r.bytes, (std::array<uint8_t, 8>{40, 1, 2, 3, 4, 5, 6, 7}));
    // A good answer ends the exchange after a single request.
    EXPECT_EQ(received(), QStringList{QStringLiteral("#FA")});
    EXPECT_FALSE(comms.CommsBusy());
}

TEST_F(ProbeIdRead, MissingOrMalformedRepliesAreReported)
{
    struct Case {
        QByteArray answer;
        ProbeIdStatus status;
        int requests;
    };
    // Silence is retried up to three sends, while a line that arrives but cannot be parsed ends
    // the read at once.
    const Case cases[] = {
        {"", ProbeIdStatus::NoReply, 3},                             // three sends, no answer
        {"#05040,001,002", ProbeIdStatus::Malformed, 1},             // too few values
        {"#05040,001,002,003,004,005,006,300", ProbeIdStatus::Malformed, 1},
        {"#BE1", ProbeIdStatus::Malformed, 1},                       // another code
    };
    open(QStringLiteral("Bravik RX5"));
    for (const Case& c : cases) {
        SimSetAnswer(sim, "#FA", c.answer);
        // Moves the starting point of received() so that only this case's requests are counted.
        requestsBefore = sim.requestCount();
        const ProbeIdResult r = ReadProbeId(comms);
        EXPECT_EQ(r.status, c.status) << c.answer.constData();
        EXPECT_EQ(received().size(), c.requests) << c.answer.constData();
        // All cases share one link, so a flag left set would make the next read report Busy.
        EXPECT_FALSE(comms.CommsBusy());
    }
}

TEST_F(ProbeIdRead, ALineThatCameBeforeTheRequestIsNotItsReply)
{
    open(QStringLiteral("Bravik RX5"));
    SimSetAnswer(sim, "#FA", "");
    // The line is well formed and would parse, so only its arrival before the request can rule it
    // out.
    port.deliverFrame(QStringLiteral("#05040,001,002,003,004,005,006,007"));
    EXPECT_EQ(ReadProbeId(comms).status, ProbeIdStatus::NoReply);
}

TEST_F(ProbeIdRead, BusyOrClosedLinkSendsNothing)
{
    open(QStringLiteral("Bravik RX5"));
    // Held in an optional so that it can be released midway through the test.
    std::optional<CommsBusyScope> other(std::in_place, comms);   // another operation holds the link
    EXPECT_EQ(ReadProbeId(comms).status, ProbeIdStatus::Busy);
    EXPECT_TRUE(comms.CommsBusy()) << "the other operation's flag is left alone";
    // Must come before the second read, which would otherwise meet a busy link as well as a closed
    // one.
    other.reset();
    comms.CloseComs(false);
    EXPECT_EQ(ReadProbeId(comms).status, ProbeIdStatus::NotConnected);
    // Covers both refused reads: neither put a request on the line.
    EXPECT_TRUE(received().isEmpty());
}
