#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class Comms;
class CommsBusyScope;
class PcClock;
class SettingsStore;
class UserPrompts;

// The production-line test of a freshly built board: outputs driven through
// test settings, inputs, analog readings and the GSM modem read back with
// "#F4" and judged against fixed windows, a serial number written into a
// board that has none, and a verdict. One sequence per board family; the
// J400 sequence also serves the J400 MODBUS.

enum class FactoryTestKind { VE, RX6, VF, J400 };

// The readings of one test reply "#0B,<f2>,...,<f11>".
struct FactoryTestValues {
    int16_t TestInputs = 0;               // field 2, bit k = digital input k
    std::array<float, 4> TestAnalog{};    // fields 4..7 (volts on the VE and VF)
    float ChargeVoltage = 0;              // field 9, the RX6's charging circuit
    int16_t TestGsmStatus = 0;            // field 10
};

// A test reply read into values: the VE and VF scale the analog fields to
// volts. No value when the line is not a "#0B" reply or one of fields 2..11
// is missing, not a number, or a whole-number field is out of range.
std::optional<FactoryTestValues> ParseFactoryTestReply(const QString& line, bool voltsScale);

// The message of a GSM modem state; "" for the ready state and unknown codes.
QString GsmStatusMessage(int16_t status);

// The factory serial counter ("NS"): advances it (modulo 10000) and returns
// the new serial number, the date as yymmdd followed by the counter as four
// digits, written as a plain number (no leading zero).
QString NextFactorySerial(SettingsStore& counter, const QDate& today);

// The verdicts.
inline constexpr const char* FactoryVerdictFailed = "Control de calidad NO SUPERADO";
inline constexpr const char* FactoryVerdictPassed = "Control de calidad superado con exito";

// What the sequence shows and asks of the window around it. An empty hook
// does nothing.
struct FactoryTestHooks {
    std::function<void(const QString&)> status;        // the status label
    std::function<void(const QString&)> serialShown;   // the serial display
    std::function<void(int)> signalLevel;              // the GSM bar
    // Asks the connection hub to close the link (it does so once the
    // sequence has let go of the link).
    std::function<void()> closeLink;
};

class FactoryTest {
public:
    FactoryTest(FactoryTestKind kind, Comms& comms, SettingsStore& counter, UserPrompts& prompts,
                const PcClock& pcClock);

    FactoryTestHooks hooks;
    // VF: the key steps are skipped ("No probar ED").
    bool skipKeys = false;
    // VF: how long a key step waits for its key before it fails.
    int keyWaitMs = 60000;

    FactoryTestKind kind() const { return m_kind; }

    // Runs the whole sequence; returns the verdict text, which the status
    // has shown last. A run needs an open link that no other operation
    // holds; otherwise nothing is sent and "" is returned.
    QString run();
    bool running() const { return m_running; }
    // Stops a running sequence at its next request or wait; the run ends
    // with the failed verdict and writes no serial number.
    void cancel() { m_cancelled = true; }

    // The serial number made by the last run ("" when none was made).
    const QString& testSerial() const { return m_serial; }
    // The last valid readings.
    const FactoryTestValues& values() const { return m_values; }

private:
    // One sequence per family; false when the run was stopped (link lost,
    // cancelled, refused start).
    bool runVE();
    bool runRX6();
    bool runVF();
    bool runJ400();

    // The first setting: true when the board acknowledged it.
    bool start(const QString& setting);
    bool stopped() const;
    // Sends a request and returns the line that answered it ("" when none
    // came, or when the run is stopped and nothing is sent).
    QString send(const QString& request, int timeoutMs = 1000);
    void wait(int ms);
    // One test reading; false (reported as a failure) when none came.
    bool read();
    void fail(const QString& text);
    // A failed check shows text followed by the reading.
    void check(bool ok, const QString& text, const QString& reading);
    void status(const QString& text);
    bool gsmCheck();
    void writeSerial(bool noSerial);
    void readInfo();

    FactoryTestKind m_kind;
    Comms& m_comms;
    SettingsStore& m_counter;
    UserPrompts& m_prompts;
    const PcClock& m_pcClock;

    FactoryTestValues m_values;
    QString m_serial;
    bool m_failed = false;
    bool m_running = false;
    bool m_cancelled = false;
    const CommsBusyScope* m_busy = nullptr;   // the link's flag while a run holds it
};
