/*
 * Keeps the simulated state as lists of byte arrays in device.records, read and written through
 * stored and store. A handler works out its line from that state and hands it to answer, which
 * drops or delays it when a test asked for that. The Sim functions below the helpers use the same
 * lists, so what a test sets shows in the next answer, and what a request changes can be read
 * back.
 */
#include "sim/sim_handlers.h"
#include "sim/sim_requests.h"

#include <QDate>
#include <QTime>

// The single requests (totals, clock, outputs, counter settings) and the
// live values, with the device state they read and change.

namespace {

// Returns the fallback for an index outside the list and for a null entry, which is what store
// pads with. An entry that is empty but not null counts as a real value.
QByteArray stored(const SimDevice& device, const QByteArray& key, int index, const QByteArray& fallback)
{
    const QList<QByteArray> list = device.records.value(key);
    return index >= 0 && index < list.size() && !list[index].isNull() ? list[index] : fallback;
}

// The index must not be negative. Storing index 3 in an empty list pads 0 to 2 with null entries,
// so reading those still gives the caller's fallback.
void store(SimDevice& device, const QByteArray& key, int index, const QByteArray& value)
{
    QList<QByteArray>& list = device.records[key];
    while (list.size() <= index)
        list << QByteArray();
    list[index] = value;
}

QByteArray num(double value)
{
    return QByteArray::number(value, 'g', 10);
}

// Answers a request, later than usual when the test asked for it.
void answer(SimDevice& device, const SimRequest& request, const QByteArray& line)
{
    // Muting holds back only the reply: the output and clock handlers change their state before
    // they call answer, so a muted "47" still switches its output.
    for (const QByteArray& prefix : device.records.value("mute")) {
        if (request.line.startsWith(prefix)) {
            device.note(QStringLiteral("! left unanswered"));
            return;
        }
    }
    // Entries for the same request add up: "3:200" and "3:300" make request 3 late by 500 ms.
    int extra = 0;
    for (const QByteArray& entry : device.records.value("late")) {
        const QList<QByteArray> parts = entry.split(':');
        if (parts.size() == 2 && parts[0].toInt() == request.index)
            extra += parts[1].toInt();
    }
    if (extra == 0) {
        device.reply(line);
        return;
    }
    const int usual = device.options().replyDelayMs;
    // The delay is raised only around this one reply and then put back, so later replies keep the
    // usual delay.
    device.options().replyDelayMs = usual + extra;
    device.note(QStringLiteral("! late by %1 ms").arg(extra));
    device.reply(line);
    device.options().replyDelayMs = usual;
}

int channelOfCode(int code)
{
    // Two code ranges form one run of channels: 30 gives 1, 60 gives 31, and 117 carries on with
    // 32.
    return code <= 60 ? code - 29 : code - 85;
}

// Groups of four fields: two the program passes over, then name and unit.
QByteArray nameGroups(const char* name, const char* unit, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += ",x,x," + QByteArray(name) + QByteArray::number(i) + ',' + unit;
    return out;
}

// values(4, 20.5, 0.5) gives ",20.5,21,21.5,22"; the leading comma lets it follow the reply code
// directly.
QByteArray values(int count, double first, double step)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += ',' + num(first + step * i);
    return out;
}

// The answer of a live-value request as the device builds it from its state.
QByteArray liveAnswer(const SimDevice& device, const SimRequest& request)
{
    // The key is the whole request line, data included, so one "2B" range can be overridden while
    // the others are still built from the state.
    const QByteArray overridden = stored(device, "answer " + request.line, 0, QByteArray());
    if (!overridden.isNull())
        return overridden;
    const QByteArray& code = request.code;
    if (code == "20") {
        QByteArray out = "#DF";
        for (int k = 0; k <= 8; ++k)
            out += ',' + QByteArray::number(SimTotal(device, k));
        return out;
    }
    if (code == "22")
        return "#DD" + values(9, 0.25, 0.25);
    // The outputs go out as a decimal bit mask: with outputs 0 and 3 on, the field is 9.
    if (code == "23")
        return "#DC," + stored(device, "inputs", 0, "5") + ',' + QByteArray::number(SimOutputs(device)) + ','
            + stored(device, "flags", 0, "0") + ",1.5,2,0.25,0";
    if (code == "25") {
        QByteArray out = "#DA";
        for (int a = 0; a < 4; ++a)
            out += ",x,x,x,x,Analog" + QByteArray::number(a) + ",bar";
        return out;
    }
    if (code == "26") {
        QByteArray out = "#D9";
        for (int k = 0; k <= 8; ++k)
            out += ",Contador" + QByteArray::number(k);
        return out;
    }
    if (code == "27") {
        QByteArray out = "#D8";
        for (int k = 0; k <= 8; ++k)
            out += ",Caudal" + QByteArray::number(k) + ",l/s";
        return out;
    }
    if (code == "28")
        return "#D7" + values(8, 0, 1.5);
    if (code == "29")
        return "#D6" + values(16, 0.5, 1);
    if (code == "2A")
        return "#D5" + nameGroups("Math", "u", 16);
    if (code == "2B") {
        // The data holds the first and last code in hex, both included: "1E20" means codes 30 to
        // 32 and names Canal1 to Canal3. A last code below the first leaves a bare "#D4".
        const int first = request.data.mid(0, 2).toInt(nullptr, 16);
        const int last = request.data.mid(2, 2).toInt(nullptr, 16);
        QByteArray out = "#D4";
        for (int c = first; c <= last; ++c)
            out += ",Canal" + QByteArray::number(channelOfCode(c)) + ",m";
        return out;
    }
    if (code == "2C")
        return "#D3" + nameGroups("Modbus", "kW", 96);
    if (code == "2D")
        return "#D2" + values(96, 10.5, 1);
    if (code == "2F") {
        // The start channel shifts the values, so ranges can be told apart: "1E" is channel 1, and
        // its 32 values run from 101.25 to 132.25.
        const int first = channelOfCode(request.data.mid(0, 2).toInt(nullptr, 16));
        return "#D0" + values(32, 100.25 + first, 1);
    }
    if (code == "35")
        return "#CA" + nameGroups("Sonda", "C", 4);
    if (code == "36")
        return "#C9" + values(4, 20.5, 0.5);
    // Each code registered with liveAnswer needs a branch above, or its request is answered with
    // an empty line.
    return {};
}

// One statement of a SetCommand; false when the device does not know it.
bool setStatement(SimDevice& device, const QByteArray& statement)
{
    // For "CNT3=500" and a key length of 3 this gives index 3 and value 500. A missing index, "="
    // or number makes it fail.
    auto indexAndValue = [&](int keyLength, int& index, qint64& value) {
        const QByteArray rest = statement.mid(keyLength);
        const qsizetype eq = rest.indexOf('=');
        bool okIndex = false;
        bool okValue = false;
        if (eq <= 0)
            return false;
        index = rest.left(eq).toInt(&okIndex);
        value = rest.mid(eq + 1).toLongLong(&okValue);
        return okIndex && okValue;
    };
    int index = 0;
    qint64 value = 0;
    if (statement.startsWith("CNT")) {
        if (!indexAndValue(3, index, value) || index < 0 || index > 9)
            return false;
        SimSetTotal(device, index, value);
        return true;
    }
    if (statement.startsWith("EXP")) {
        if (!indexAndValue(3, index, value) || index < 0 || index > 128)
            return false;
        store(device, "exp", index, QByteArray::number(value));
        return true;
    }
    if (statement == "CLRTEL") {
        device.records["voice"] = {};
        device.records["voice.lines"] = {"0"};
        device.records["voice.writing"] = {"1"};
        return true;
    }
    if (statement == "CLRVCAUTMACRO") {
        // -1 can come only from this statement, since VCAUTMACRO= refuses negative numbers.
        device.records["voice.macro"] = {"-1"};
        return true;
    }
    if (statement.startsWith("VCAUTMACRO=")) {
        bool ok = false;
        const int macro = statement.mid(11).toInt(&ok);
        if (!ok || macro < 0)
            return false;
        device.records["voice.macro"] = {QByteArray::number(macro)};
        return true;
    }
    return false;
}

} // namespace

qint64 SimTotal(const SimDevice& device, int index)
{
    return stored(device, "totals", index, "0").toLongLong();
}

void SimSetTotal(SimDevice& device, int index, qint64 value)
{
    store(device, "totals", index, QByteArray::number(value));
}

qint64 SimExpCounter(const SimDevice& device, int index)
{
    return stored(device, "exp", index, "0").toLongLong();
}

int SimOutputs(const SimDevice& device)
{
    return stored(device, "outputs", 0, "0").toInt();
}

QDateTime SimClockAt(const SimDevice& device, qint64 nowMs)
{
    // The clock is held as the time it was set to and the device time of that moment, and the
    // difference is added on reading. Never set, it shows 14:05:09 at 0 ms and 14:06:09 at 60000
    // ms. Both times must count from the same start.
    const QDateTime set = QDateTime::fromString(QString::fromLatin1(stored(device, "clock", 0, "2024-03-15T14:05:09")), Qt::ISODate);
    const qint64 atMs = stored(device, "clock", 1, "0").toLongLong();
    return set.addMSecs(nowMs - atMs);
}

void SimSetClock(SimDevice& device, const QDateTime& clock, qint64 atMs)
{
    device.records["clock"] = {clock.toString(Qt::ISODate).toLatin1(), QByteArray::number(atMs)};
}

void SimSetAnswer(SimDevice& device, const QByteArray& request, const QByteArray& line)
{
    // Replaces the earlier override for the same request, while mutes and delays pile up.
    device.records["answer " + request] = {line};
}

void SimMuteRequests(SimDevice& device, const QByteArray& prefix)
{
    device.records["mute"] << prefix;
}

void SimDelayRequest(SimDevice& device, int requestIndex, int delayMs)
{
    device.records["late"] << QByteArray::number(requestIndex) + ':' + QByteArray::number(delayMs);
}

void AddRequestHandlers(SimHandlerTable& table)
{
    for (const char* code : {"20", "22", "23", "25", "26", "27", "28", "29", "2A", "2B", "2C", "2D", "2F", "35", "36"}) {
        table.add(code, [](SimDevice& device, const SimRequest& request) {
            answer(device, request, liveAnswer(device, request));
        });
    }

    table.add("FA", [](SimDevice& device, const SimRequest& request) {
        // An override that is empty but not null leaves the request unanswered; a null one gives
        // the default line.
        const QByteArray line = stored(device, "answer #FA", 0, SimDefaultProbeIdAnswer);
        if (!line.isEmpty())
            answer(device, request, line);
    });
    table.add("5D", [](SimDevice& device, const SimRequest& request) {
        const QDateTime now = SimClockAt(device, request.atMs);
        answer(device, request, "#A2" + now.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
    });
    table.add("5C", [](SimDevice& device, const SimRequest& request) {
        const QByteArray& d = request.data;
        // Checked by hand because toInt would also take signs and blanks, as in "+1". The date and
        // time are worked out regardless but used only after this check.
        bool digits = d.size() == 12;
        for (char c : d)
            digits = digits && c >= '0' && c <= '9';
        const QDate date(2000 + d.mid(0, 2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt());
        const QTime time(d.mid(6, 2).toInt(), d.mid(8, 2).toInt(), d.mid(10, 2).toInt());
        if (!digits || !date.isValid() || !time.isValid()) {
            answer(device, request, "#A30");
            return;
        }
        SimSetClock(device, QDateTime(date, time), request.atMs);
        answer(device, request, "#A3");
    });

    auto output = [](bool on) {
        return [on](SimDevice& device, const SimRequest& request) {
            bool ok = false;
            const int n = request.data.toInt(&ok);
            if (!ok || n < 0 || n > 15) {
                answer(device, request, on ? "#B80" : "#B70");
                return;
            }
            int mask = SimOutputs(device);
            // Works on the stored mask, so the other outputs keep their state: with mask 1,
            // switching output 3 on gives 9, and off again gives 1.
            mask = on ? (mask | (1 << n)) : (mask & ~(1 << n));
            store(device, "outputs", 0, QByteArray::number(mask));
            answer(device, request, on ? "#B81" : "#B71");
        };
    };
    table.add("47", output(true));
    table.add("48", output(false));

    // SetCommands this group knows; any other goes to a handler registered
    // before (when there is one).
    const SimHandler* earlier = table.find("41");
    SimHandler previous = earlier ? *earlier : SimHandler();
    table.add("41", [previous](SimDevice& device, const SimRequest& request) {
        const QList<QByteArray> statements = request.data.split(';');
        // Statements take effect while they are checked, from left to right up to the first
        // unknown one. For "CNT0=5;VO0=12" total 0 is already 5 when the whole request goes to the
        // earlier handler, or is answered "#BE0" if there is none.
        bool known = true;
        for (const QByteArray& statement : statements)
            known = known && setStatement(device, statement);
        if (!known && previous) {
            previous(device, request);
            return;
        }
        answer(device, request, known ? "#BE1" : "#BE0");
    });
}
