#include "sim/sim_handlers.h"
#include "sim/sim_tools.h"

// The terminal's console ("#01" commands acknowledged "#PARSE_OK", the trace
// switch "#04") and the firmware update: "#F0" erases, the image follows as
// raw bytes with "..." every so often, "#F1" readies the RAM loader, whose
// bytes follow raw as well. A raw transfer ends with the Intel HEX
// end-of-file record (and the line ends after it).

namespace {

const QByteArray kEndRecord = ":00000001FF";

// Collects one raw file into records[key] up to its end-of-file record.
struct RawFile {
    QByteArray key;
    int dotsEvery = 0;
    std::function<void(SimDevice&)> ended;

    QByteArray line;
    qint64 count = 0;
    bool ending = false;

    bool operator()(SimDevice& device, char c)
    {
        if (ending && c != '\r' && c != '\n')
            return false;   // the file is over: this byte is the device's again
        QList<QByteArray>& stored = device.records[key];
        if (stored.isEmpty())
            stored << QByteArray();
        stored[0] += c;
        ++count;
        if (dotsEvery > 0 && count % dotsEvery == 0)
            device.sendRaw("...");
        if (ending)
            return true;
        if (c == '\r' || c == '\n') {
            line.clear();
            return true;
        }
        line += c;
        if (line.toUpper() == kEndRecord) {
            ending = true;
            if (ended)
                ended(device);
        }
        return true;
    }
};

bool consoleRejected(SimDevice& device)
{
    QList<QByteArray>& count = device.records["console.count"];
    if (count.isEmpty())
        count << "0";
    const int n = count[0].toInt() + 1;
    count[0] = QByteArray::number(n);
    return n <= device.options().tools.consoleRejects;
}

} // namespace

QByteArray SimFirmwareImage(const SimDevice& device)
{
    return device.records.value("firmware.image").value(0);
}

QByteArray SimFirmwareLoader(const SimDevice& device)
{
    return device.records.value("firmware.loader").value(0);
}

QList<QByteArray> SimConsoleCommands(const SimDevice& device)
{
    return device.records.value("console");
}

bool SimTraceOn(const SimDevice& device)
{
    return device.records.value("trace").value(0) == "1";
}

void AddToolHandlers(SimHandlerTable& table)
{
    table.add("01", [](SimDevice& device, const SimRequest& request) {
        device.records["console"] << request.data;
        if (consoleRejected(device)) {
            device.reply("#PARSE_ERR");
            return;
        }
        device.reply("#PARSE_OK");
        if (SimTraceOn(device))
            device.sendRaw("CMD " + request.data + "\r\n");
    });
    table.add("04", [](SimDevice& device, const SimRequest& request) {
        const bool on = request.data == "1";
        device.records["trace"] = {on ? "1" : "0"};
        if (on)
            device.sendRaw("TRACE ON\r\n");
    });

    table.add("F0", [](SimDevice& device, const SimRequest&) {
        const SimToolOptions& tools = device.options().tools;
        device.records["firmware.image"] = {};
        device.records["firmware.loader"] = {};
        device.records["firmware.state"] = {"erasing"};
        device.reply(tools.eraseReply);
        if (tools.eraseReply != "#DWLD_ERASING" || tools.neverReady)
            return;
        // The erase takes its time, then the device is ready.
        const int usual = device.options().replyDelayMs;
        device.options().replyDelayMs = usual + tools.eraseMs;
        device.reply("#DWLD_READY");
        device.options().replyDelayMs = usual;
        RawFile image;
        image.key = "firmware.image";
        image.dotsEvery = tools.dotsEvery;
        image.ended = [](SimDevice& d) {
            d.records["firmware.state"] = {"image"};
            d.reply("#DWLD_IMAGE_OK");
        };
        device.setRawInput(image);
    });
    table.add("F1", [](SimDevice& device, const SimRequest&) {
        if (device.records.value("firmware.state").value(0) != "image") {
            device.reply("#DWLD_ERROR");
            return;
        }
        device.reply("#DWLD_RAM_READY");
        RawFile loader;
        loader.key = "firmware.loader";
        loader.ended = [](SimDevice& d) { d.records["firmware.state"] = {"flashing"}; };
        device.setRawInput(loader);
    });
}
