// Keys of the general settings, telephone list, sampling rate and totalizer
// ratio.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
constexpr int32_t NewMasks = 0x10000;
constexpr int32_t AllIsMinusOne = 0x100;

using Mask = std::array<int16_t, PhoneMaskPositions>;

// A mask with the given codes first and 255 after them, position 16 as in s.
Mask MaskOf(std::initializer_list<int16_t> codes, const Mask& was)
{
    Mask m;
    m.fill(255);
    int j = 0;
    for (int16_t c : codes)
        m[j++] = c;
    m[16] = was[16];
    return m;
}

const std::initializer_list<int16_t> TwelveCodes = {21, 22, 23, 24, 25, 26, 27, 28, 0, 1, 2, 3};
} // namespace

TEST(DownloadGeneralKeys, TextsAndNumbers)
{
    const auto& g = [](S s) -> const GeneralConfig& { return s.GeneralSettings; };
    RunKeyCases({
        {"DNAME,Pozo 3 , norte", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).DeviceName, "Pozo 3 "); }},
        {"SMC,+34600000000\nPTLF,600111222\nREST,Normal", "GeneralSettings", [&](S, S s) {
             EXPECT_EQ(g(s).SmsCentre, "+34600000000");
             EXPECT_EQ(g(s).OwnPhone, "600111222");
             EXPECT_EQ(g(s).RestoreMessage, "Normal");
         }},
        {"DNAME", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).DeviceName, ""); }},
        // Seconds to minutes, half to even.
        {"RENVT,600", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendTime, 10); }},
        {"RENVT,89", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendTime, 1); }},
        {"RENVT,90", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendTime, 2); }},
        {"RENVT,150", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendTime, 2); }},
        {"RENVT,30", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendTime, 0); }},
        {"RENVT,1e12", "", [&](S b, S s) { EXPECT_EQ(g(s).ResendTime, g(b).ResendTime); }},
        {"RENVN,3", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).ResendCount, 3); }},
        {"RENVN,40000", ""},
        {"SRATE,1", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).SampleCount, 256); }},
        {"SRATE,2", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).SampleCount, 64); }},
        {"SRATE,", "GeneralSettings", [&](S, S s) { EXPECT_EQ(g(s).SampleCount, 64); }},
        {"TOTALRATIO,9,0.001", "FlowInputs[9]",
         [](S, S s) { EXPECT_EQ(s.FlowInputs[9].TotalRatio, 0.001f); }},
        {"TOTALRATIO,10,0.001\nTOTALRATIO,,1", ""},
        // Any weight is stored as received, listed or not; a text without a
        // number is 0.
        {"TOTALRATIO,2,0.5\nTOTALRATIO,3,-2\nTOTALRATIO,4,abc", "FlowInputs[2] FlowInputs[3] FlowInputs[4]",
         [](S, S s) {
             EXPECT_EQ(s.FlowInputs[2].TotalRatio, 0.5f);
             EXPECT_EQ(s.FlowInputs[3].TotalRatio, -2.0f);
             EXPECT_EQ(s.FlowInputs[4].TotalRatio, 0.0f);
         }},
    });
}

TEST(DownloadGeneralKeys, TelephoneEntries)
{
    RunKeyCases({
        // A number of two characters or fewer: the entry keeps everything.
        {"TLF,3,12,1,2,-1", ""},
        {"TLF,20,600111222,3,2,0", "GeneralSettings", [](S, S s) {
             EXPECT_EQ(s.GeneralSettings.PhoneNumbers[20], "600111222");
             EXPECT_EQ(s.GeneralSettings.PhonePriority[20], 3);
             EXPECT_EQ(s.GeneralSettings.PhonePrivilege[20], 2);
         }},
        {"TLF,21,600111222,3,2,0\nTLF,x,600111222,3,2,0", ""},
        // A priority beyond 16 bits keeps its value only.
        {"TLF,1,600111222,70000,1,0", "GeneralSettings", [](S b, S s) {
             EXPECT_EQ(s.GeneralSettings.PhonePriority[1], b.GeneralSettings.PhonePriority[1]);
             EXPECT_EQ(s.GeneralSettings.PhonePrivilege[1], 1);
         }},
    });
}

TEST(DownloadGeneralKeys, TelephoneMasks)
{
    const struct {
        const char* line;
        int32_t features;
        int16_t mode;
        std::initializer_list<int16_t> codes;
    } cases[] = {
        // Old format: a bit mask of twelve channels; "every channel" is
        // 65535, or -1 with bit 0x100.
        {"TLF,2,600111222,1,0,65535", 0, 0, {}},
        {"TLF,2,600111222,1,0,-1", 0, 1, TwelveCodes},
        {"TLF,2,600111222,1,0,-1", AllIsMinusOne, 0, {}},
        {"TLF,2,600111222,1,0,65535", AllIsMinusOne, 1, TwelveCodes},
        {"TLF,2,600111222,1,0,5", 0, 1, {21, 23}},
        {"TLF,2,600111222,1,0,768", 0, 1, {0, 1}},
        {"TLF,2,600111222,1,0,4096", 0, 1, {}},   // bits 12 and above are not looked at
        {"TLF,2,600111222,1,0,0", 0, 1, {}},
        {"TLF,2,600111222,1,0,", 0, 1, {}},
        // New format: field 6 is not read, then the mode and 16 codes; a
        // missing code is 0 (AI0), not 255. Codes without a tag (4..11) and
        // empty positions are left out, the others close up: a file could
        // not carry them back.
        {"TLF,2,600111222,1,0,5,2,61,62,97,105,1,2,3,4,5,6,7,8,9,10,11,12", NewMasks, 2,
         {61, 62, 97, 105, 1, 2, 3, 12}},
        {"TLF,2,600111222,1,0,5,1,21,255,22,255,255,255,255,255,255,255,255,255,255,255,255,255", NewMasks, 1,
         {21, 22}},
        {"TLF,2,600111222,1,0,-1,1,21,22", NewMasks, 1, {21, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SCOPED_TRACE(c.features);
        const Parsed p = ParseBodies({QString::fromLatin1(c.line)}, c.features);
        const GeneralConfig& g = p.after->GeneralSettings;
        EXPECT_EQ(g.PhoneMaskMode[2], c.mode);
        EXPECT_EQ(g.PhoneMask[2], MaskOf(c.codes, p.before->GeneralSettings.PhoneMask[2]));
        EXPECT_EQ(g.PhoneNumbers[2], "600111222");
        EXPECT_EQ(g.PhoneMask[1], p.before->GeneralSettings.PhoneMask[1]);
    }
}
