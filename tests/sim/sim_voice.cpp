/*
 * Answers the voice-list requests of the simulated device and gives tests the functions that
 * preset or read the same state. That state is text in device.records under "voice" keys, so
 * handlers and test functions work on the same values. Accepted lines are appended to the list and
 * counted in "voice.lines"; the upload's end checks that count, while the CRC is worked out afresh
 * from the stored numbers. AddVoiceListHandlers must run after the configuration upload's handlers
 * are registered, because it wraps what it finds under "45" and "46".
 */
#include "sim/sim_handlers.h"
#include "sim/sim_requests.h"

// The voice list: its numbers come as upload lines "+TEL=<number>" after
// the list was cleared ("#41CLRTEL", see sim_requests.cpp), the end of the
// upload ("#46") confirms the line count, "#4E" reports the list's CRC and
// "#4F" sends the list back.

namespace {

// Starts at 0xFFFF and works low bit first with the reflected polynomial 0xA001 and no final
// inversion; the digits 123456789 give 0x4B37. The numbers run together without a separator, so
// the lists 12, 3 and 1, 23 share one CRC, and an empty list gives 0xFFFF.
quint16 crc16(const QList<QByteArray>& numbers)
{
    quint16 crc = 0xFFFF;
    for (const QByteArray& number : numbers) {
        for (char c : number) {
            crc ^= static_cast<quint8>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0xA001) : static_cast<quint16>(crc >> 1);
        }
    }
    return crc;
}

int counter(const SimDevice& device, const QByteArray& key)
{
    const QList<QByteArray> list = device.records.value(key);
    return list.isEmpty() ? 0 : list.first().toInt();
}

void setCounter(SimDevice& device, const QByteArray& key, int value)
{
    device.records[key] = {QByteArray::number(value)};
}

} // namespace

QList<QByteArray> SimVoiceList(const SimDevice& device)
{
    return device.records.value("voice");
}

int SimVoiceMacro(const SimDevice& device)
{
    const QList<QByteArray> macro = device.records.value("voice.macro");
    return macro.isEmpty() ? -1 : macro.first().toInt();
}

void SimSetVoiceList(SimDevice& device, const QList<QByteArray>& numbers, int macro)
{
    device.records["voice"] = numbers;
    device.records["voice.macro"] = {QByteArray::number(macro)};
}

quint16 SimVoiceCrc(const SimDevice& device)
{
    return crc16(SimVoiceList(device));
}

void SimRejectVoiceNumberOnce(SimDevice& device, const QByteArray& number)
{
    device.records["voice.reject"] << number;
}

void SimCorruptVoiceCrc(SimDevice& device, int count)
{
    setCounter(device, "voice.badcrc", count);
}

void SimVoiceCrcLowerCase(SimDevice& device, bool lower)
{
    setCounter(device, "voice.lowercrc", lower ? 1 : 0);
}

void AddVoiceListHandlers(SimHandlerTable& table)
{
    // Upload lines and the end of an upload are shared with the
    // configuration upload: what is not the voice list goes on to the
    // handlers registered before this group.
    const SimHandler* earlierLine = table.find("45");
    // Copied, not kept as a pointer, because the add below registers a new handler under the same
    // key. It stays empty when there was none.
    const SimHandler previousLine = earlierLine ? *earlierLine : SimHandler();
    table.add("45", [previousLine](SimDevice& device, const SimRequest& request) {
        const QByteArray statement = request.data.mid(3);
        if (!statement.startsWith("+TEL=")) {
            if (previousLine)
                previousLine(device, request);
            return;
        }
        const QByteArray number = statement.mid(5);
        QList<QByteArray>& rejects = device.records["voice.reject"];
        // removeOne uses up one refusal, so the same number passes when it is sent again. A
        // refused line is neither stored nor counted.
        if (rejects.removeOne(number)) {
            device.reply("#BA0");
            return;
        }
        device.records["voice"] << number;
        setCounter(device, "voice.lines", counter(device, "voice.lines") + 1);
        device.reply("#BA1");
    });

    const SimHandler* earlierEnd = table.find("46");
    const SimHandler previousEnd = earlierEnd ? *earlierEnd : SimHandler();
    table.add("46", [previousEnd](SimDevice& device, const SimRequest& request) {
        if (counter(device, "voice.writing") == 0) {
            if (previousEnd)
                previousEnd(device, request);
            return;
        }
        // Cleared before the count is checked, so a mismatch ends the voice upload too and the
        // next "#46" goes to the earlier handler.
        setCounter(device, "voice.writing", 0);
        bool ok = false;
        // Without ok, text that is no number would read as 0 and match an upload of no lines.
        const int lines = request.data.toInt(&ok);
        device.reply(ok && lines == counter(device, "voice.lines") ? "#B91" : "#B90");
    });

    table.add("4E", [](SimDevice& device, const SimRequest&) {
        quint16 crc = SimVoiceCrc(device);
        const int bad = counter(device, "voice.badcrc");
        if (bad > 0) {
            setCounter(device, "voice.badcrc", bad - 1);
            // The cast wraps 0xFFFF, the CRC of an empty list, to 0x0000.
            crc = static_cast<quint16>(crc + 1);
        }
        QByteArray digits = QByteArray::number(crc, 16).rightJustified(4, '0');
        digits = counter(device, "voice.lowercrc") ? digits.toLower() : digits.toUpper();
        device.reply("#B1" + digits);
    });

    table.add("4F", [](SimDevice& device, const SimRequest&) {
        device.reply("#B00");
        for (const QByteArray& number : SimVoiceList(device))
            device.reply("#B01" + number);
        device.reply("#B02");
        const int macro = SimVoiceMacro(device);
        device.reply(macro < 0 ? QByteArray("#B03") : "#B03" + QByteArray::number(macro));
    });
}
