/*
 * Lets a test script the jig and look back at what it was asked, through lists shared with the
 * request handlers. An accepted "41" request made up of test statements leaves its text as the
 * state, and the next "F4" uses that text as the key of the reading to send; queued replies come
 * before any reading. The "41" handler wraps whichever one is in the table when
 * AddFactoryTestHandlers runs and passes it the requests that are not test settings.
 */
#include "sim/sim_factory_test.h"
#include "sim/sim_handlers.h"

// The factory test requests and the jig state behind them, kept in
// SimDevice::records under "test.*".

namespace {

// An empty statement fails here, so "VO0=12;" with its trailing semicolon does not count as a test
// setting.
bool IsTestStatement(const QByteArray& statement)
{
    return statement.startsWith("VO") || statement.startsWith("OUT") || statement == "DISPOF"
        || statement.startsWith("ONEWCONF0=");
}

QByteArray Num(double value)
{
    return QByteArray::number(value, 'g', 10);
}

} // namespace

// SimTestReply(5, 1.5, 2, 3, 4, 12, 1) gives "#0B,5,0,1.5,2,3,4,0,12,1,0".
QByteArray SimTestReply(int inputs, double a0, double a1, double a2, double a3, double charge, int gsm)
{
    return "#0B," + QByteArray::number(inputs) + ",0," + Num(a0) + ',' + Num(a1) + ',' + Num(a2) + ',' + Num(a3)
        + ",0," + Num(charge) + ',' + QByteArray::number(gsm) + ",0";
}

void SimSetTestReading(SimDevice& device, const QByteArray& setting, const QByteArray& reply)
{
    // The key holds the setting's exact text, so the same statements in another order need a
    // reading of their own.
    device.records["test.reading " + setting] = {reply};
}

void SimQueueTestReplies(SimDevice& device, const QList<QByteArray>& replies)
{
    device.records["test.queue"] += replies;
}

void SimRefuseTestSettings(SimDevice& device, int count)
{
    device.records["test.refuse"] = {QByteArray::number(count)};
}

void SimSetModbusTestReply(SimDevice& device, const QByteArray& reply)
{
    device.records["test.modbus"] = {reply};
}

QList<QByteArray> SimWrittenSerials(const SimDevice& device)
{
    return device.records.value("test.serials");
}

QList<QByteArray> SimIdleRequests(const SimDevice& device)
{
    return device.records.value("test.idle");
}

QList<QByteArray> SimTestSettings(const SimDevice& device)
{
    return device.records.value("test.settings");
}

void AddFactoryTestHandlers(SimHandlerTable& table)
{
    const SimHandler* earlier = table.find("41");
    SimHandler previous = earlier ? *earlier : SimHandler();
    table.add("41", [previous](SimDevice& device, const SimRequest& request) {
        bool test = true;
        for (const QByteArray& statement : request.data.split(';'))
            test = test && IsTestStatement(statement);
        if (!test) {
            if (previous)
                previous(device, request);
            return;
        }
        // Noted before the refusal check, so SimTestSettings also lists refused settings. A
        // refusal returns before the state changes, and "F4" goes on reading the earlier one.
        device.records["test.settings"] << request.data;
        QList<QByteArray>& refuse = device.records["test.refuse"];
        if (!refuse.isEmpty() && refuse[0].toInt() > 0) {
            refuse[0] = QByteArray::number(refuse[0].toInt() - 1);
            device.reply("#BE0");
            return;
        }
        // A request starting with ONEWCONF0= is acknowledged but does not replace the state, so
        // the readings stay those of the setting before it.
        if (!request.data.startsWith("ONEWCONF0="))
            device.records["test.state"] = {request.data};
        device.reply("#BE1");
    });

    table.add("F4", [](SimDevice& device, const SimRequest&) {
        QList<QByteArray>& queue = device.records["test.queue"];
        if (!queue.isEmpty()) {
            const QByteArray next = queue.takeFirst();
            if (!next.isEmpty())
                device.reply(next);
            return;
        }
        const QByteArray state = device.records.value("test.state").value(0);
        QByteArray reply = device.records.value("test.reading " + state).value(0);
        if (reply.isEmpty())
            reply = device.records.value("test.reading ").value(0);
        device.reply(reply.isEmpty() ? SimTestReply(0, 0, 0, 0, 0, 0, 1) : reply);
    });

    table.add("F6", [](SimDevice& device, const SimRequest& request) {
        device.records["test.serials"] << request.data;
        QList<QByteArray>& info = device.options().infoLines;
        // The old serial line goes first, so one serial line remains, now at the end of the list.
        info.removeIf([](const QByteArray& line) { return line.startsWith("SERIAL,"); });
        info << "SERIAL," + request.data;
        device.reply("#BE1");
    });

    for (const char* code : {"F5", "FB"}) {
        table.add(code, [](SimDevice& device, const SimRequest& request) {
            device.records["test.idle"] << request.code;
            device.reply("#BE1");
        });
    }

    table.add("F7", [](SimDevice& device, const SimRequest& request) {
        // The default applies only while nothing is set; an empty reply set by a test stops the
        // answer.
        const QByteArray reply = device.records.value("test.modbus").value(0, "#0800258");
        if (request.data == "115200009C41" && !reply.isEmpty())
            device.reply(reply);
    });
}
