#pragma once

#include "shell/translate_fn.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class Comms;

// Firmware update over the serial link: the device erases its flash, takes
// the firmware image as the raw bytes of its Intel HEX file, then takes a
// RAM loader the same way and writes the image into its flash on its own.

// What is wrong with an Intel HEX file, as a Spanish text (translated by the
// caller): empty when every record is ":" followed by pairs of hexadecimal
// digits whose count and checksum agree, blank lines apart, and the file
// ends with the end-of-file record (nothing but line ends after it).
// The line number of a faulty record is given in `line` (from 1).
struct HexFault {
    QString reason;   // "suma de control incorrecta"
    int line = 0;     // 0: the file as a whole
};
std::optional<HexFault> IntelHexFault(const QByteArray& data);

// The loader file is recognised by its name: the path holds "RamStager"
// (exact letter case).
bool NamesRamLoader(const QString& loaderPath);

struct FirmwareFiles {
    QByteArray image;
    QByteArray loader;
};

// Reads both files whole and checks them before anything is sent. On
// failure, `error` says which file and why (translated), and nothing is
// returned.
std::optional<FirmwareFiles> ReadFirmwareFiles(const QString& imagePath, const QString& loaderPath,
                                               const TranslateFn& translate, QString* error);

// Waits of the exchange (the device's own times; tests shorten them).
struct FirmwareTimings {
    int eraseMs = 10000;       // answer "#DWLD_ERASING" to "#F0"
    int readyMs = 50000;       // "#DWLD_READY" once the flash is erased
    int afterImageMs = 10000;  // the line that follows the image (not examined)
    int ramReadyMs = 20000;    // answer "#DWLD_RAM_READY" to "#F1"
    int dotsGraceMs = 2000;    // a "..." due at the end of a stretch may come this late
    int stallMs = 5000;        // the port took no byte for this long: the transfer fails
};

// Image bytes within which the device must have answered "...".
inline constexpr qint64 FirmwareEchoStretch = 8193;

// The exchange. Status texts are Spanish (the caller translates them);
// progress runs over the image's bytes.
class FirmwareLoader {
public:
    explicit FirmwareLoader(Comms& comms) : m_comms(comms) {}

    FirmwareTimings timings;
    std::function<void(const QString& status)> status;
    std::function<void(qint64 done, qint64 total)> progress;

    enum class Result { Done, Failed, Busy, NotConnected };

    // Erase, image, loader. Takes the link's busy flag for the whole
    // exchange (Busy, nothing sent, while another operation holds it). On
    // Done the device is writing its flash and the link should be closed.
    // Every byte of both files is sent.
    Result Send(const FirmwareFiles& files);

private:
    bool exchange(const FirmwareFiles& files);
    bool stream(const QByteArray& data, bool checkEcho);
    void fail();

    Comms& m_comms;
};
