#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

class Comms;

// "Leer ID": the identifier of the one 1-Wire probe connected to the device.
// The request "#FA" is answered "#05" followed by the identifier's eight
// byte values in decimal, separated by "," ("#05040,001,...,255").

enum class ProbeIdStatus {
    Read,           // eight values 0..255 came
    NotConnected,   // no link is open: nothing was sent
    Busy,           // another device operation holds the link: nothing was sent
    NoReply,        // no answer came to the request
    Malformed,      // an answer came but is not an identifier
};

struct ProbeIdResult {
    ProbeIdStatus status = ProbeIdStatus::NoReply;
    std::array<uint8_t, 8> bytes{};   // when Read
};

// Reply wait of each of the (at most three) sends.
inline constexpr int ProbeIdTimeoutMs = 500;

// The eight values of an identifier answer; empty for any other line: another
// code, fewer or more than eight values, a value that is not a whole number
// of one to three digits or lies above 255.
std::optional<std::array<uint8_t, 8>> ParseProbeIdReply(QStringView line);

// Sends "#FA" and reads the answer. Holds the link's busy flag while it runs
// and refuses, sending nothing, when the link is closed or busy. Lines that
// arrived before the request are dropped, never taken as its answer.
ProbeIdResult ReadProbeId(Comms& comms);

// Identifier half as the address boxes show it: four values of three digits
// joined by "." (bytes 0..3 or 4..7).
QString ProbeIdHalf(const std::array<uint8_t, 8>& bytes, int half);

// The message that tells the user why a read gave no identifier (Spanish,
// to be translated); empty for ProbeIdStatus::Read.
QString ProbeIdFailureText(ProbeIdStatus status);
