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

} // namespace GPRS

namespace GPRS {

namespace {
const QString Section = QStringLiteral("GPRS");
}

void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& /*model*/)
{
    const GprsConfig& g = store.GprsSettings;
    WriteTextKey(ini, Section, QStringLiteral("APN_SERVER"), g.ApnServer);
    WriteTextKey(ini, Section, QStringLiteral("APN_PASS"), g.ApnPassword);
    WriteTextKey(ini, Section, QStringLiteral("APN_USER"), g.ApnUser);
    WriteNumberKey(ini, Section, QStringLiteral("APN_RETRIES"), g.ApnRetries);
    WriteNumberKey(ini, Section, QStringLiteral("APN_RETIME"), g.ApnRetryTime);
    WriteNumberKey(ini, Section, QStringLiteral("APN_TIMEOUT"), g.ApnTimeout);
    WriteTextKey(ini, Section, QStringLiteral("SERVER_IP"), g.ServerIp);
    WriteNumberKey(ini, Section, QStringLiteral("SERVER_PORT"), g.ServerPort);
    WriteNumberKey(ini, Section, QStringLiteral("SERVER_TIMEOUT"), g.ServerTimeout);
    WriteFlagKey(ini, Section, QStringLiteral("ALWAYS_CON"), g.AlwaysConnected);
    WriteFlagKey(ini, Section, QStringLiteral("ENABLED"), g.GprsEnabled);
    WriteTextKey(ini, Section, QStringLiteral("FTP_IP"), g.FtpServerIp);
    WriteTextKey(ini, Section, QStringLiteral("FTP_PATH"), g.FtpPath);
    WriteTextKey(ini, Section, QStringLiteral("FTP_USER"), g.FtpUser);
    WriteTextKey(ini, Section, QStringLiteral("FTP_PASS"), g.FtpPassword);
    WriteNumberKey(ini, Section, QStringLiteral("FTP_RETRIES"), g.FtpRetries);
    WriteNumberKey(ini, Section, QStringLiteral("FTP_RETIME"), g.FtpRetryTime);
}

void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& /*translate*/)
{
    Clear(store, model);
    GprsConfig& g = store.GprsSettings;
    ReadTextKey(file, Section, u"APN_SERVER", g.ApnServer);
    ReadTextKey(file, Section, u"APN_PASS", g.ApnPassword);
    ReadTextKey(file, Section, u"APN_USER", g.ApnUser);
    ReadNumberKey(file, Section, u"APN_RETRIES", g.ApnRetries);
    ReadNumberKey(file, Section, u"APN_RETIME", g.ApnRetryTime);
    ReadNumberKey(file, Section, u"APN_TIMEOUT", g.ApnTimeout);
    ReadTextKey(file, Section, u"SERVER_IP", g.ServerIp);
    ReadNumberKey(file, Section, u"SERVER_PORT", g.ServerPort);
    ReadNumberKey(file, Section, u"SERVER_TIMEOUT", g.ServerTimeout);
    ReadFlagKey(file, Section, u"ALWAYS_CON", g.AlwaysConnected);
    ReadFlagKey(file, Section, u"ENABLED", g.GprsEnabled);
    ReadTextKey(file, Section, u"FTP_IP", g.FtpServerIp);
    ReadTextKey(file, Section, u"FTP_PATH", g.FtpPath);
    ReadTextKey(file, Section, u"FTP_USER", g.FtpUser);
    ReadTextKey(file, Section, u"FTP_PASS", g.FtpPassword);
    ReadNumberKey(file, Section, u"FTP_RETRIES", g.FtpRetries);
    ReadNumberKey(file, Section, u"FTP_RETIME", g.FtpRetryTime);
}

} // namespace GPRS
