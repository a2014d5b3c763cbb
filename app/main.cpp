#include "shell/application_shell.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QtSettingsStore settings = QtSettingsStore::program();
    ModelState model;
    DeviceState device;
    ApplicationShell shell(settings, AppLang(), model, device);

    // The command line names at most one configuration file. A shell may
    // have split an unquoted path with blanks into several arguments: they
    // are joined back into the one path.
    const QStringList args = QCoreApplication::arguments().mid(1);
    shell.start(args.join(QLatin1Char(' ')));

    shell.window().show();
    return app.exec();
}
