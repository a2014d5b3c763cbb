/*
 * Sets the defaults of the GPRS settings, checks and stores what is typed into their number and
 * address boxes, and moves the settings to and from their section of the configuration file. The
 * number functions share one table of boxes, which they index by the enum value. Saving and
 * loading run the same key list, gprsKeys, once with a writer and once with a reader, so both use
 * the same keys in the same order. Typed numbers must fit the table's ranges, while numbers loaded
 * from a file are not checked against them.
 */
#include "settings/gprs_data.h"

#include "settings/device_text.h"
#include "shell/file_keys.h"

#include <QList>
#include <cstdint>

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
    // Both addresses start as "0", a form that IsAddressText accepts, so the default also passes
    // as typed text.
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

const std::array<NumberBox, NumberCount>& NumberBoxes()
{
    // Rows must follow the order of Number, because the lookups use the enum value as the index:
    // ServerPort is 3 and takes the fourth row. Apart from the port, each range stays within 16
    // bits, which the cast in StoreNumber relies on.
    static const std::array<NumberBox, NumberCount> boxes{{
        {Number::ApnRetries, ApnFrame, "Reintentos de conexion:", 2, 0, INT16_MAX},
        {Number::ApnRetryTime, ApnFrame, "Tiempo entre reintentos:", 3, INT16_MIN, INT16_MAX},
        {Number::ApnTimeout, ApnFrame, "Timeout desconexion:", 4, INT16_MIN, INT16_MAX},
        {Number::ServerPort, GprsFrame, "Puerto:", 5, 0, 65535},
        {Number::ServerTimeout, GprsFrame, "Timeout:", 4, INT16_MIN, INT16_MAX},
        {Number::FtpRetries, FtpFrame, "Reintentos de conexion:", 2, 0, INT16_MAX},
        {Number::FtpRetryTime, FtpFrame, "Tiempo entre reintentos:", 4, INT16_MIN, INT16_MAX},
    }};
    return boxes;
}

namespace {

// The 16-bit fields; the port, the one 32-bit field, is handled by the
// callers.
template <typename Config>
auto& numberField(Config& g, Number field)
{
    // Config is deduced as const for NumberValue and as non-const for StoreNumber, so one switch
    // serves both reading and writing.
    switch (field) {
    case Number::ApnRetries: return g.ApnRetries;
    case Number::ApnRetryTime: return g.ApnRetryTime;
    case Number::ApnTimeout: return g.ApnTimeout;
    case Number::ServerTimeout: return g.ServerTimeout;
    case Number::FtpRetries: return g.FtpRetries;
    case Number::FtpRetryTime:
    // A port passed in here would end up at FtpRetryTime, so callers must branch on ServerPort
    // first. The port cannot simply be returned as well, since the deduced return type allows a
    // single field type.
    case Number::ServerPort: break;
    }
    return g.FtpRetryTime;
}

} // namespace

int32_t NumberValue(const GprsConfig& g, Number field)
{
    return field == Number::ServerPort ? g.ServerPort : numberField(g, field);
}

bool NumberInRange(Number field, qint64 value)
{
    const NumberBox& box = NumberBoxes()[static_cast<int>(field)];
    return value >= box.min && value <= box.max;
}

QString NumberElement(Number field)
{
    return QString::fromUtf8(NumberBoxes()[static_cast<int>(field)].frame);
}

QString NumberCaption(Number field)
{
    QString caption = QString::fromUtf8(NumberBoxes()[static_cast<int>(field)].caption);
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

bool StoreNumber(GprsConfig& g, Number field, QStringView text)
{
    // The number check of every box, then the box's own range.
    const std::optional<int32_t> number = NumberField<int32_t>(text).value;
    // The range test comes before the narrowing cast below: 40000 for ApnTimeout exceeds 32767 and
    // is refused here, where the cast would turn it into -25536. Nothing has been written yet, so
    // a refused text leaves the field as it was.
    if (!number || !NumberInRange(field, *number))
        return false;
    const int32_t value = *number;
    if (field == Number::ServerPort)
        g.ServerPort = static_cast<int32_t>(value);
    else
        numberField(g, field) = static_cast<int16_t>(value);
    return true;
}

QString AddressCaption()
{
    return QStringLiteral("Direccion IP del servidor");
}

bool IsAddressText(QStringView text)
{
    if (text.isEmpty() || text == u"0")
        return true;
    // Empty parts are kept by the split, so "10..0.1" still gives four parts and is refused for
    // the empty one, while "10.0.0.1." gives five.
    const QList<QStringView> parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (QStringView part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        // Digits are tested one by one because toInt would also take a sign, as in "+10".
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return false;
        // With at most three digits the conversion cannot overflow. It is decimal, so "010" counts
        // as 10, and "256" is refused.
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

FieldVerdict AddressVerdict(QStringView text, bool typed)
{
    return VerdictOf(typed ? IsAddressText(text) : IsDeviceFieldText(text));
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
    // Without this reset, a key missing from the file would keep the value of the configuration
    // held before.
    Clear(store, model);
    // Every number its field can hold is kept, inside the boxes' ranges or
    // not: the download stores any attempt count or port the device sends.
    KeyReader pass(file, Section);
    gprsKeys(pass, store.GprsSettings);
}

} // namespace GPRS
