// Keys of the 1-Wire probes, math channels and auxiliary inputs (their
// alarm and action lines are in the family tests).

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
// The return type is spelled out because a deduced one would drop the reference and copy the whole
// probe on each call.
const auto p2 = [](S s) -> const OneWireProbeConfig& { return s.OneWireProbes[2]; };
} // namespace

// A probe index of 96 still stores and 97 or -1 changes nothing, yet RunKeyCases expects even
// those lines to be accepted, so a bad index does not break the transfer.
TEST(DownloadComputedKeys, OneWireProbes)
{
    RunKeyCases({
        {"ONEWIRE,2,Temp,C,1,000,000,000,000,000,000,000,000", "OneWireProbes[2]", [](S, S s) {
             EXPECT_EQ(p2(s).Name, "Temp");
             EXPECT_EQ(p2(s).Unit, "C");
             // The type field is translated, not copied: 1 is stored as Interface 4 and 2 as 5.
             EXPECT_EQ(p2(s).Interface, 4);
             EXPECT_EQ(p2(s).Address1, "000.000.000.000");
             EXPECT_EQ(p2(s).Address2, "000.000.000.000");
             // Eight fields of exactly "000" mean that the probe is not addressed by ID; the test
             // is on the text, so a plain "0" counts as an ID.
             EXPECT_FALSE(p2(s).UseProbeId);
         }},
        {"ONEWIRE,2,T,C,1,0,0,0,0,0,0,0,0\nONEWIRE,2,T,C,1,000,000,000,000,000,000,000,017", "OneWireProbes[2]",
         [](S, S s) {
             EXPECT_EQ(p2(s).Address2, "000.000.000.017");
             // A single field other than "000", here the last one, is enough to address the probe
             // by ID.
             EXPECT_TRUE(p2(s).UseProbeId);
         }},
        // IDs joined as received: 0, 0, 0, 0 is an address by ID.
        {"ONEWIRE,2,T,C,1,000,000,000,000,000,000,000,000\nONEWIRE,2,H,%,2,40,255,1,0,0,0,0,0", "OneWireProbes[2]",
         [](S, S s) {
             EXPECT_EQ(p2(s).Interface, 5);
             EXPECT_EQ(p2(s).Address1, "40.255.1.0");
             EXPECT_EQ(p2(s).Address2, "0.0.0.0");
             // The first line of this case cleared the flag, so the true seen here comes from the
             // second line.
             EXPECT_TRUE(p2(s).UseProbeId);
         }},
        {"ONEWIRE,2,T,C,3,1,2,3,4,5,6,7,8", "OneWireProbes[2]", [](S b, S s) {
             // Type 3 is unknown and leaves Interface as it was, while the name and both addresses
             // of the same line are still stored.
             EXPECT_EQ(p2(s).Interface, p2(b).Interface);
             EXPECT_EQ(p2(s).Name, "T");
             EXPECT_EQ(p2(s).Address2, "5.6.7.8");
         }},
        {"ONEWIRE,2,T,C", "OneWireProbes[2]", [](S, S s) {
             EXPECT_EQ(p2(s).Interface, 0);   // a missing type switches the probe off
             // Missing ID fields read as empty texts, and four of them joined by dots give "...",
             // which is not the all-"000" address and so sets UseProbeId.
             EXPECT_EQ(p2(s).Address1, "...");
             EXPECT_TRUE(p2(s).UseProbeId);
         }},
        {"ONEWIRE,96,T,C,1", "OneWireProbes[96]"},
        {"ONEWIRE,97,T,C,1\nONEWIRE,-1,T,C,1", ""},
    });
}

TEST(DownloadComputedKeys, MathChannelsAndAuxiliaryInputs)
{
    RunKeyCases({
        {"MATH,16,Suma,m3,AI0+AI1,1", "MathChannels[16]", [](S, S s) {
             EXPECT_EQ(s.MathChannels[16].Name, "Suma");
             EXPECT_EQ(s.MathChannels[16].Unit, "m3");
             EXPECT_EQ(s.MathChannels[16].Equation, "AI0+AI1");
             // The last field switches the channel: 1 is stored as 6 and 0 as 0, while 2 keeps the
             // earlier value, as the next cases show.
             EXPECT_EQ(s.MathChannels[16].Interface, 6);
         }},
        {"MATH,1,S,m,E,0", "MathChannels[1]", [](S, S s) { EXPECT_EQ(s.MathChannels[1].Interface, 0); }},
        {"MATH,1,S,m,E,2", "MathChannels[1]",
         [](S b, S s) { EXPECT_EQ(s.MathChannels[1].Interface, b.MathChannels[1].Interface); }},
        {"MATH,17,S,m,E,1", ""},
        // f6 is not read; then start of input, start of scale, end of input,
        // end of scale.
        {"AUX,4,Aux,V,1,anything,4,0,20,100", "AuxInputs[4]", [](S, S s) {
             const AuxInputConfig& a = s.AuxInputs[4];
             EXPECT_EQ(a.Name, "Aux");
             EXPECT_EQ(a.Unit, "V");
             EXPECT_EQ(a.Interface, 6);
             // The four numbers differ, so two swapped fields would show, and each is exact in a
             // float, so plain equality holds.
             EXPECT_EQ(a.InputStart, 4.0f);
             EXPECT_EQ(a.ScaleStart, 0.0f);
             EXPECT_EQ(a.InputEnd, 20.0f);
             EXPECT_EQ(a.ScaleEnd, 100.0f);
         }},
        {"AUX,0,A,V,0", "AuxInputs[0]", [](S, S s) { EXPECT_EQ(s.AuxInputs[0].Interface, 0); }},
        {"AUX,0,A,V,3", "AuxInputs[0]", [](S b, S s) { EXPECT_EQ(s.AuxInputs[0].Interface, b.AuxInputs[0].Interface); }},
        {"AUX,5,A,V,1", ""},
    });
}
