/*
 * Runs the factory test of a board over the open link and returns a verdict text. run() picks one
 * sequence by kind; each starts with start(), which sends a first setting and makes the serial
 * number, then switches outputs or prompts the operator, waits, and judges fresh readings that
 * read() parses into m_values. Failed checks go through fail(), which marks the run and shows a
 * message, while the sequence usually carries on so that later faults are reported too. A cancel
 * or a closed link shows up in stopped(), which the sequences ask between steps and which makes
 * them return false. The run passes when its sequence reached the end and nothing failed.
 */
#include "tools/factory_test.h"

#include "link/comms.h"
#include "link/link_clock.h"
#include "link/numbers.h"
#include "link/pc_clock.h"
#include "shell/device_state.h"
#include "shell/prompts.h"
#include "shell/settings_store.h"
#include "shell/text_forms.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace {

constexpr int kReplyMs = 1000;
constexpr int kStepDelayMs = 3000;
// gsmCheck() waits kStepDelayMs before each pass, so a status that stays 0 costs 11 * 3 = 33
// seconds of waiting, plus the replies, before it counts as an error.
constexpr int kGsmPasses = 11;
constexpr int kChargeReadings = 20;   // within these the charging voltage must turn
// Scales a raw analog reading for the VE and VF kinds: 1900 * 0.0024475 is about 4.65, inside the
// 4.4..4.8 window of kAt12.
constexpr float kVoltsPerCount = 0.0024475f;

const QString kAllOutputsOff = QStringLiteral("#41VO0=0;VO1=0;VO2=0;VO3=0");
const QString kOutputsOff = QStringLiteral("#41OUT0=0;OUT1=0");

// Rounds to the nearest int16_t, or gives no value. The range is tested before the cast because
// converting an out-of-range double to an integer is undefined; 32767.4 rounds to 32767 and
// passes, 32767.5 rounds to 32768 and is refused.
std::optional<int16_t> RoundedInt16(double value)
{
    const double rounded = std::nearbyint(value);   // halves to the even neighbour
    // NaN needs the isfinite test, since both range comparisons are false for it.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min()
        || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

// A window of the output steps, ends included.
struct Window {
    float low;
    float high;
    const char* message;
};

// Windows for the analog inputs whose output is off. The low end of -INFINITY leaves just the
// upper limit in force, so a slightly negative reading passes.
const Window kLow[4] = {{-INFINITY, 0.7f, "Error en A0, se esperaba < 0.7, lectura="},
                        {-INFINITY, 0.7f, "Error en A1, se esperaba < 0.7, lectura="},
                        {-INFINITY, 0.7f, "Error en A2, se esperaba < 0.7, lectura="},
                        {-INFINITY, 0.7f, "Error en A3, se esperaba < 0.7, lectura="}};
const Window kAt12[3] = {{4.4f, 4.8f, "Error en A0, se esperaba 4.7, lectura="},
                         {4.4f, 4.8f, "Error en A1, se esperaba 4.7, lectura="},
                         {4.4f, 4.8f, "Error en A2, se esperaba 4.7, lectura="}};
const Window kAt24[3] = {{8.6f, 8.8f, "Error en A0, se esperaba 8.7, lectura="},
                         {8.6f, 8.8f, "Error en A1, se esperaba 8.7, lectura="},
                         {8.6f, 8.8f, "Error en A2, se esperaba 8.7, lectura="}};
// A3 has a single window, used at both 12 and 24, which is why kAt12 and kAt24 hold three entries.
const Window kA3 = {2.485f, 2.51f, "Error en A3, se esperaba 2.5, lectura="};

const char* const kInputMessages[4] = {"Error en S0, se esperaba 5, lectura=", "Error en S1, se esperaba 10, lectura=",
                                       "Error en S2, se esperaba 80, lectura=",
                                       "Error en S3, se esperaba 160, lectura="};
// The complete TestInputs value expected while output 0..3 is on, two bits each: 5 is bits 0 and
// 2, 10 is bits 1 and 3, 80 is bits 4 and 6, 160 is bits 5 and 7. The comparison is for equality,
// so an extra bit fails the step as well as a missing one.
const int16_t kInputMasks[4] = {5, 10, 80, 160};

struct KeyStep {
    const char* prompt;
    int16_t mask;
};
// Each mask is a single bit and must equal the whole of TestInputs, so holding two keys at once
// does not satisfy a step.
const KeyStep kKeySteps[6] = {{"Comprobacion de IN0, pulse la tecla 0", 1},  {"Comprobacion de IN0, pulse la tecla 1", 16},
                              {"Comprobacion de IN0, pulse la tecla 2", 4},  {"Comprobacion de IN1, pulse la tecla 0", 2},
                              {"Comprobacion de IN1, pulse la tecla 1", 32}, {"Comprobacion de IN1, pulse la tecla 2", 8}};

QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

// Gives either a complete set of values or none, so a caller never sees a half-filled result.
// voltsScale affects the four analog values but not ChargeVoltage.
std::optional<FactoryTestValues> ParseFactoryTestReply(const QString& line, bool voltsScale)
{
    const QStringList fields = line.split(QLatin1Char(','));
    // split() yields at least one field even for an empty line, so fields[0] exists before the
    // size is tested. Fields after the eleventh are ignored.
    if (!fields[0].startsWith(QLatin1String("#0B")) || fields.size() < 11)
        return std::nullopt;
    // Indexed by field number counted from 1, so number[f] comes from fields[f - 1] and entries 0
    // and 1 stay unused.
    double number[12] = {};
    for (int f = 2; f <= 11; ++f) {
        const std::optional<double> value = StrictNumber(fields[f - 1]);
        if (!value || !std::isfinite(*value))
            return std::nullopt;
        number[f] = *value;
    }
    FactoryTestValues values;
    // These fields must fit an int16_t. Fields 3, 8 and 11 are not stored, but one of them out of
    // range still rejects the reply.
    for (int f : {2, 3, 8, 10, 11}) {
        const std::optional<int16_t> whole = RoundedInt16(number[f]);
        if (!whole)
            return std::nullopt;
        if (f == 2)
            values.TestInputs = *whole;
        if (f == 10)
            values.TestGsmStatus = *whole;
    }
    for (int a = 0; a < 4; ++a) {
        const float raw = static_cast<float>(number[4 + a]);
        values.TestAnalog[a] = voltsScale ? raw * kVoltsPerCount : raw;
    }
    values.ChargeVoltage = static_cast<float>(number[9]);
    return values;
}

// An empty result means that there is nothing to report: gsmCheck() takes 1, and any other code
// without a case here, as no error.
QString GsmStatusMessage(int16_t status)
{
    switch (status) {
    case 0: return QStringLiteral("Error, Gsm inicializando");
    case 2: return QStringLiteral("Error, PIN bloqueado");
    case 3: return QStringLiteral("Error, PUK bloqueado");
    case 4: return QStringLiteral("Error, Gsm no registrado");
    case 5: return QStringLiteral("Error, Gsm no presente");
    case 6: return QStringLiteral("Error, Gsm SIM no presente");
    case 7: return QStringLiteral("Error, Gsm SIM invalida");
    case 8: return QStringLiteral("Error, Gsm PIN no valido");
    default: return {};
    }
}

// Advances the counter and builds the serial from two year digits, month, day and four counter
// digits: year 24, month 3, day 7 and counter 42 give 240307 * 10000 + 42 = 2403070042. The
// counter is stored before the serial is used, so a run that fails later still uses up its number.
QString NextFactorySerial(SettingsStore& counter, const QDate& today)
{
    // A counter that is not a number, or is out of range, starts again.
    const double stored = LeadingNumber(counter.value(QStringLiteral("NS")));
    // The 1e15 limit keeps the cast within qint64 and the addition below from overflowing.
    qint64 n = std::isfinite(stored) && std::fabs(stored) < 1e15 ? static_cast<qint64>(std::nearbyint(stored)) : 0;
    // Keeps the counter in 0..9999: 9999 is followed by 0. The second addition and remainder bring
    // a negative stored value into range, so -5 gives 9996.
    n = ((n + 1) % 10000 + 10000) % 10000;
    counter.setValue(QStringLiteral("NS"), PlainNumber(n));
    const qint64 serial = (qint64(today.year() % 100) * 10000 + today.month() * 100 + today.day()) * 10000 + n;
    return PlainNumber(serial);
}

// ---- the run ------------------------------------------------------------------

FactoryTest::FactoryTest(FactoryTestKind kind, Comms& comms, SettingsStore& counter, UserPrompts& prompts,
                         const PcClock& pcClock)
    : m_kind(kind), m_comms(comms), m_counter(counter), m_prompts(prompts), m_pcClock(pcClock)
{
}

// An empty result means the run was refused, because one is in progress, the link is busy or it is
// closed; otherwise one of the two verdicts comes back. m_running stays set through the closing
// prompts, so a call made while one is on screen is refused too.
QString FactoryTest::run()
{
    if (m_running || m_comms.CommsBusy() || !m_comms.isOpen())
        return {};
    m_running = true;
    m_cancelled = false;
    m_failed = false;
    m_serial.clear();
    bool finished = false;
    {
        CommsBusyScope busy(m_comms);
        // Lent to readInfo() and valid inside this block alone, hence the reset to null before
        // busy is destroyed.
        m_busy = &busy;
        switch (m_kind) {
        case FactoryTestKind::VE: finished = runVE(); break;
        case FactoryTestKind::RX6: finished = runRX6(); break;
        case FactoryTestKind::VF: finished = runVF(); break;
        case FactoryTestKind::J400: finished = runJ400(); break;
        }
        m_busy = nullptr;
    }
    // The hub closes the link once the sequence has let go of it.
    if (finished && m_kind != FactoryTestKind::J400 && hooks.closeLink)
        hooks.closeLink();
    if (finished && m_kind == FactoryTestKind::VE)
        m_prompts.message(QCoreApplication::applicationName(),
                          QStringLiteral("Compruebe que la tension del polimetro es menor de 50mV"));
    if (finished && m_kind == FactoryTestKind::VF)
        m_prompts.message(QCoreApplication::applicationName(),
                          QStringLiteral("Desconecte el cable de diagnostico y compruebe que la tension del "
                                         "polimetro es menor de 50mV"));
    // finished was settled before the link was closed, so closing it here does not turn a pass
    // into a failure.
    const QString verdict = Text(finished && !m_failed ? FactoryVerdictPassed : FactoryVerdictFailed);
    status(verdict);
    m_running = false;
    return verdict;
}

bool FactoryTest::stopped() const
{
    return m_cancelled || !m_comms.isOpen();
}

// An empty result can mean a stopped run as well as an empty reply, so callers that judge the
// reply ask stopped() first and do not report a cancel as a device fault.
QString FactoryTest::send(const QString& request, int timeoutMs)
{
    if (stopped())
        return {};
    return m_comms.TxSer(request, timeoutMs).text();
}

void FactoryTest::wait(int ms)
{
    // stopped() is handed over as the condition that ends the wait early, so a cancel need not sit
    // out a full step delay.
    m_comms.clock().waitFor(ms, [this] { return stopped(); });
}

// False means the sequence must end: either the run was stopped, with no message, or the device
// refused the setting, which has been reported. m_serial is filled only on success.
bool FactoryTest::start(const QString& setting)
{
    const QString reply = send(setting, kReplyMs);
    if (stopped())
        return false;
    if (!reply.startsWith(QLatin1String("#BE1"))) {
        // Nothing is tested and no serial number is made: the run fails.
        fail(QStringLiteral("Error al iniciar el test, respuesta=") + reply);
        return false;
    }
    m_serial = NextFactorySerial(m_counter, m_pcClock.now().date());
    return true;
}

// Replaces m_values only when the reply parses; after false they still hold the previous reading,
// so callers must not judge them. A bad reply is reported here, so callers add no message of their
// own.
bool FactoryTest::read()
{
    const QString reply = send(QStringLiteral("#F4"), kReplyMs);
    if (stopped())
        return false;
    // VE and VF get scaled analog values; RX6 and J400 compare theirs as the device sends them.
    const std::optional<FactoryTestValues> got =
        ParseFactoryTestReply(reply, m_kind == FactoryTestKind::VE || m_kind == FactoryTestKind::VF);
    if (!got) {
        // The checks of this step are not made on older readings.
        fail(QStringLiteral("Error, lectura de test no valida, respuesta=") + reply);
        return false;
    }
    m_values = *got;
    return true;
}

// Marks the run as failed for good but does not end it; stopping early is up to the caller.
void FactoryTest::fail(const QString& text)
{
    m_failed = true;
    m_prompts.message(QCoreApplication::applicationName(), text);
}

void FactoryTest::check(bool ok, const QString& text, const QString& reading)
{
    if (!ok)
        fail(text + reading);
}

void FactoryTest::status(const QString& text)
{
    if (hooks.status)
        hooks.status(text);
}

// Returns false only when the run was stopped. A bad GSM status or a missing reading marks the run
// as failed and still returns true, so the serial number and the last steps follow.
bool FactoryTest::gsmCheck()
{
    status(QStringLiteral("Comprobando GSM..."));
    bool readingMissing = false;
    for (int pass = 0; pass < kGsmPasses; ++pass) {
        wait(kStepDelayMs);
        if (!read()) {
            readingMissing = true;
            break;
        }
        // Status 0 is the one value worth waiting on; any other ends the polling at once. If all
        // passes give 0, it is reported below as still initializing.
        if (m_values.TestGsmStatus != 0)
            break;
    }
    if (stopped())
        return false;
    // After a failed reading the status would be an old one, and read() has already reported the
    // failure.
    if (!readingMissing) {
        const QString message = GsmStatusMessage(m_values.TestGsmStatus);
        if (!message.isEmpty())
            fail(message);
    }
    if (hooks.signalLevel)
        hooks.signalLevel(m_comms.device().SignalLevel);
    return true;
}

// noSerial is the caller's finding that the board has no number yet, so a board that already has
// one keeps it. The test for how a missing number looks differs by kind.
void FactoryTest::writeSerial(bool noSerial)
{
    if (noSerial && !m_serial.isEmpty())
        send(QStringLiteral("#F6") + m_serial, kReplyMs);
}

// Called after writeSerial(), so that the number shown is the one read back from the device.
void FactoryTest::readInfo()
{
    // The information request runs under the flag this run holds.
    if (m_busy)
        m_comms.ReadInfo(*m_busy);
    if (hooks.serialShown)
        hooks.serialShown(m_comms.device().SerialNumber);
}

// ---- VE ---------------------------------------------------------------------------

bool FactoryTest::runVE()
{
    status(QStringLiteral("Iniciando..."));
    if (!start(kAllOutputsOff))
        return false;
    const DeviceState& device = m_comms.device();
    if (device.BatteryVoltage < 5.0f)
        fail(QStringLiteral("Tension de bateria demasiado baja"));
    send(kAllOutputsOff);
    // Steps 0..3 switch outputs 0..3 at 12 and steps 4..7 repeat them at 24. Everything is turned
    // off after each step, since the next one expects the other three analog inputs to be low.
    for (int step = 0; step < 8 && !stopped(); ++step) {
        const int output = step % 4;
        const bool at24 = step >= 4;
        status(QStringLiteral("Comprobando E/S (%1/8)...").arg(step + 1));
        send(QStringLiteral("#41VO%1=%2").arg(output).arg(at24 ? 24 : 12));
        wait(kStepDelayMs);
        if (read()) {
            check(m_values.TestInputs == kInputMasks[output], Text(kInputMessages[output]),
                  BlankNumber(m_values.TestInputs));
            for (int a = 0; a < 4; ++a) {
                // In step 5, output 1 is on at 24, so A1 must lie in 8.6..8.8 and A0, A2 and A3
                // below about 0.7. The test for a == 3 must come before the choice by voltage,
                // because kAt24 and kAt12 have no entry 3.
                const Window& w = a != output ? kLow[a] : a == 3 ? kA3 : at24 ? kAt24[a] : kAt12[a];
                const float v = m_values.TestAnalog[a];
                check(v >= w.low && v <= w.high, Text(w.message), BlankNumber(v));
            }
        }
        send(kAllOutputsOff);
    }
    if (stopped() || !gsmCheck())
        return false;
    writeSerial(device.SerialNumber == QLatin1String("0"));
    readInfo();
    status(QStringLiteral("Comprobacion de consumo en modo idle, desconecte el USB y J9"));
    send(QStringLiteral("#F5"));
    return !stopped();
}

// ---- RX6 --------------------------------------------------------------------------

bool FactoryTest::runRX6()
{
    status(QStringLiteral("Iniciando..."));
    wait(2000);
    send(QStringLiteral("#41ONEWCONF0=,UNIT=,ONEWADD=000.000.000.000.000.000.000.000,1WTEMP"));
    if (!start(kOutputsOff))
        return false;

    // The charging circuit: the voltage must fall below 0.1 V, then rise
    // above 4.18 V, each within 20 readings.
    auto charging = [this](auto reached, const char* message) {
        // One reading more than the limit is taken: reaching the voltage at reading 20 passes,
        // while reaching it at reading 21 counts as too late and fails like never reaching it. A
        // failed read() leaves without a second message.
        for (int reading = 1; reading <= kChargeReadings + 1; ++reading) {
            if (!read())
                return;
            if (reached(m_values.ChargeVoltage)) {
                if (reading > kChargeReadings)
                    break;
                return;
            }
        }
        if (!stopped())
            fail(Text(message));
    };
    // The order matters: the rise is looked for only after the fall has been waited for. A failure
    // of the first does not skip the second.
    charging([](float v) { return v < 0.1f; }, "Error en circuito de carga, la tension no baja");
    charging([](float v) { return v > 4.18f; }, "Error en circuito de carga, la tension no alcanza 4.2v");
    if (stopped())
        return false;
    m_prompts.message(QCoreApplication::applicationName(), QStringLiteral("Conecte la bateria"));

    status(QStringLiteral("Comprobando E/S..."));
    send(QStringLiteral("#41OUT0=1;OUT1=1"));
    wait(kStepDelayMs);
    // 85 is bits 0, 2, 4 and 6, seen with both outputs on; 170, expected below with both off, is
    // bits 1, 3, 5 and 7. Both compare the whole value, so bit 8, the one tested after the mains
    // is disconnected, must be clear in these steps.
    if (read())
        check(m_values.TestInputs == 85, QStringLiteral("Error en S0, se esperaba 85, lectura="),
              BlankNumber(m_values.TestInputs));
    send(kOutputsOff);
    wait(kStepDelayMs);
    // Kept because the probe check further down uses this same reading and must be skipped if it
    // failed.
    const bool lastRead = read();
    if (lastRead)
        check(m_values.TestInputs == 170, QStringLiteral("Error en S0, se esperaba 170, lectura="),
              BlankNumber(m_values.TestInputs));
    send(kOutputsOff);
    if (lastRead) {
        const float probe = m_values.TestAnalog[0];
        check(probe >= 5.0f && probe <= 40.0f, QStringLiteral("Error temperatura de sonda fuera de rango, lectura="),
              BlankNumber(probe));
    }
    if (stopped() || !gsmCheck())
        return false;

    m_prompts.message(QCoreApplication::applicationName(), QStringLiteral("Desconecte la tension de red"));
    wait(kStepDelayMs);
    // Bit 8 (256) must be set once the mains is disconnected; the other bits are not looked at
    // here.
    if (read() && (m_values.TestInputs & 256) == 0)
        fail(QStringLiteral("Error en deteccion fallo de red"));
    if (stopped())
        return false;

    status(QStringLiteral("Escribiendo numero de serie"));
    // This board reports a missing serial number as -1; a serial that is
    // not a number is left alone.
    const std::optional<double> serial = StrictNumber(m_comms.device().SerialNumber);
    writeSerial(serial && *serial == -1);
    readInfo();
    return !stopped();
}

// ---- VF ---------------------------------------------------------------------------

bool FactoryTest::runVF()
{
    status(QStringLiteral("Iniciando..."));
    if (!start(QStringLiteral("#41DISPOF")))
        return false;
    const DeviceState& device = m_comms.device();
    if (device.BatteryVoltage < 5.0f)
        fail(QStringLiteral("Tension de bateria demasiado baja"));
    // skipKeys is looked at again before each key, so setting it during the run drops the keys
    // that remain.
    for (int k = 0; k < 6 && !skipKeys && !stopped(); ++k) {
        const KeyStep& key = kKeySteps[k];
        status(Text(key.prompt));
        wait(1000);
        // The operator presses the key; the step gives up after keyWaitMs.
        const qint64 deadline = m_comms.clock().nowMs() + keyWaitMs;
        bool pressed = false;
        // Tells a key that was not detected from a reading that failed: the latter has been
        // reported by read(), so no second message follows and the next key is tried.
        bool readOk = true;
        while (!stopped() && m_comms.clock().nowMs() < deadline) {
            readOk = read();
            if (!readOk)
                break;
            if (m_values.TestInputs == key.mask) {
                pressed = true;
                break;
            }
        }
        if (stopped())
            break;
        if (pressed)
            status(QStringLiteral("Ok"));
        else if (readOk)
            fail(QStringLiteral("Error, tecla no detectada, se esperaba %1, lectura=").arg(key.mask)
                 + BlankNumber(m_values.TestInputs));
        wait(1000);
    }
    if (stopped() || !gsmCheck())
        return false;
    writeSerial(device.SerialNumber == QLatin1String("0"));
    readInfo();
    status(QStringLiteral("Comprobacion de consumo en modo idle"));
    send(QStringLiteral("#FB"));
    return !stopped();
}

// ---- J400 -------------------------------------------------------------------------

bool FactoryTest::runJ400()
{
    status(QStringLiteral("Iniciando..."));
    if (!start(QStringLiteral("#41OUT0=0")))
        return false;
    const DeviceState& device = m_comms.device();
    // The result is not needed here, as the supply check uses the device state, but a bad reply
    // still marks the run as failed.
    read();
    check(device.BatteryVoltage >= 11.4f && device.BatteryVoltage <= 12.2f,
          QStringLiteral("Error en lectura de tension de alimentacion, se esperaba 12, lectura="),
          BlankNumber(device.BatteryVoltage));

    status(QStringLiteral("Comprobando E/S..."));
    send(QStringLiteral("#41OUT0=1"));
    wait(kStepDelayMs);
    if (read())
        check(m_values.TestInputs == 2, QStringLiteral("Error en lectura entradas digitales, se esperaba 2, lectura="),
              BlankNumber(m_values.TestInputs));
    send(QStringLiteral("#41OUT0=0"));
    wait(kStepDelayMs);
    if (read()) {
        check(m_values.TestInputs == 1, QStringLiteral("Error en lectura entradas digitales, se esperaba 1, lectura="),
              BlankNumber(m_values.TestInputs));
        const float a0 = m_values.TestAnalog[0];
        const float a1 = m_values.TestAnalog[1];
        check(a0 >= 377.0f && a0 <= 387.0f, QStringLiteral("Error A1 se esperaba 382, lectura="), BlankNumber(a0));
        check(a1 >= 261.0f && a1 <= 271.0f, QStringLiteral("Error A0 se esperaba 266, lectura="), BlankNumber(a1));
    }
    if (stopped())
        return false;

    status(QStringLiteral("Comprobando MODBUS..."));
    // This request is allowed ten seconds for its reply instead of kReplyMs.
    const QString reply = send(QStringLiteral("#F7115200009C41"), 10000);
    if (stopped())
        return false;
    // The first eight characters must match exactly; whatever follows them is ignored, and a
    // shorter or empty reply fails.
    const QString head = reply.left(8);
    if (head != QLatin1String("#0800258"))
        fail(QStringLiteral("Error MODBUS se esperaba 258, lectura=") + head);
    if (!gsmCheck())
        return false;

    status(QStringLiteral("Escribiendo numero de serie"));
    writeSerial(device.SerialNumber == QLatin1String("0"));
    readInfo();
    return !stopped();
}
