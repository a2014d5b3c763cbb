// Keys of the expansion channels.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
// Channel 5 is fixed here, so a case that checks values through this helper must use index 5 in
// its lines.
const auto e = [](S s) -> const ExpChannelConfig& { return s.ExpChannels[5]; };
} // namespace

// The key's suffix picks both the Mode (D 1, Q 2, C 3, A 4, DO 5) and the part that is filled. The
// list of changed records also proves that the parts of the other kinds stay untouched.
TEST(DownloadExpansionKeys, EachKindFillsTheHeadAndItsOwnPart)
{
    RunKeyCases({
        {"EXPINPUT.D,5,2,3,1,1,Pump", "ExpChannels[5] ExpChannels[5].Digital", [](S, S s) {
             EXPECT_EQ(e(s).Mode, 1);
             EXPECT_EQ(e(s).Address, 2);
             EXPECT_EQ(e(s).IoNumber, 3);
             EXPECT_EQ(e(s).Group, 1);
             EXPECT_TRUE(e(s).Digital.NormallyClosed);
             EXPECT_EQ(e(s).Digital.Name, "Pump");
         }},
        {"EXPINPUT.Q,5,1,0,2,Caudal,l/s,2.5,0.5", "ExpChannels[5] ExpChannels[5].Flow", [](S, S s) {
             EXPECT_EQ(e(s).Mode, 2);
             EXPECT_EQ(e(s).Flow.Name, "Caudal");
             EXPECT_EQ(e(s).Flow.Unit, "l/s");
             // Rounding half up would give 3 here; the next case, 3.5 to 4, rules out plain
             // truncation, which would give 3 there.
             EXPECT_EQ(e(s).Flow.TimeBase, 2);   // half to even
             EXPECT_EQ(e(s).Flow.Ratio, 0.5f);
         }},
        {"EXPINPUT.Q,5,1,0,2,C,l,3.5,1", "ExpChannels[5] ExpChannels[5].Flow",
         [](S, S s) { EXPECT_EQ(e(s).Flow.TimeBase, 4); }},
        {"EXPINPUT.C,5,1,0,2,Contador,u,10", "ExpChannels[5] ExpChannels[5].Counter", [](S, S s) {
             EXPECT_EQ(e(s).Mode, 3);
             EXPECT_EQ(e(s).Counter.Name, "Contador");
             EXPECT_EQ(e(s).Counter.Unit, "u");
             EXPECT_EQ(e(s).Counter.Ratio, 10.0f);
         }},
        // f8 interface: 1 is 4-20 mA, anything else 0-10 V; then start of
        // input, start of scale, end of input, end of scale.
        {"EXPINPUT.A,5,1,0,2,Nivel,m,1,4,0,20,10", "ExpChannels[5] ExpChannels[5].Analog", [](S, S s) {
             EXPECT_EQ(e(s).Mode, 4);
             // The field is compared as a number, so "1.0" also gives 1, while 2, an empty field
             // and "x" are all stored as 3.
             EXPECT_EQ(e(s).Analog.Interface, 1);
             EXPECT_EQ(e(s).Analog.InputStart, 4.0f);
             EXPECT_EQ(e(s).Analog.ScaleStart, 0.0f);
             EXPECT_EQ(e(s).Analog.InputEnd, 20.0f);
             EXPECT_EQ(e(s).Analog.ScaleEnd, 10.0f);
         }},
        {"EXPINPUT.A,5,1,0,2,N,m,1.0", "ExpChannels[5] ExpChannels[5].Analog",
         [](S, S s) { EXPECT_EQ(e(s).Analog.Interface, 1); }},
        {"EXPINPUT.A,5,1,0,2,N,m,2", "ExpChannels[5] ExpChannels[5].Analog",
         [](S, S s) { EXPECT_EQ(e(s).Analog.Interface, 3); }},
        {"EXPINPUT.A,5,1,0,2,N,m,", "ExpChannels[5] ExpChannels[5].Analog",
         [](S, S s) { EXPECT_EQ(e(s).Analog.Interface, 3); }},
        {"EXPINPUT.A,5,1,0,2,N,m,x", "ExpChannels[5] ExpChannels[5].Analog",
         [](S, S s) { EXPECT_EQ(e(s).Analog.Interface, 3); }},
        {"EXPINPUT.DO,5,1,0,2,Bomba", "ExpChannels[5] ExpChannels[5].Output", [](S, S s) {
             EXPECT_EQ(e(s).Mode, 5);
             EXPECT_EQ(e(s).Output.Name, "Bomba");
         }},
    });
}

// Only the channel index is checked against a range: 128 is the last that stores, and 129, -1 or
// an empty index changes nothing though the line is accepted.
TEST(DownloadExpansionKeys, HeadFieldsMustBeNumbersAndAreNotRangeChecked)
{
    RunKeyCases({
        {"EXPINPUT.D,5,2x,40,-3,0,P", "ExpChannels[5] ExpChannels[5].Digital", [](S b, S s) {
             EXPECT_EQ(e(s).Mode, 1);
             // "2x" is not a number, so Address alone keeps its earlier value; the fields after it
             // are still stored, even 40 and -3.
             EXPECT_EQ(e(s).Address, e(b).Address);
             EXPECT_EQ(e(s).IoNumber, 40);
             EXPECT_EQ(e(s).Group, -3);
             EXPECT_FALSE(e(s).Digital.NormallyClosed);
         }},
        // The head fields read with "." whatever the locale: 2.5 is 2.
        {"EXPINPUT.D,5,0,0,0,0\nEXPINPUT.D,5,2.5,,70000,0.5", "ExpChannels[5] ExpChannels[5].Digital", [](S, S s) {
             EXPECT_EQ(e(s).Address, 2);
             EXPECT_EQ(e(s).IoNumber, 0);   // kept from the first line
             // Group reads 0, which is also what the first line stored, and not 4464, the low 16
             // bits of 70000.
             EXPECT_EQ(e(s).Group, 0);
             // The flag is true for 0.5, so it is not cut to a whole number first, as the 2.5 of
             // Address is.
             EXPECT_TRUE(e(s).Digital.NormallyClosed);
             // A missing name is stored as empty text, unlike an empty number, which keeps the
             // earlier value.
             EXPECT_EQ(e(s).Digital.Name, "");
         }},
        {"EXPINPUT.D,128,1,1,1,1,P", "ExpChannels[128] ExpChannels[128].Digital"},
        {"EXPINPUT.D,129,1,1,1,1,P\nEXPINPUT.Q,-1,1,1,1,P\nEXPINPUT.A,,1,1,1,P", ""},
    });
}

// The parts do not share storage, so Mode alone tells which of them is in force; a channel that
// changed kind still carries the old part's values.
TEST(DownloadExpansionKeys, ALaterKindKeepsThePartOfTheEarlierOne)
{
    RunKeyCases({
        {"EXPINPUT.D,5,2,3,1,1,Pump\nEXPINPUT.C,5,2,3,1,Cnt,u,1", "ExpChannels[5] ExpChannels[5].Digital ExpChannels[5].Counter",
         [](S, S s) {
             // Mode follows the last line received, here the counter.
             EXPECT_EQ(e(s).Mode, 3);
             EXPECT_EQ(e(s).Digital.Name, "Pump");
             EXPECT_TRUE(e(s).Digital.NormallyClosed);
         }},
    });
}
