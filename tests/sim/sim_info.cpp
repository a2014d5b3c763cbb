/*
 * Answers "44" with the device's information lines, applying the configured faults to its first
 * f.times answers, or to every one when that is negative.
 */
#include "sim/sim_handlers.h"

#include <map>
#include <memory>
#include <utility>

namespace {

// The key of an information line ("FEATURES,8192" gives "FEATURES").
QByteArray keyOf(const QByteArray& line)
{
    // Without a comma the key is empty and matches no fault.
    return line.left(line.indexOf(','));
}

} // namespace

void AddInfoHandlers(SimHandlerTable& table)
{
    // Shared so that copies of the handler keep one count per device.
    auto answers = std::make_shared<std::map<const SimDevice*, int>>();
    table.add("44", [answers](SimDevice& device, const SimRequest&) {
        const SimInfoFaults& f = device.options().info;
        const int nth = ++(*answers)[&device];
        if (f.times >= 0 && nth > f.times) {
            device.replyNumbered("BB", device.options().infoLines);
            return;
        }
        if (f.silent) {
            device.note(QStringLiteral("! silent #44"));
            return;
        }
        int number = 0;
        bool loseNext = false;
        for (const QByteArray& line : device.options().infoLines) {
            const QByteArray numbered = "#BB" + QByteArray::number(number++).rightJustified(3, '0') + line;
            if (std::exchange(loseNext, false)) {
                device.note(QStringLiteral("! lost ") + QString::fromLatin1(numbered));
                continue;
            }
            device.reply(numbered, !f.damagedKey.isEmpty() && keyOf(line) == f.damagedKey);
            loseNext = !f.loseAfterKey.isEmpty() && keyOf(line) == f.loseAfterKey;
        }
        device.reply("#BB");
    });
}
