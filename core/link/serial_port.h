#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The one serial port of the link, as the link uses it. The real port runs
// 9600 baud, 8 data bits, no parity, 1 stop bit, RTS/CTS handshaking, DTR on.
// Tests use a scripted fake.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens a port by system name ("ttyUSB0") or by path ("/dev/pts/3").
    // False when it cannot be opened; errorString() then says why.
    virtual bool open(const QString& nameOrPath) = 0;
    // Closes the port; pending output is dropped. Closing a closed port does
    // nothing.
    virtual void close() = 0;
    // False after close() and after the port went away (unplugged adapter,
    // hung-up pseudo-terminal).
    virtual bool isOpen() const = 0;
    // Why the last failure happened (opening, or losing the port): a short
    // Spanish text that the link translates and shows after the port name.
    virtual QString errorString() const = 0;

    // Queues bytes for sending; false when the port is closed or refuses them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Bytes queued by write() that have not yet left for the line.
    virtual qint64 bytesToWrite() const = 0;
    // Received bytes waiting to be read.
    virtual qint64 bytesAvailable() const = 0;
    // Takes up to maxSize received bytes (possibly none).
    virtual QByteArray read(qint64 maxSize) = 0;

    // Data-terminal-ready line; false when the line cannot be set (a
    // pseudo-terminal has none), which is not an error for the link.
    virtual bool setDtr(bool on) = 0;
    // Carrier-detect line while open; empty when the port cannot report it.
    virtual std::optional<bool> carrierDetect() const = 0;

    // Names of the system's serial devices, in ascending order.
    virtual QStringList systemPortNames() const = 0;
};
