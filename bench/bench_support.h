#pragma once

// Pieces the benchmarks share: prompts that answer nothing, the median of
// timed rounds, the line of a figure measured in milliseconds, the line time
// of a transfer, a paced link to the simulated datalogger and the program's
// main window with its link.

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/device_state.h"
#include "shell/models.h"
#include "shell/program_pages.h"
#include "shell/prompts.h"
#include "sim/sim_pty.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

// Shows nothing and answers no; counts the messages it was given.
class SilentPrompts : public UserPrompts {
public:
    int messages = 0;
    void message(const QString&, const QString&) override { ++messages; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> askPassword() override { return std::nullopt; }
};

// The median of the rounds, so one hiccup does not count.
inline double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Prints "<figure>: <ms> ms (target <target> ms) ok", or MISSED; false when
// the target is missed.
inline bool ReportMs(const char* figure, double ms, double targetMs)
{
    const bool ok = ms <= targetMs;
    std::printf("%s: %.2f ms (target %.0f ms) %s\n", figure, ms, targetMs, ok ? "ok" : "MISSED");
    return ok;
}

// Seconds the line needs for these bytes at 9600 baud, ten bits a byte.
inline double WireSeconds(qint64 bytes)
{
    return static_cast<double>(bytes) / QtSerialPort::LineBytesPerSecond;
}

// The simulated datalogger of options on a pseudo-terminal and the link to
// it over a port paced as the 9600-baud line.
struct BenchLink {
    BenchLink(ModelState& model, SimOptions options) : sim(std::move(options)), comms(port, clock, prompts, device, model)
    {
    }

    // Starts the simulator and opens the link; false, said on stderr under
    // the program's name, when either fails.
    bool open(const char* program)
    {
        QString error;
        if (!sim.start(&error)) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(error));
            return false;
        }
        if (!comms.StartComs(sim.portPath(), QString())) {
            std::fprintf(stderr, "%s: no link to the simulator\n", program);
            return false;
        }
        return true;
    }

    SimPty sim;
    QtSerialPort port;
    QtLinkClock clock;
    SilentPrompts prompts;
    DeviceState device;
    Comms comms;
};

// The program as it starts: target selected, the language already chosen,
// its window with the link behind it (no device). Install the windows, then
// start().
struct BenchProgram {
    explicit BenchProgram(const char* target)
    {
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", QString::fromLatin1(target)}};
        shell.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        shell.core().hooks.askLanguage = [] {};
    }

    void start()
    {
        shell.start({});
        shell.window().show();
    }

    QTemporaryDir dir;
    MemorySettingsStore settings;
    SilentPrompts prompts;
    Lang lang;
    ModelState model;
    DeviceState device;
    ApplicationShell shell{settings, lang, model, device, &prompts};
    QtSerialPort port;
    QtLinkClock clock;
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pcClock;
    CommsHubLink link{comms, shell.store(), model, pcClock};
    ConfigFileHubFiles files{shell.store(), model, prompts};
    ProgramServices services{comms, link, pcClock, files};
};
