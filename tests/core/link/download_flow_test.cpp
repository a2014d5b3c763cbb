// The download's attempts over a scripted line source: when the request is
// repeated, when the download fails, and that the working store changes
// only when it succeeds.

#include "download_fixture.h"

#include "link/config_download.h"
#include "shell/clear_all_pages.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace {

using Reply = std::optional<QString>;

// Answers each request with the next scripted attempt: its first reply, then
// one line per nextLine(); nothing once an attempt's script has run out.
class ScriptedSource : public ConfigLineSource {
public:
    explicit ScriptedSource(std::vector<std::vector<Reply>> attempts) : m_attempts(std::move(attempts)) {}

    Reply requestConfiguration() override
    {
        ++requests;
        m_current.clear();
        if (requests <= static_cast<int>(m_attempts.size()))
            m_current.assign(m_attempts[requests - 1].begin(), m_attempts[requests - 1].end());
        return nextLine();
    }
    Reply nextLine() override
    {
        if (m_current.empty())
            return std::nullopt;
        Reply r = m_current.front();
        m_current.pop_front();
        return r;
    }

    int requests = 0;

private:
    std::vector<std::vector<Reply>> m_attempts;
    std::deque<Reply> m_current;
};

// Lines first..last (numbered as such) of a transfer, bodies "DNAME,<n>".
std::vector<Reply> Lines(int first, int last)
{
    std::vector<Reply> out;
    for (int n = first; n <= last; ++n)
        out.push_back(ConfigLine(n, QStringLiteral("DNAME,%1").arg(n)));
    return out;
}

std::vector<Reply> operator+(std::vector<Reply> a, const std::vector<Reply>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Reply End = QStringLiteral("#BD");
const Reply Silence = std::nullopt;

struct DownloadRun {
    bool ok = false;
    int requests = 0;
    std::vector<int> progress;
    std::unique_ptr<ConfigStore> before;
    std::unique_ptr<ConfigStore> after;
};

// listLink: the link the working store's voice list was read on (0: none);
// link: the link the download runs on.
DownloadRun Download(std::vector<std::vector<Reply>> attempts, int32_t features = 0, uint32_t listLink = 0,
                     uint32_t link = 0)
{
    DownloadRun r;
    r.before = GarbageStore();
    r.before->VoiceListLink = listLink;
    r.after = std::make_unique<ConfigStore>(*r.before);
    ScriptedSource source(std::move(attempts));
    r.ok = DownloadConfiguration(*r.after, ModelNamed("Bravik RX5"), features, source,
                                 [&](int v) { r.progress.push_back(v); }, {}, link);
    r.requests = source.requests;
    return r;
}

} // namespace

TEST(ConfigDownload, AttemptsAndResults)
{
    const struct {
        const char* name;
        std::vector<std::vector<Reply>> attempts;
        bool ok;
        int requests;
        const char* deviceName;   // nullptr: the working store is untouched
    } cases[] = {
        {"all lines and the end line", {Lines(0, 4) + std::vector<Reply>{End}}, true, 1, "4"},
        {"the end line alone, three times", {{End}, {End}, {End}}, false, 3, nullptr},
        {"no answer", {{Silence}, {Silence}, {Silence}}, false, 3, nullptr},
        {"no answer, then a whole transfer", {{Silence}, Lines(0, 1) + std::vector<Reply>{End}}, true, 2, "1"},
        {"an answer of another request", {{QStringLiteral("#BB000PRODUCT_ID,3")}, Lines(0, 0) + std::vector<Reply>{End}},
         true, 2, "0"},
        {"the end line first, then a transfer", {{End}, Lines(0, 2) + std::vector<Reply>{End}}, true, 2, "2"},
        // Accepted lines, then silence or a bad checksum: no new request.
        {"silence after line 041", {Lines(0, 41) + std::vector<Reply>{Silence}, Lines(0, 1) + std::vector<Reply>{End}},
         false, 1, nullptr},
        {"silence after the first line", {Lines(0, 0), Lines(0, 0) + std::vector<Reply>{End}}, false, 1, nullptr},
        // A lost line: the attempt ends at the line after the gap.
        {"007 then 009", {Lines(0, 7) + Lines(9, 9), Lines(0, 3) + std::vector<Reply>{End}}, true, 2, "3"},
        {"a foreign line amid the transfer",
         {Lines(0, 2) + std::vector<Reply>{QStringLiteral("#DF,1,2")}, Lines(0, 3) + std::vector<Reply>{End}}, true, 2, "3"},
        {"three broken attempts", {Lines(0, 1) + Lines(3, 3), Lines(1, 1), Lines(0, 0) + Lines(0, 0)}, false, 3, nullptr},
        {"the transfer repeated from the start", {Lines(0, 5) + Lines(0, 5)}, false, 3, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DownloadRun r = Download(c.attempts);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.requests, c.requests);
        if (c.deviceName) {
            EXPECT_EQ(r.after->GeneralSettings.DeviceName, c.deviceName);
            EXPECT_EQ(r.progress.back(), DownloadProgressMax);
        } else {
            EXPECT_EQ(StoreDifferences(*r.before, *r.after), "") << "a failed download changes nothing";
            EXPECT_NE(r.progress.back(), DownloadProgressMax);
        }
    }
}

// The result is a store with every page's defaults, then the lines: nothing
// of the working configuration survives (action lists, Zentaro, conditions)
// but a voice list read from the device on the link the download runs on,
// which the download does not carry. Any other list is emptied: no number,
// no macro.
TEST(ConfigDownload, ASuccessIsAFreshStorePlusTheLinesAndOnlyAListReadOnThisLink)
{
    const QStringList bodies = {"DNAME,Pozo", "CAUDAL.ACT,0,0,5", "ZTR,2,10,0.5", "MACROS,1,{A}"};
    std::vector<Reply> lines;
    for (int n = 0; n < bodies.size(); ++n)
        lines.push_back(ConfigLine(n, bodies[n]));
    lines.push_back(End);

    VoiceAuthConfig noList;
    noList.TelMacro = -1;
    noList.TelCrc = -1;   // CRC-16/MODBUS of nothing: 0xFFFF
    const struct {
        const char* name;
        uint32_t listLink, link;
        bool kept;
    } cases[] = {
        {"read on this link", 3, 3, true},
        {"read on an earlier link", 2, 3, false},
        {"from a file or the defaults", 0, 3, false},
        {"no link", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DownloadRun r = Download({lines}, 0, c.listLink, c.link);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.after->VoiceAuthSettings, c.kept ? r.before->VoiceAuthSettings : noList);
        EXPECT_EQ(r.after->VoiceListLink, c.kept ? c.link : 0u);
    }

    const DownloadRun r = Download({lines}, 0, 3, 3);
    ASSERT_TRUE(r.ok);
    auto expected = std::make_unique<ConfigStore>();
    ClearAllPages(*expected, ModelNamed("Bravik RX5"));
    expected->VoiceAuthSettings = r.before->VoiceAuthSettings;
    expected->VoiceListLink = 3;
    expected->RealTimeData = r.before->RealTimeData;
    expected->ActionEditBuffer = r.before->ActionEditBuffer;
    expected->SourceModel = QStringLiteral("Bravik RX5");   // read from the device
    ConfigDownloadParser parser(*expected, 0);
    parser.startAttempt();
    for (int n = 0; n < bodies.size(); ++n)
        ASSERT_TRUE(parser.ParseConfigLine(ConfigLine(n, bodies[n])));
    EXPECT_EQ(StoreDifferences(*expected, *r.after), "");
    // An action list no line carried is empty, not the earlier device's.
    EXPECT_NE(r.before->CyclicTimers[0].Actions, ActionList{});
    EXPECT_EQ(r.after->CyclicTimers[0].Actions, ActionList{});
    EXPECT_EQ(r.after->ZentaroSettings.ZentaroOffTime, 2);
}

// A later attempt overwrites what an earlier one stored, the pool included.
TEST(ConfigDownload, ARepeatedAttemptFillsThePoolAgainFromItsStart)
{
    const DownloadRun r = Download({
        {ConfigLine(0, "MACROS,1,{A}"), ConfigLine(1, "F,2,{B}"), ConfigLine(1, "F,3,{C}")},
        {ConfigLine(0, "F,9,{Z}"), End},
    });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.requests, 2);
    EXPECT_EQ(r.after->MacroTable.MacroLineCount, 1);
    EXPECT_EQ(r.after->MacroTable.MacroLines[0], "F9={Z}");
    EXPECT_EQ(r.after->MacroTable.MacroLines[1], "F2={B}");   // the earlier attempt's second line stays
}

TEST(ConfigDownload, ProgressStopsBelowItsMaximumUntilTheEnd)
{
    const DownloadRun r = Download({Lines(0, 349) + std::vector<Reply>{End}});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.progress.size(), 302u);   // 0 at the start, lines 0..299, then the maximum
    EXPECT_EQ(r.progress[0], 0);
    EXPECT_EQ(r.progress[300], 299);
    EXPECT_EQ(r.progress[301], DownloadProgressMax);
}
