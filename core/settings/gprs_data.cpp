#include "settings/gprs_data.h"

namespace GPRS {

void Clear(ConfigStore& store, const ModelState& /*model*/)
{
    GprsConfig& g = store.GprsSettings;
    g.ApnServer.clear();
    g.ApnPassword.clear();
    g.ApnUser.clear();
    g.ApnRetries = 10;
    g.ApnRetryTime = 60;
    g.ApnTimeout = 120;
    g.AlwaysConnected = false;
    g.GprsEnabled = false;
    g.ServerIp = QStringLiteral("0");
    g.ServerPort = 0;
    g.ServerTimeout = 300;
    g.FtpServerIp = QStringLiteral("0");
    g.FtpPath.clear();
    g.FtpUser.clear();
    g.FtpPassword.clear();
    g.FtpRetries = 10;
    g.FtpRetryTime = 60;
}

} // namespace GPRS
