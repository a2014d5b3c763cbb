// The macro and equation pool, the GPRS settings and the cathodic-protection
// (Zentaro) settings.

#include "link/download_line.h"

#include <limits>

namespace {

// One line of the pool: "MACRO" n "={" body "}" or "F" n "={" body "}".
// Macros and equations share the pool and take its entries in the order
// their lines arrive; lines beyond the device's 56 (entries 0..55) are
// counted but not kept, so the count tells that some were left out.
void poolLine(DownloadLine& line, const QString& prefix)
{
    MacroTableConfig& pool = line.store.MacroTable;
    const int16_t number = line.index(2).value_or(0);
    if (pool.MacroLineCount >= 0 && pool.MacroLineCount < MacroPoolUsed)
        pool.MacroLines[static_cast<std::size_t>(pool.MacroLineCount)] =
            prefix + PlainNumber(number) + QStringLiteral("={") + line.braceBody() + QLatin1Char('}');
    if (pool.MacroLineCount < std::numeric_limits<int16_t>::max())
        ++pool.MacroLineCount;
}

void gprs(DownloadLine& line)
{
    GprsConfig& g = line.store.GprsSettings;
    g.ApnServer = line.text(2);
    g.ApnPassword = line.text(3);
    g.ApnUser = line.text(4);
    Put(g.ApnRetries, line.int16(5));
    Put(g.ApnRetryTime, line.int16(6));
    Put(g.ApnTimeout, line.int16(7));
    g.AlwaysConnected = line.flag(8);
    g.ServerIp = line.text(9);
    Put(g.ServerPort, line.int32(10));
    Put(g.ServerTimeout, line.int16(11));
    g.GprsEnabled = line.flag(12);
    g.FtpServerIp = line.text(13);
    g.FtpPath = line.text(14);
    g.FtpUser = line.text(15);
    g.FtpPassword = line.text(16);
    Put(g.FtpRetries, line.int16(17));
    Put(g.FtpRetryTime, line.int16(18));
}

void zentaro(DownloadLine& line)
{
    ZentaroConfig& z = line.store.ZentaroSettings;
    Put(z.ZentaroOffTime, line.int16(2));
    Put(z.ZentaroSampleRate, line.int16(3));
    Put(z.ZentaroAux1Ratio, line.single(4));
}

} // namespace

void AddPoolKeys(KeyTable& table)
{
    table.insert(QStringLiteral("MACROS"), [](DownloadLine& l) { poolLine(l, QStringLiteral("MACRO")); });
    table.insert(QStringLiteral("F"), [](DownloadLine& l) { poolLine(l, QStringLiteral("F")); });
    table.insert(QStringLiteral("GPRS"), gprs);
    table.insert(QStringLiteral("ZTR"), zentaro);
}
