#include "sim/sim_handlers.h"

void AddInfoHandlers(SimHandlerTable& table)
{
    table.add("44", [](SimDevice& device, const SimRequest&) {
        device.replyNumbered("BB", device.options().infoLines);
    });
}
