// Keys of the digital, flow and analog inputs and the analog groups.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
}

// A row of two lines sends the opposite value first, so the result of the second line shows
// whatever the store held before. NormallyClosed is true for -1 as well as for 1. The last valid
// index is 9: index 10 and an empty index change nothing.
TEST(DownloadInputKeys, DigitalAndFlowInputs)
{
    RunKeyCases({
        {"DIGITAL,9,Puerta,1", "DigitalInputs[9]", [](S, S s) {
             EXPECT_EQ(s.DigitalInputs[9].Name, "Puerta");
             EXPECT_TRUE(s.DigitalInputs[9].NormallyClosed);
         }},
        {"DIGITAL,0,P,1\nDIGITAL,0,P,0", "DigitalInputs[0]", [](S, S s) { EXPECT_FALSE(s.DigitalInputs[0].NormallyClosed); }},
        {"DIGITAL,0,P,0\nDIGITAL,0,P,-1", "DigitalInputs[0]", [](S, S s) { EXPECT_TRUE(s.DigitalInputs[0].NormallyClosed); }},
        {"DIGITAL,10,P,1\nDIGITAL,,P,1", ""},
        // f5 time base, f6 ratio; the interface follows the time base.
        {"CAUDAL,9,Caudal,m3/h,60,0.25", "FlowInputs[9]", [](S b, S s) {
             // The interface is not a field of the line: a time base of 60 gives 6, and a time
             // base of 0 or an empty one gives 0.
             const FlowInputConfig& f = s.FlowInputs[9];
             EXPECT_EQ(f.Name, "Caudal");
             EXPECT_EQ(f.Unit, "m3/h");
             EXPECT_EQ(f.TimeBase, 60);
             EXPECT_EQ(f.Ratio, 0.25f);
             EXPECT_EQ(f.Interface, 6);
             // The totalizer ratio arrives under its own key, TOTALRATIO, so this line must leave
             // it alone.
             EXPECT_EQ(f.TotalRatio, b.FlowInputs[9].TotalRatio);
         }},
        {"CAUDAL,1,C,l,0,1", "FlowInputs[1]", [](S, S s) {
             EXPECT_EQ(s.FlowInputs[1].TimeBase, 0);
             EXPECT_EQ(s.FlowInputs[1].Interface, 0);
         }},
        {"CAUDAL,1,C,l,,1", "FlowInputs[1]", [](S, S s) { EXPECT_EQ(s.FlowInputs[1].Interface, 0); }},
        // A time base that fails keeps the old one, which decides the interface.
        {"CAUDAL,1,C,l,99999,1", "FlowInputs[1]", [](S b, S s) {
             EXPECT_EQ(s.FlowInputs[1].TimeBase, b.FlowInputs[1].TimeBase);
             // This also relies on the starting store holding a time base that gives 6 and not 0.
             EXPECT_EQ(s.FlowInputs[1].Interface, 6);
         }},
        {"CAUDAL,10,C,l,60,1", ""},
    });
}

// Interface codes 0 to 3 are stored as they come and 4 becomes 7. Codes outside that set (5, -1)
// and fractions (2.5) keep the old interface, while the rest of the line is still stored.
TEST(DownloadInputKeys, AnalogInputsAndGroups)
{
    const auto a = [](S s) -> const AnalogInputConfig& { return s.AnalogInputs[4]; };
    // The range comes as input start, scale start, input end, scale end.
    RunKeyCases({
        {"ANALOG,4,Nivel,m,1,2,4,0,20,100", "AnalogInputs[4]", [&](S, S s) {
             EXPECT_EQ(a(s).Name, "Nivel");
             EXPECT_EQ(a(s).Unit, "m");
             EXPECT_EQ(a(s).Interface, 1);
             EXPECT_EQ(a(s).Group, 2);
             // The four numbers differ, so two swapped fields would show: 4 and 20 are the input
             // ends, 0 and 100 the scale ends.
             EXPECT_EQ(a(s).InputStart, 4.0f);
             EXPECT_EQ(a(s).ScaleStart, 0.0f);
             EXPECT_EQ(a(s).InputEnd, 20.0f);
             EXPECT_EQ(a(s).ScaleEnd, 100.0f);
         }},
        {"ANALOG,4,N,m,0", "AnalogInputs[4]", [&](S, S s) { EXPECT_EQ(a(s).Interface, 0); }},
        {"ANALOG,4,N,m,2", "AnalogInputs[4]", [&](S, S s) { EXPECT_EQ(a(s).Interface, 2); }},
        {"ANALOG,4,N,m,3", "AnalogInputs[4]", [&](S, S s) { EXPECT_EQ(a(s).Interface, 3); }},
        {"ANALOG,4,N,m,4", "AnalogInputs[4]", [&](S, S s) { EXPECT_EQ(a(s).Interface, 7); }},
        {"ANALOG,4,N,m,5", "AnalogInputs[4]", [&](S b, S s) { EXPECT_EQ(a(s).Interface, a(b).Interface); }},
        {"ANALOG,4,N,m,2.5", "AnalogInputs[4]", [&](S b, S s) { EXPECT_EQ(a(s).Interface, a(b).Interface); }},
        {"ANALOG,4,N,m,-1", "AnalogInputs[4]", [&](S b, S s) { EXPECT_EQ(a(s).Interface, a(b).Interface); }},
        {"ANALOG,5,N,m,1", ""},
        {"GROUP,4,3,12,150", "AnalogGroups[4]", [](S, S s) {
             // Groups share the index limit of the analog inputs: 4 is the last one, and 5 changes
             // nothing.
             EXPECT_EQ(s.AnalogGroups[4].Output, 3);
             EXPECT_EQ(s.AnalogGroups[4].ExcitationVoltage, 12);
             EXPECT_EQ(s.AnalogGroups[4].ActivationPeriod, 150.0f);
         }},
        {"GROUP,5,3,12,150", ""},
    });
}
