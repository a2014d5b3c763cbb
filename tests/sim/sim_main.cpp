// bravik-sim: a simulated datalogger on a pseudo-terminal.
//
//   bravik-sim [--fixture FILE] [--password DIGITS] [--modem] [--pace]
//              [--reply-delay MS] [--max-seconds S]
//              [--corrupt-reply N] [--silent-request N] [--noise TEXT]
//              [--noise-reply N] [--reject-password] [--password-forever]
//              [--dial-reply TEXT] [--at-reply TEXT] [--cme-busy N] [--no-echo]
//
// Prints the pseudo-terminal's path on the first line of its output, serves
// until the time bound (default 60 s) or SIGINT/SIGTERM, then prints its log.
#include "sim/sim_pty.h"

#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {
// The handler only sets this flag, of a type that a signal handler may write; the main loop does
// the stopping, since joining a thread or printing is not allowed inside a handler.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int)
{
    g_stop = 1;
}
} // namespace

// Exits with 2 for a bad option or fixture, 1 when the pseudo-terminal cannot be started, and 0
// after a normal run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    SimOptions options;
    options.maxRunMs = 60000;
    // Moves i on to the value, so the loop does not take it for an option. Whatever follows is
    // taken, even text that starts with "--".
    auto value = [&](int& i) -> QString {
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "bravik-sim: %s needs a value\n", qPrintable(args[i]));
            std::exit(2);
        }
        return args[++i];
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--fixture")) {
            QString error;
            // A second --fixture adds to the lists of the first.
            if (!LoadSimFixture(value(i), options, &error)) {
                std::fprintf(stderr, "bravik-sim: %s\n", qPrintable(error));
                return 2;
            }
        } else if (a == QLatin1String("--password")) {
            options.password = value(i);
        } else if (a == QLatin1String("--modem")) {
            options.modem.enabled = true;
        } else if (a == QLatin1String("--pace")) {
            options.pace = true;
        } else if (a == QLatin1String("--reply-delay")) {
            // toInt gives 0 for text that is not a number, here and in the other numeric options.
            options.replyDelayMs = value(i).toInt();
        } else if (a == QLatin1String("--max-seconds")) {
            options.maxRunMs = value(i).toInt() * 1000;
        } else if (a == QLatin1String("--corrupt-reply")) {
            options.faults.corruptReply = value(i).toInt();
        } else if (a == QLatin1String("--silent-request")) {
            options.faults.silentRequest = value(i).toInt();
        } else if (a == QLatin1String("--noise")) {
            options.faults.noise = value(i).toLatin1();
        } else if (a == QLatin1String("--noise-reply")) {
            options.faults.noiseReply = value(i).toInt();
        } else if (a == QLatin1String("--reject-password")) {
            options.faults.rejectPassword = true;
        } else if (a == QLatin1String("--password-forever")) {
            options.faults.passwordForever = true;
        } else if (a == QLatin1String("--dial-reply")) {
            options.modem.dialReply = value(i).toLatin1();
        } else if (a == QLatin1String("--at-reply")) {
            options.modem.atReply = value(i).toLatin1();
        } else if (a == QLatin1String("--no-echo")) {
            options.modem.echo = false;
        } else if (a == QLatin1String("--cme-busy")) {
            options.modem.cmeBusy = value(i).toInt();
        } else {
            std::fprintf(stderr, "bravik-sim: unknown option %s\n", qPrintable(a));
            return 2;
        }
    }

    SimPty sim(options);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "bravik-sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.portPath()));
    // Output to a pipe is block buffered, so without the flush a program waiting for the path
    // might not see it until the simulator ends.
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // running() turns false by itself at the time bound; a signal is noticed within about 50 ms.
    while (sim.running() && !g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Joins the serving thread, which is needed after the time bound as well, so the log is
    // complete before it is printed. The log goes to stderr and stays apart from the path on
    // stdout.
    sim.stop();
    for (const QString& entry : sim.log())
        std::fprintf(stderr, "%s\n", qPrintable(entry));
    return 0;
}
