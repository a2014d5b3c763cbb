#include "link/qt_serial_port.h"
#include "support/tool_fixtures.h"
#include "support/window_fixture.h"
#include "tools/firmware_window.h"
#include "tools/tool_windows.h"
#include "support/case_name.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

// Closing the main window while the program waits on the simulated device,
// which answers at 9600 baud: the program's event loop ends at once, the
// device hears nothing more, the port is free again and the settings are
// kept. The test runs the program's own event loop, as main() does.

namespace {

enum class Exchange { Download, Upload, FirmwareLoader };

struct ExitCase {
    const char* name;
    Exchange exchange;
    // Requests the program may have had on their way to the device when it
    // closed (an upload sends one line at a time).
    int inFlight;
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExitE2e : public WindowFixture, public ::testing::WithParamInterface<ExitCase> {
public:
    ExitE2e() : WindowFixture(QtSerialPort::LineBytesPerSecond) {}

    void SetUp() override
    {
        startShowingHub(QStringLiteral("Bravik PVA410"));
        ASSERT_NO_FATAL_FAILURE(linkSlowPva410(120000));
    }

    int requestsReceived() { return sim->requestCount(QStringLiteral("#")); }
    QString lastLogEntries()
    {
        const QStringList log = sim->log();
        return log.mid(std::max<qsizetype>(0, log.size() - 12)).join(QLatin1Char('\n'));
    }

    // Starts the exchange as the user does; may return only when it ends.
    void start(Exchange exchange)
    {
        switch (exchange) {
        case Exchange::Download:
            hub->Leer->click();
            break;
        case Exchange::Upload:
            hub->Escribir->click();
            break;
        case Exchange::FirmwareLoader: {
            ASSERT_TRUE(open(QStringLiteral("Firmware")));
            FirmwareWindow* f = pages.tools.firmware;
            f->FirmPath->setText(writeFile(QStringLiteral("image.hex"), IntelHexText(600)));
            f->LoaderPath->setText(writeFile(QStringLiteral("RamStager.hex"), IntelHexText(10)));
            f->StarBut->click();
            break;
        }
        }
    }

    // The exchange is under way: the window closes now.
    bool underWay(Exchange exchange)
    {
        switch (exchange) {
        case Exchange::Download:
            return hub->PBar->value() > 0 && app.hub().transferRunning();
        case Exchange::Upload:
            return sim->requestCount(QStringLiteral("#45")) >= 5;
        case Exchange::FirmwareLoader:
            return pages.tools.firmware->PBar->value() > 0;
        }
        return false;
    }

    // Runs the program's event loop: the exchange starts, the window closes
    // once it is under way. The time from the close until the loop ended;
    // -1 when the loop ended otherwise.
    qint64 closeDuringExchange(int* requestsAtClose)
    {
        const ExitCase& c = GetParam();
        QElapsedTimer sinceClose;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!underWay(c.exchange))
                return;
            watch.stop();
            *requestsAtClose = requestsReceived();
            sinceClose.start();
            app.window().close();
        });
        // A close that never comes must not hold the test for ever.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        QTimer::singleShot(0, [&] {
            watch.start();
            giveUp.start(60000);
            start(c.exchange);
        });
        const int code = QCoreApplication::exec();
        const qint64 took = sinceClose.isValid() ? sinceClose.elapsed() : -1;
        return code == 0 ? took : -1;
    }
};

TEST_P(ExitE2e, ClosingTheWindowEndsTheProgramAtOnceAndSendsNothingMore)
{
    settings.values.remove(QStringLiteral("ComPort"));
    settings.values.remove(QStringLiteral("Idioma"));
    int requestsAtClose = -1;

    const qint64 took = closeDuringExchange(&requestsAtClose);
    ASSERT_GE(took, 0) << "the window was never closed, or the event loop ended with an error";
    EXPECT_LT(took, 1000) << "ms from the close until the event loop ended";

    // Whatever was on its way has arrived within a second; after that the
    // device hears nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const int settled = requestsReceived();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(requestsReceived(), settled) << qPrintable(lastLogEntries());
    EXPECT_LE(settled - requestsAtClose, GetParam().inFlight) << qPrintable(lastLogEntries());

    // The port is released: it opens again.
    EXPECT_FALSE(port.isOpen());
    QtSerialPort again;
    EXPECT_TRUE(again.open(sim->portPath())) << qPrintable(again.errorString());

    EXPECT_EQ(settings.values.value(QStringLiteral("ComPort")), sim->portPath());
    EXPECT_EQ(settings.values.value(QStringLiteral("Idioma")), QStringLiteral(" 1"));

    // The exit left nothing behind for whatever runs next in this process:
    // a nested event loop runs until it is told to end.
    QEventLoop loop;
    bool ranItsCourse = false;
    QTimer::singleShot(50, [&] {
        ranItsCourse = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(ranItsCourse);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, ExitE2e,
                         ::testing::Values(ExitCase{"Download", Exchange::Download, 0},
                                           ExitCase{"Upload", Exchange::Upload, 1},
                                           ExitCase{"FirmwareLoader", Exchange::FirmwareLoader, 0}),
                         CaseName());

} // namespace
