#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/program_pages.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QtSettingsStore settings = QtSettingsStore::program();
    ModelState model;
    DeviceState device;
    QtSerialPort port;
    QtLinkClock clock;
    ApplicationShell shell(settings, AppLang(), model, device);

    // The one link to the device, and the connection hub that drives it.
    Comms comms(port, clock, shell.core().prompts(), device, model);
    comms.setTranslator(shell.translator());
    SystemPcClock pcClock;
    CommsHubLink link(comms, shell.store(), model, pcClock, shell.translator());
    ConfigFileHubFiles files(shell.store(), model, shell.core().prompts(), shell.translator());
    ProgramServices services{comms, link, pcClock, files};
    InstallProgramPages(shell, services);

    // The command line names at most one configuration file. A shell may
    // have split an unquoted path with blanks into several arguments: they
    // are joined back into the one path.
    const QStringList args = QCoreApplication::arguments().mid(1);
    shell.start(args.join(QLatin1Char(' ')));

    shell.window().show();
    return app.exec();
}
