/*
 * Answers the greeting and checks the password, unlocking the device when it is accepted.
 */
#include "sim/sim_handlers.h"

void AddHelloHandlers(SimHandlerTable& table)
{
    table.add("40", [](SimDevice& device, const SimRequest&) { device.reply("#BF"); });

    table.add("11", [](SimDevice& device, const SimRequest& request) {
        device.countPasswordTry();
        const QString& password = device.options().password;
        // An empty configured password accepts any input, but the rejectPassword fault overrides
        // even that.
        const bool right = !device.options().faults.rejectPassword
            && (password.isEmpty() || request.data == password.toLatin1());
        if (right) {
            device.setLocked(false);
            device.reply("#PassWord=1");
        } else {
            device.reply("#PassWord=0");
        }
    });
}
