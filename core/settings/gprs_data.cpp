#include "settings/gprs_data.h"

#include "shell/file_keys.h"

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

namespace {

const QString Section = QStringLiteral("GPRS");

// The section's keys in file order.
template <typename Pass, typename Gprs>
void gprsKeys(Pass& p, Gprs& g)
{
    p.text(QStringLiteral("APN_SERVER"), g.ApnServer);
    p.text(QStringLiteral("APN_PASS"), g.ApnPassword);
    p.text(QStringLiteral("APN_USER"), g.ApnUser);
    p.number(QStringLiteral("APN_RETRIES"), g.ApnRetries);
    p.number(QStringLiteral("APN_RETIME"), g.ApnRetryTime);
    p.number(QStringLiteral("APN_TIMEOUT"), g.ApnTimeout);
    p.text(QStringLiteral("SERVER_IP"), g.ServerIp);
    p.number(QStringLiteral("SERVER_PORT"), g.ServerPort);
    p.number(QStringLiteral("SERVER_TIMEOUT"), g.ServerTimeout);
    p.flag(QStringLiteral("ALWAYS_CON"), g.AlwaysConnected);
    p.flag(QStringLiteral("ENABLED"), g.GprsEnabled);
    p.text(QStringLiteral("FTP_IP"), g.FtpServerIp);
    p.text(QStringLiteral("FTP_PATH"), g.FtpPath);
    p.text(QStringLiteral("FTP_USER"), g.FtpUser);
    p.text(QStringLiteral("FTP_PASS"), g.FtpPassword);
    p.number(QStringLiteral("FTP_RETRIES"), g.FtpRetries);
    p.number(QStringLiteral("FTP_RETIME"), g.FtpRetryTime);
}

} // namespace

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    KeyWriter pass(ini, Section);
    gprsKeys(pass, store.GprsSettings);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    KeyReader pass(file, Section);
    gprsKeys(pass, store.GprsSettings);
}

} // namespace GPRS
