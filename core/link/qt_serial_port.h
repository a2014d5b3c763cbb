#pragma once

#include "link/serial_port.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

// The real serial port on QSerialPort: 9600 baud, 8N1, RTS/CTS handshaking,
// DTR asserted. A pseudo-terminal has no modem lines: failing to set DTR or
// to read carrier detect there is not an error. When the device goes away
// while open (adapter unplugged, pseudo-terminal hung up: a resource error,
// or a read that meets the end of the line) the port closes itself and keeps
// a description in errorString().
//
// bytesToWrite() counts a byte until it has left on the line, not only until
// the system's driver took it: the driver queues far more than a line at
// 9600 baud carries in a reply window, so the bytes the driver still holds
// (where it says) and the line's own pace (960 bytes a second, ten bits a
// byte) both count.
class QtSerialPort : public SerialPort {
public:
    static constexpr int LineBytesPerSecond = 960;   // 9600 baud, 8N1

    // lineBytesPerSecond: the pace of the line; 0 counts a byte as gone once
    // the driver took it (a pseudo-terminal whose other end reads at once).
    explicit QtSerialPort(int lineBytesPerSecond = LineBytesPerSecond);
    ~QtSerialPort() override;

    bool open(const QString& nameOrPath) override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override;

    bool write(const QByteArray& bytes) override;
    qint64 bytesToWrite() const override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxSize) override;

    bool setDtr(bool on) override;
    std::optional<bool> carrierDetect() const override;

    QStringList systemPortNames() const override;

private:
    void onError(QSerialPort::SerialPortError error);

    // Bytes written that the line has not carried yet, by its pace.
    qint64 bytesOnTheLine() const;
    // Bytes the system's driver still holds.
    qint64 bytesInTheDriver() const;

    mutable QSerialPort m_port;
    const int m_lineBytesPerSecond;
    QElapsedTimer m_clock;
    qint64 m_lineFreeAtUs = 0;   // when the last byte written will have left
    // Fires when the written bytes have left, so a wait on bytesToWrite()
    // looks again at once.
    QTimer m_lineFree;
    QString m_error;
    mutable bool m_noModemLines = false;   // the device answered a line query with an error
    mutable bool m_queryingLines = false;  // errors raised by a line query are not a lost port
};

// Why the port failed, in Spanish for the translation table ("el puerto no
// existe"): what errorString() reports after a failed open or a lost port.
const char* PortErrorReason(QSerialPort::SerialPortError error);

// Orders port names the way a person reads them: "ttyS2" before "ttyS10".
bool PortNameLess(const QString& a, const QString& b);
