/*
 * Drives a QSerialPort and estimates when written bytes have really left the line. open sets the
 * line up and raises DTR; each write moves forward the moment the line falls free, from which
 * bytesToWrite works out what is still on its way. Errors arrive through onError, which closes the
 * port when the device is gone. Modem line queries silence onError through m_queryingLines, and a
 * failed query sets m_noModemLines, which stops further queries until the next open.
 */
#include "link/qt_serial_port.h"

#include <QSerialPortInfo>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/ioctl.h>
#include <termios.h>
#endif

QtSerialPort::QtSerialPort(int lineBytesPerSecond) : m_lineBytesPerSecond(std::max(0, lineBytesPerSecond))
{
    m_clock.start();
    m_lineFree.setSingleShot(true);
    m_lineFree.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_port, &QSerialPort::errorOccurred, &m_port,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort()
{
    // The handler uses members that are destroyed before m_port, so it is cut off first; an error
    // raised while closing then reaches nobody.
    QObject::disconnect(&m_port, nullptr, nullptr, nullptr);
    m_port.close();
}

bool QtSerialPort::open(const QString& nameOrPath)
{
    close();
    m_error.clear();
    m_noModemLines = false;
    m_port.setPortName(nameOrPath);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::HardwareControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // onError ignores errors while the port is not open, so a failed open records its reason
        // here, before clearError wipes it.
        m_error = QString::fromLatin1(PortErrorReason(m_port.error()));
        m_port.clearError();
        return false;
    }
    // A false result does not fail the open: a device without modem lines stays usable.
    setDtr(true);
    m_lineFreeAtUs = 0;
    return true;
}

void QtSerialPort::close()
{
    m_lineFree.stop();
    m_lineFreeAtUs = 0;
    if (m_port.isOpen()) {
        // What the driver still holds never leaves: the system would
        // otherwise send it, and hold the close until it has left.
        m_port.clear(QSerialPort::Output);
        m_port.close();
    }
    m_port.clearError();
}

bool QtSerialPort::isOpen() const
{
    return m_port.isOpen();
}

QString QtSerialPort::errorString() const
{
    return m_error;
}

bool QtSerialPort::write(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return false;
    const qint64 written = m_port.write(bytes);
    // Hand what the driver takes now to it at once instead of at the next
    // pass of the event loop.
    if (m_port.isOpen())
        m_port.flush();
    if (written > 0 && m_lineBytesPerSecond > 0) {
        const qint64 now = m_clock.nsecsElapsed() / 1000;
        // New bytes queue behind those still leaving, or start now on an idle line. At 960 bytes a
        // second, 96 bytes on an idle line put the mark 100000 us ahead, and the timer is set to
        // 100 ms; rounding up keeps it from being set shorter than the time left.
        m_lineFreeAtUs = std::max(now, m_lineFreeAtUs) + written * 1000000 / m_lineBytesPerSecond;
        m_lineFree.start(static_cast<int>((m_lineFreeAtUs - now + 999) / 1000));
    }
    return written == bytes.size();
}

qint64 QtSerialPort::bytesToWrite() const
{
    if (!m_port.isOpen())
        return 0;
    // The three counts overlap, since one byte can be in more than one of them, so the largest is
    // taken and not the sum.
    return std::max({m_port.bytesToWrite(), bytesInTheDriver(), bytesOnTheLine()});
}

qint64 QtSerialPort::bytesOnTheLine() const
{
    if (m_lineBytesPerSecond <= 0)
        return 0;
    const qint64 left = m_lineFreeAtUs - m_clock.nsecsElapsed() / 1000;
    // Rounded up, so a byte partly sent still counts: 50000 us left at 960 bytes a second gives
    // 48, and 1 us gives 1.
    return left <= 0 ? 0 : (left * m_lineBytesPerSecond + 999999) / 1000000;
}

qint64 QtSerialPort::bytesInTheDriver() const
{
#ifdef Q_OS_LINUX
    int queued = 0;
    if (::ioctl(static_cast<int>(m_port.handle()), TIOCOUTQ, &queued) == 0)
        return queued;
#endif
    return 0;
}

qint64 QtSerialPort::bytesAvailable() const
{
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

QByteArray QtSerialPort::read(qint64 maxSize)
{
    if (!m_port.isOpen() || maxSize <= 0)
        return {};
    return m_port.read(maxSize);
}

bool QtSerialPort::setDtr(bool on)
{
    if (!m_port.isOpen() || m_noModemLines)
        return false;
    m_queryingLines = true;
    const bool ok = m_port.setDataTerminalReady(on);
    m_queryingLines = false;
    if (!ok) {
        m_noModemLines = true;
        m_port.clearError();
    }
    return ok;
}

std::optional<bool> QtSerialPort::carrierDetect() const
{
    if (!m_port.isOpen() || m_noModemLines)
        return std::nullopt;
    m_queryingLines = true;
    const QSerialPort::PinoutSignals pins = m_port.pinoutSignals();
    m_queryingLines = false;
    // A failed query also returns no signals, so only the error tells it from a carrier that is
    // off.
    if (m_port.error() != QSerialPort::NoError) {
        m_noModemLines = true;
        m_port.clearError();
        return std::nullopt;
    }
    return pins.testFlag(QSerialPort::DataCarrierDetectSignal);
}

QStringList QtSerialPort::systemPortNames() const
{
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    std::sort(names.begin(), names.end(), PortNameLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error)
{
    // A device that went away shows as a resource error, or as a read error
    // when reading meets the end of the line (a hung-up terminal).
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (m_queryingLines || !gone || !m_port.isOpen())
        return;
    // Close, so every wait on the link ends at once.
    m_error = QString::fromLatin1(PortErrorReason(error));
    m_port.close();
}

const char* PortErrorReason(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return "el puerto no existe";
    case QSerialPort::PermissionError:
        return "el puerto esta en uso por otro programa o no tiene permiso para usarlo";
    case QSerialPort::OpenError:
        return "el puerto ya esta abierto";
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
        return "el dispositivo se ha desconectado";
    case QSerialPort::UnsupportedOperationError:
        return "el dispositivo no es un puerto serie o no admite su configuracion";
    default:
        return "error del puerto serie";
    }
}

bool PortNameLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs are compared whole: for "COM9" and "COM10" the runs are "9" and "10", and the
        // shorter one is the smaller number. Runs equal in value, such as "07" and "7", are passed
        // over on both sides although their lengths differ.
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i;
            qsizetype ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            // Compare as numbers: leading zeros off, then by length, then text.
            QStringView va = QStringView(a).mid(i, ei - i);
            QStringView vb = QStringView(b).mid(j, ej - j);
            // One digit is kept, so "000" becomes "0" and not an empty run.
            while (va.size() > 1 && va.front() == QLatin1Char('0'))
                va = va.sliced(1);
            while (vb.size() > 1 && vb.front() == QLatin1Char('0'))
                vb = vb.sliced(1);
            if (va.size() != vb.size())
                return va.size() < vb.size();
            if (va != vb)
                return va < vb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here; it comes first if the other has characters left, and two
    // used up together count as equal.
    return (a.size() - i) < (b.size() - j);
}
