/*
 * Asks the device for the identifier of its 1-Wire probe and turns the answer into eight bytes,
 * address text or a message for the user. ReadProbeId checks the link, claims it, sends the
 * request and passes the reply to ParseProbeIdReply. Each way to fail has its own status, which
 * ProbeIdFailureText puts into words.
 */
#include "channels_ext/probe_id.h"

#include "link/comms.h"
#include "shell/text_forms.h"

#include <QStringList>

std::optional<std::array<uint8_t, 8>> ParseProbeIdReply(QStringView line)
{
    if (!line.startsWith(u"#05"))
        return std::nullopt;
    // No comma follows the code, so "#05040,001" gives "040" as its first field. Empty fields are
    // kept: a trailing comma makes a ninth one and the line is refused.
    const QList<QStringView> fields = line.mid(3).split(u',');
    if (fields.size() != 8)
        return std::nullopt;
    std::array<uint8_t, 8> bytes{};
    for (int k = 0; k < 8; ++k) {
        const QStringView f = fields[k];
        if (f.isEmpty() || f.size() > 3)
            return std::nullopt;
        // Checked digit by digit because toInt would also accept a sign, as in "+12".
        for (QChar c : f)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        const int value = f.toInt();
        if (value > 255)
            return std::nullopt;
        bytes[k] = static_cast<uint8_t>(value);
    }
    return bytes;
}

ProbeIdResult ReadProbeId(Comms& comms)
{
    ProbeIdResult result;
    if (!comms.isOpen()) {
        result.status = ProbeIdStatus::NotConnected;
        return result;
    }
    // Has to live until the function returns, since the link counts as busy only while this scope
    // exists.
    CommsBusyScope busy(comms);
    if (!busy) {
        result.status = ProbeIdStatus::Busy;
        return result;
    }
    // TxSer drops the lines still arriving before it sends, and returns no
    // line when no answer came to any of its sends.
    const LinkReply reply = comms.TxSer(QStringLiteral("#FA"), ProbeIdTimeoutMs);
    if (!reply) {
        result.status = ProbeIdStatus::NoReply;
        return result;
    }
    const auto bytes = ParseProbeIdReply(reply.text());
    if (!bytes) {
        result.status = ProbeIdStatus::Malformed;
        return result;
    }
    result.status = ProbeIdStatus::Read;
    result.bytes = *bytes;
    return result;
}

QString ProbeIdHalf(const std::array<uint8_t, 8>& bytes, int half)
{
    QStringList groups;
    for (int k = 0; k < 4; ++k)
        groups << PlainNumber(bytes[half * 4 + k], 3);
    return groups.join(QLatin1Char('.'));
}

QString ProbeIdFailureText(ProbeIdStatus status)
{
    switch (status) {
    case ProbeIdStatus::Read: return {};
    case ProbeIdStatus::NotConnected: return QStringLiteral("No hay comunicacion con el equipo");
    case ProbeIdStatus::Busy: return QStringLiteral("El equipo esta ocupado con otra operacion");
    case ProbeIdStatus::NoReply: return QStringLiteral("El equipo no ha respondido");
    case ProbeIdStatus::Malformed: return QStringLiteral("Respuesta del equipo no valida");
    }
    return {};
}
