#include "sim/sim_pty.h"

#include <chrono>
#include <deque>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// One byte at 9600 baud, 8N1: ten bits.
constexpr qint64 kByteMicros = 1042;

qint64 microsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

} // namespace

SimPty::SimPty(SimOptions options, SimHandlerTable handlers)
    : m_device(options, std::move(handlers)), m_pace(options.pace), m_maxRunMs(options.maxRunMs)
{
}

SimPty::~SimPty()
{
    stop();
}

bool SimPty::start(QString* error)
{
    char name[PATH_MAX] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    // Raw on both ends: no echo, no line editing, no CR/LF translation.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // The slave stays open here as well, so the master never reads a hang-up
    // while the program under test closes and reopens the port.
    m_path = QString::fromLocal8Bit(name);
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimPty::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

void SimPty::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    stop();
}

void SimPty::withDevice(const std::function<void(SimDevice&)>& f)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    f(m_device);
}

QStringList SimPty::log()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.log();
}

int SimPty::requestCount(const QString& prefix)
{
    int n = 0;
    for (const QString& entry : log())
        n += entry.startsWith(QStringLiteral("< ") + prefix) ? 1 : 0;
    return n;
}

QList<QByteArray> SimPty::configLines()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.options().configLines;
}

QList<QByteArray> SimPty::uploaded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_device.records.value("upload");
}

void SimPty::serve()
{
    const Clock::time_point start = Clock::now();
    const qint64 endMicros = qint64(m_maxRunMs) * 1000;

    // With pacing, every byte takes one byte time on the line each way.
    struct Timed {
        qint64 at;
        char byte;
    };
    std::deque<Timed> input;
    std::deque<Timed> output;
    qint64 lastIn = 0;
    qint64 lastOut = 0;

    while (!m_stop) {
        const qint64 now = microsSince(start);
        if (now >= endMicros)
            break;

        // Next moment something is due.
        qint64 next = std::min(endMicros, now + 20000);
        if (!input.empty())
            next = std::min(next, input.front().at);
        if (!output.empty())
            next = std::min(next, output.front().at);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (auto due = m_device.nextOutputAt())
                next = std::min(next, *due * 1000);
        }
        const bool wantWrite = !output.empty() && output.front().at <= now;
        pollfd pfd{m_master, short(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        const int waitMs = int(std::max<qint64>(0, (next - now + 999) / 1000));
        // Writable or readable ends the poll at once; otherwise it sleeps
        // until the next byte is due.
        ::poll(&pfd, 1, wantWrite ? 20 : waitMs);

        // Read what the program sent.
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            const qint64 at = microsSince(start);
            for (ssize_t i = 0; i < n; ++i) {
                lastIn = m_pace ? std::max(at, lastIn) + kByteMicros : at;
                input.push_back(Timed{lastIn, buffer[i]});
            }
        }

        const qint64 t = microsSince(start);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            QByteArray arrived;
            while (!input.empty() && input.front().at <= t) {
                arrived += input.front().byte;
                input.pop_front();
            }
            if (!arrived.isEmpty())
                m_device.receive(arrived, t / 1000);
            m_device.tick(t / 1000);
            const QByteArray out = m_device.takeOutput(t / 1000);
            for (char c : out) {
                lastOut = m_pace ? std::max(t, lastOut) + kByteMicros : t;
                output.push_back(Timed{lastOut, c});
            }
        }

        // Write what is due.
        QByteArray due;
        while (!output.empty() && output.front().at <= t) {
            due += output.front().byte;
            output.pop_front();
        }
        qsizetype done = 0;
        while (done < due.size()) {
            const ssize_t n = ::write(m_master, due.constData() + done, size_t(due.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        // What the pseudo-terminal could not take now goes first next time.
        for (qsizetype i = due.size() - 1; i >= done; --i)
            output.push_front(Timed{t, due[i]});
    }
    m_running = false;
    // Hang up: the program sees its port go away.
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
}
