#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

namespace GPRS {

// Defaults of GprsSettings: texts empty except both server addresses
// "0", 10 attempts 60 s apart, connection time-out 120 s, server port 0 and
// time-out 300 s, not always connected, GPRS off, 10 FTP attempts 60 s apart.
void Clear(ConfigStore& store, const ModelState& model);

// Section "GPRS": "APN_SERVER", "APN_PASS", "APN_USER", "APN_RETRIES",
// "APN_RETIME", "APN_TIMEOUT", "SERVER_IP", "SERVER_PORT", "SERVER_TIMEOUT",
// "ALWAYS_CON", "ENABLED", "FTP_IP", "FTP_PATH", "FTP_USER", "FTP_PASS",
// "FTP_RETRIES", "FTP_RETIME". The file format keeps the two passwords as
// they are.
void SaveConf(IniClass& ini, const ConfigStore& store, const ModelState& model);
// Clear, then those keys; a missing key or a value that does not convert
// leaves the default.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace GPRS
