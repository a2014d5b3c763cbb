/*
 * Reads a firmware image and a RAM loader as Intel HEX text, checks every record, and sends both
 * over the serial link in a fixed exchange. The checks parse the text but hand on the file bytes
 * unchanged, so line ends go out too. Sending claims the link's busy flag, has the flash erased,
 * streams the image while watching for the device's dots, then requests and streams the loader.
 * Each step starts only after the one before it has succeeded, and the first failure ends the
 * exchange without a retry.
 */
#include "tools/firmware.h"

#include "link/comms.h"
#include "link/link_clock.h"
#include "link/serial_port.h"
#include "shell/device_state.h"

#include <QFile>
#include <algorithm>

namespace {

// The image goes out in small chunks, with never more than a tenth of a
// second of line time queued in the port: the line is kept busy while the
// window's events keep running between chunks.
constexpr qint64 kChunk = 32;
constexpr qint64 kQueued = 128;

// Both letter cases count as digits; -1 marks any other character, so callers must test for it
// before combining two digits.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QString fileLabel(bool loader, const TranslateFn& translate)
{
    return TranslateWith(translate, loader ? QStringLiteral("Archivo RamStager") : QStringLiteral("Archivo de firmware"));
}

// Returns the raw bytes only when opening, reading and record checking all succeed. The error
// pointer may be null, in which case the failure shows only as an empty result.
std::optional<QByteArray> readChecked(const QString& path, bool loader, const TranslateFn& translate, QString* error)
{
    const QString head = fileLabel(loader, translate) + QLatin1Char(' ') + path + QStringLiteral(": ");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = head + TranslateWith(translate, QStringLiteral("no se puede abrir")) + QStringLiteral(" (")
                + file.errorString() + QLatin1Char(')');
        return std::nullopt;
    }
    QByteArray data = file.readAll();
    // readAll gives back whatever it got before a read error, so the error state must be tested or
    // a truncated file would go on to the record check.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = head + TranslateWith(translate, QStringLiteral("no se puede leer")) + QStringLiteral(" (")
                + file.errorString() + QLatin1Char(')');
        return std::nullopt;
    }
    if (const std::optional<HexFault> fault = IntelHexFault(data)) {
        if (error) {
            *error = head + TranslateWith(translate, QStringLiteral("no es un archivo Intel HEX valido")) + QStringLiteral(": ")
                + TranslateWith(translate, fault->reason);
            if (fault->line > 0)
                *error += QStringLiteral(" (") + TranslateWith(translate, QStringLiteral("linea")) + QLatin1Char(' ')
                    + QString::number(fault->line) + QLatin1Char(')');
        }
        return std::nullopt;
    }
    return data;
}

} // namespace

// Walks the data line by line and returns at the first fault. For example ":00000001FF" passes: 11
// characters, five bytes 00 00 00 01 FF, count 0 + 5 = 5, sum 256, which is 0 in eight bits.
std::optional<HexFault> IntelHexFault(const QByteArray& data)
{
    bool endSeen = false;
    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        // One line: up to CR, LF or the end; CR LF counts as one line end.
        qsizetype end = pos;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n')
            ++end;
        const QByteArray line = data.mid(pos, end - pos);
        // Blank lines are counted as well, so a reported number matches what a text editor shows.
        ++lineNumber;
        pos = end;
        if (pos < data.size() && data[pos] == '\r')
            ++pos;
        if (pos < data.size() && data[pos] == '\n')
            ++pos;

        // This also keeps the line[0] below from touching an empty line.
        if (line.trimmed().isEmpty())
            continue;
        if (endSeen)
            return HexFault{QStringLiteral("hay datos tras el registro de fin de archivo"), lineNumber};
        // The shortest record is ":" plus ten digits: count, two address bytes, type and checksum.
        // An even number of digits lets the pair loop read line[i + 1] without passing the end.
        // Spaces around a record are not tolerated.
        if (line[0] != ':' || line.size() < 11 || (line.size() - 1) % 2 != 0)
            return HexFault{QStringLiteral("registro mal formado"), lineNumber};
        QByteArray bytes;
        for (qsizetype i = 1; i < line.size(); i += 2) {
            const int high = hexValue(line[i]);
            const int low = hexValue(line[i + 1]);
            if (high < 0 || low < 0)
                return HexFault{QStringLiteral("registro mal formado"), lineNumber};
            bytes += char(high * 16 + low);
        }
        // The count byte covers the data alone; the other five bytes are fixed. A count of 16
        // therefore needs 21 bytes, or 43 characters with the colon.
        if (static_cast<uint8_t>(bytes[0]) + 5 != bytes.size())
            return HexFault{QStringLiteral("registro mal formado"), lineNumber};
        // The checksum byte makes the whole record add up to 0 modulo 256. The casts keep bytes
        // above 127 from being added as negative numbers where char is signed.
        uint8_t sum = 0;
        for (char b : bytes)
            sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(b));
        if (sum != 0)
            return HexFault{QStringLiteral("suma de control incorrecta"), lineNumber};
        const int type = static_cast<uint8_t>(bytes[3]);
        if (type > 5)
            return HexFault{QStringLiteral("tipo de registro desconocido"), lineNumber};
        // The scan goes on after the end record so that any later non-blank line is reported.
        if (type == 1)
            endSeen = true;
    }
    // Only a file of zero bytes gets here with no line counted; one made of blank lines is
    // reported as lacking its end record.
    if (lineNumber == 0)
        return HexFault{QStringLiteral("el archivo esta vacio"), 0};
    if (!endSeen)
        return HexFault{QStringLiteral("falta el registro de fin de archivo"), 0};
    return std::nullopt;
}

bool NamesRamLoader(const QString& loaderPath)
{
    // The whole path is searched, so a folder of that name is enough: "RamStager/a.hex" is
    // accepted.
    return loaderPath.contains(QLatin1String("RamStager"), Qt::CaseSensitive);
}

// The loader's name is tested before either file is opened, and the image is checked before the
// loader, so error describes the first problem alone.
std::optional<FirmwareFiles> ReadFirmwareFiles(const QString& imagePath, const QString& loaderPath,
                                               const TranslateFn& translate, QString* error)
{
    if (!NamesRamLoader(loaderPath)) {
        if (error)
            *error = fileLabel(true, translate) + QLatin1Char(' ') + loaderPath + QStringLiteral(": ")
                + TranslateWith(translate, QStringLiteral("la ruta no contiene RamStager"));
        return std::nullopt;
    }
    std::optional<QByteArray> image = readChecked(imagePath, false, translate, error);
    if (!image)
        return std::nullopt;
    std::optional<QByteArray> loader = readChecked(loaderPath, true, translate, error);
    if (!loader)
        return std::nullopt;
    return FirmwareFiles{std::move(*image), std::move(*loader)};
}

FirmwareLoader::Result FirmwareLoader::Send(const FirmwareFiles& files)
{
    // Refusals for a missing or busy link return without touching the status text; only an
    // exchange that has begun can show the error.
    if (!m_comms.port().isOpen() || !m_comms.device().ConnectionActive)
        return Result::NotConnected;
    CommsBusyScope busy(m_comms);
    if (!busy)
        return Result::Busy;
    if (exchange(files))
        return Result::Done;
    fail();
    return Result::Failed;
}

void FirmwareLoader::fail()
{
    if (status)
        status(QStringLiteral("¡Error!"));
}

bool FirmwareLoader::exchange(const FirmwareFiles& files)
{
    auto say = [this](const char* text) {
        if (status)
            status(QString::fromUtf8(text));
    };
    say("Borrando flash...");
    if (m_comms.TxSer(QStringLiteral("#F0"), timings.eraseMs).text() != QLatin1String("#DWLD_ERASING"))
        return false;
    // The erase is reported in two lines: the first answers the request, the second arrives
    // unasked when the flash is ready, hence a plain receive with its own longer wait.
    if (m_comms.RxSer(timings.readyMs).text() != QLatin1String("#DWLD_READY"))
        return false;

    say("Cargando imagen...");
    if (progress)
        progress(0, files.image.size());
    if (!stream(files.image, true))
        return false;
    // Taking this line here keeps it from being read as the answer to "#F1".
    m_comms.RxSer(timings.afterImageMs);   // whatever the device says: not examined

    say("Cargando RamStager en RAM...");
    if (m_comms.TxSer(QStringLiteral("#F1"), timings.ramReadyMs).text() != QLatin1String("#DWLD_RAM_READY"))
        return false;
    // The loader is streamed without dot checks and without progress, which therefore stays at the
    // image's total.
    if (!stream(files.loader, false))
        return false;

    say("Escribiendo imagen en flash, espere a que el led parpadee de nuevo...");
    return true;
}

// Sends data in chunks while draining what the device sends. With checkEcho, each full stretch
// must bring its own "..."; without it, received bytes are read and dropped.
bool FirmwareLoader::stream(const QByteArray& data, bool checkEcho)
{
    SerialPort& port = m_comms.port();
    LinkClock& clock = m_comms.clock();
    const qint64 total = data.size();
    QByteArray received;   // since the last echo check
    auto collect = [&] {
        const qint64 waiting = port.bytesAvailable();
        if (waiting > 0) {
            const QByteArray bytes = port.read(waiting);
            // Bytes are accumulated, so dots split across two reads are still found.
            if (checkEcho)
                received += bytes;
        }
    };
    auto echoed = [&] { return received.contains("..."); };

    qint64 sent = 0;
    // The stretch end is the next checkpoint. An image of 20000 bytes has them at 8193, 16386 and
    // 20000.
    qint64 stretchEnd = checkEcho ? std::min(total, FirmwareEchoStretch) : total;
    while (sent < total) {
        // Room in the port's queue; a port that takes nothing for a long
        // while (or closes) ends the transfer.
        if (port.bytesToWrite() + kChunk > kQueued) {
            const bool room = clock.waitFor(timings.stallMs, [&] {
                collect();
                return !port.isOpen() || port.bytesToWrite() + kChunk <= kQueued;
            });
            // The wait also ends when the port closes, so its success alone does not prove there
            // is room.
            if (!room || !port.isOpen())
                return false;
        }
        const qint64 limit = checkEcho ? stretchEnd : total;
        // Cutting the chunk at the checkpoint makes sent land on it exactly: 256 chunks of 32
        // bytes, then one of a single byte, give 8193.
        const qint64 n = std::min(kChunk, limit - sent);
        if (!port.write(data.mid(sent, n)))
            return false;
        sent += n;
        collect();
        if (progress && checkEcho)
            progress(sent, total);

        // A shorter last stretch needs no dots: with 20000 bytes, the remainder 3614 skips the
        // check.
        if (checkEcho && sent == stretchEnd && sent % FirmwareEchoStretch == 0) {
            // The whole stretch has left the port: the device must have
            // answered "..." within it (or answers right at its end).
            const bool gone = clock.waitFor(timings.stallMs, [&] {
                collect();
                return !port.isOpen() || port.bytesToWrite() == 0;
            });
            if (!gone || !port.isOpen())
                return false;
            if (!echoed() && !clock.waitFor(timings.dotsGraceMs, [&] {
                    collect();
                    return echoed() || !port.isOpen();
                }))
                return false;
            // The grace wait may have ended because the port closed, so the dots are tested again.
            if (!echoed())
                return false;
            // Dots of this stretch must not count for the next one.
            received.clear();
        }
        if (checkEcho && sent == stretchEnd)
            stretchEnd = std::min(total, stretchEnd + FirmwareEchoStretch);
    }
    // Everything handed over: let it leave before the next request.
    clock.waitFor(timings.stallMs, [&] {
        collect();
        return !port.isOpen() || port.bytesToWrite() == 0;
    });
    return port.isOpen();
}
