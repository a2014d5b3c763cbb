#pragma once

#include "link/serial_port.h"

#include <QSerialPort>

// The real serial port on QSerialPort: 9600 baud, 8N1, RTS/CTS handshaking,
// DTR asserted. A pseudo-terminal has no modem lines: failing to set DTR or
// to read carrier detect there is not an error. When the device goes away
// while open (adapter unplugged, pseudo-terminal hung up: a resource error,
// or a read that meets the end of the line) the port closes itself and keeps
// a description in errorString().
class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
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

    mutable QSerialPort m_port;
    QString m_error;
    mutable bool m_noModemLines = false;   // the device answered a line query with an error
    mutable bool m_queryingLines = false;  // errors raised by a line query are not a lost port
};

// Orders port names the way a person reads them: "ttyS2" before "ttyS10".
bool PortNameLess(const QString& a, const QString& b);
