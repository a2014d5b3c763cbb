#pragma once

#include "sim/sim_device.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Serves a SimDevice on the master side of a pseudo-terminal from a thread
// of its own. The program under test opens portPath() (/dev/pts/N) like any
// serial port; a pseudo-terminal has no modem lines (DTR, carrier detect).
// The simulator stops by itself after options.maxRunMs, or at stop(); the
// port then hangs up, as an unplugged adapter would.
class SimPty {
public:
    explicit SimPty(SimOptions options, SimHandlerTable handlers = DefaultSimHandlers());
    ~SimPty();
    SimPty(const SimPty&) = delete;
    SimPty& operator=(const SimPty&) = delete;

    // Opens the pseudo-terminal (raw mode) and starts serving.
    bool start(QString* error = nullptr);
    QString portPath() const { return m_path; }
    // Stops serving and hangs up the pseudo-terminal.
    void stop();
    bool running() const { return m_running; }
    // Blocks until the simulator has stopped (by stop() or its time bound).
    void wait();

    // Runs f on the device while the serving thread is held (to read what
    // happened, or to change a fault while running).
    void withDevice(const std::function<void(SimDevice&)>& f);
    QStringList log();
    // How many requests the device received that start with prefix ("#45000").
    int requestCount(const QString& prefix);
    // The device's configuration lines as it would serve them now.
    QList<QByteArray> configLines();
    // The statements of the last upload the device confirmed.
    QList<QByteArray> uploaded();

private:
    void serve();

    std::mutex m_mutex;
    SimDevice m_device;
    bool m_pace;
    int m_maxRunMs;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};
