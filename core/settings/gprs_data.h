#pragma once

#include "shell/field_rules.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <array>

#include <QStringView>

namespace GPRS {

// The page's number boxes.
enum class Number { ApnRetries, ApnRetryTime, ApnTimeout, ServerPort, ServerTimeout, FtpRetries, FtpRetryTime };
inline constexpr int NumberCount = 7;

// The page's three frames, before translation.
inline constexpr const char* ApnFrame = "Parametros de la APN";
inline constexpr const char* GprsFrame = "Parametros GPRS";
inline constexpr const char* FtpFrame = "Parametros FTP";

struct NumberBox {
    Number field;
    const char* frame;     // the title of the frame it stands in, before translation
    const char* caption;   // the label beside the box, before translation
    int maxLength;         // characters the user can type
    int32_t min;           // values the field takes
    int32_t max;
};
// The seven boxes in field order. Attempt counts cannot be negative and the
// server port is a TCP port, 0..65535.
const std::array<NumberBox, NumberCount>& NumberBoxes();

int32_t NumberValue(const GprsConfig& g, Number field);
// Whether value fits the field's range: the rule of the box, typed or not.
bool NumberInRange(Number field, qint64 value);
// A box as a refusal names it, like the page does: its frame as the element
// ("Parametros GPRS") and its caption without the ":" ("Puerto"), in Spanish.
QString NumberElement(Number field);
QString NumberCaption(Number field);
// A box's text into its field: a whole number (blanks around it allowed)
// within the field's range. Any other text leaves the field and gives false:
// the page paints the box red.
bool StoreNumber(GprsConfig& g, Number field, QStringView text);

// What the user may type into a server address box: a dotted address of
// four numbers 0..255 of one to three digits ("10.0.0.1",
// "010.000.000.001"), the default "0", or nothing (a device without a
// server).
bool IsAddressText(QStringView text);
// The rule of an address box. Typed, its text must be an address
// (IsAddressText). Shown from the store, it is the device's own text as a
// download stores it, or a file's: any text a statement can carry, a host
// name ("datos.ejemplo.net") or an address the box would not take typed, is
// kept, saved and sent unchanged.
FieldVerdict AddressVerdict(QStringView text, bool typed);
// The caption the two address boxes share (their frames tell them apart).
QString AddressCaption();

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
// Clear, then those keys; a missing key or a value that does not convert to
// the field's type leaves the default. A number outside its box's range
// (NumberBoxes) is kept as written, as the download keeps it.
void RestoreConf(const IniFile& file, ConfigStore& store, const ModelState& model, const TranslateFn& translate = {});

} // namespace GPRS
