// Keys of the macro and equation pool, the GPRS settings and the Zentaro
// settings.

#include "download_fixture.h"

#include <gtest/gtest.h>

namespace {
using S = const ConfigStore&;
const auto pool = [](S s) -> const MacroTableConfig& { return s.MacroTable; };
} // namespace

// The entry is chosen by the running line count, not by the number in the line: MACROS,7 arriving
// first goes to entry 0. Both keys share the one pool, and the stored text begins with MACRO or F
// followed by the number.
TEST(DownloadPoolKeys, PoolLinesTakeTheEntriesInArrivalOrder)
{
    RunKeyCases({
        {"MACROS,3,{A,B}", "MacroTable", [](S b, S s) {
             EXPECT_EQ(pool(s).MacroLines[0], "MACRO3={A,B}");
             EXPECT_EQ(pool(s).MacroLineCount, 1);
             // Entries that no line has reached keep their old text, so only the count tells which
             // ones are current.
             EXPECT_EQ(pool(s).MacroLines[1], pool(b).MacroLines[1]);
         }},
        {"MACROS,7,{X}\nF,12,{Y=AI0*2}\nMACROS,2,{Z}\nF,12,{W}", "MacroTable", [](S, S s) {
             EXPECT_EQ(pool(s).MacroLines[0], "MACRO7={X}");
             EXPECT_EQ(pool(s).MacroLines[1], "F12={Y=AI0*2}");
             EXPECT_EQ(pool(s).MacroLines[2], "MACRO2={Z}");
             // A repeated number takes a new entry and does not replace the earlier F12.
             EXPECT_EQ(pool(s).MacroLines[3], "F12={W}");
             EXPECT_EQ(pool(s).MacroLineCount, 4);
         }},
        // The number is rewritten from its value; one that fails is 0.
        {"MACROS,07,{a}\nF,2.5,{b}\nMACROS,x,{c}\nF,,{d}\nMACROS,-1,{e}", "MacroTable", [](S, S s) {
             // Leading zeros go (07 is 7), 2.5 becomes 2, and a negative number is kept.
             EXPECT_EQ(pool(s).MacroLines[0], "MACRO7={a}");
             EXPECT_EQ(pool(s).MacroLines[1], "F2={b}");
             EXPECT_EQ(pool(s).MacroLines[2], "MACRO0={c}");
             EXPECT_EQ(pool(s).MacroLines[3], "F0={d}");
             EXPECT_EQ(pool(s).MacroLines[4], "MACRO-1={e}");
         }},
        // The body runs from the first "{" to the next "}", or to the end.
        {"MACROS,1,{A{B}C}\nMACROS,2\nMACROS,3,{open,end", "MacroTable", [](S, S s) {
             // The nested "{" is plain text, so the first "}" ends the body and "C}" is lost. A
             // missing body becomes "{}", and an open one gets its closing brace.
             EXPECT_EQ(pool(s).MacroLines[0], "MACRO1={A{B}");
             EXPECT_EQ(pool(s).MacroLines[1], "MACRO2={}");
             EXPECT_EQ(pool(s).MacroLines[2], "MACRO3={open,end}");
         }},
    });
}

TEST(DownloadPoolKeys, LinesBeyondThePoolAreCountedButNotKept)
{
    QStringList bodies;
    for (int n = 0; n < 60; ++n)
        bodies << QStringLiteral("MACROS,%1,{M%1}").arg(n);
    const Parsed p = ParseBodies(bodies);
    // Lines past the limit are still accepted, since a refusal would stall the download at that
    // number. The count reaches 60 while only entries 0 to 55 are written, so code that walks the
    // pool cannot use the count alone as its bound.
    EXPECT_EQ(p.accepted, 60);
    EXPECT_EQ(pool(*p.after).MacroLineCount, 60);
    EXPECT_EQ(pool(*p.after).MacroLines[0], "MACRO0={M0}");
    EXPECT_EQ(pool(*p.after).MacroLines[55], "MACRO55={M55}");
    EXPECT_EQ(pool(*p.after).MacroLines[56], pool(*p.before).MacroLines[56]) << "the pool holds 56 lines";
}

TEST(DownloadPoolKeys, GprsAndZentaro)
{
    const auto g = [](S s) -> const GprsConfig& { return s.GprsSettings; };
    RunKeyCases({
        {"GPRS,apn.net,pw,user,3,30,60,1,10.0.0.1,40000,90,0,ftp.host,/logs,fu,fp,5,120", "GprsSettings", [&](S, S s) {
             EXPECT_EQ(g(s).ApnServer, "apn.net");
             // The password comes before the user for the APN, but after the user for FTP.
             EXPECT_EQ(g(s).ApnPassword, "pw");
             EXPECT_EQ(g(s).ApnUser, "user");
             EXPECT_EQ(g(s).ApnRetries, 3);
             EXPECT_EQ(g(s).ApnRetryTime, 30);
             EXPECT_EQ(g(s).ApnTimeout, 60);
             EXPECT_TRUE(g(s).AlwaysConnected);
             EXPECT_EQ(g(s).ServerIp, "10.0.0.1");
             // 40000 fits the port, although the same number is too large for the retry count in
             // the next row.
             EXPECT_EQ(g(s).ServerPort, 40000);
             EXPECT_EQ(g(s).ServerTimeout, 90);
             EXPECT_FALSE(g(s).GprsEnabled);
             EXPECT_EQ(g(s).FtpServerIp, "ftp.host");
             EXPECT_EQ(g(s).FtpPath, "/logs");
             EXPECT_EQ(g(s).FtpUser, "fu");
             EXPECT_EQ(g(s).FtpPassword, "fp");
             EXPECT_EQ(g(s).FtpRetries, 5);
             EXPECT_EQ(g(s).FtpRetryTime, 120);
         }},
        {"GPRS,a,p,u,0,0,0,0,ip,0,0,0\nGPRS,a,p,u,40000,0,0,x,ip,0,0,7", "GprsSettings", [&](S b, S s) {
             EXPECT_EQ(g(s).ApnRetries, 0);   // 40000 does not fit: kept from the first line
             // "x" reads as 0 and so means false; any nonzero number, such as the 7 here, means
             // true.
             EXPECT_FALSE(g(s).AlwaysConnected);
             EXPECT_TRUE(g(s).GprsEnabled);
         }},
        {"GPRS,a", "GprsSettings", [&](S, S s) {
             // A short line does not keep old values: missing texts become empty and missing
             // numbers 0. Only a number that is present but does not fit leaves its field alone.
             EXPECT_EQ(g(s).ApnPassword, "");
             EXPECT_EQ(g(s).FtpPassword, "");
             EXPECT_EQ(g(s).ServerPort, 0);
             EXPECT_EQ(g(s).FtpRetryTime, 0);
             EXPECT_FALSE(g(s).GprsEnabled);
         }},
        {"ZTR,2,10,0.25", "ZentaroSettings", [](S, S s) {
             EXPECT_EQ(s.ZentaroSettings.ZentaroOffTime, 2);
             EXPECT_EQ(s.ZentaroSettings.ZentaroSampleRate, 10);
             EXPECT_EQ(s.ZentaroSettings.ZentaroAux1Ratio, 0.25f);
         }},
        {"ZTR,70000,7,x", "ZentaroSettings", [](S b, S s) {
             // One field that does not fit does not stop the others: 70000 is dropped, 7 is
             // stored, and the text without a number gives 0.
             EXPECT_EQ(s.ZentaroSettings.ZentaroOffTime, b.ZentaroSettings.ZentaroOffTime);
             EXPECT_EQ(s.ZentaroSettings.ZentaroSampleRate, 7);
             EXPECT_EQ(s.ZentaroSettings.ZentaroAux1Ratio, 0.0f);
         }},
    });
}
