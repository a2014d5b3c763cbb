#pragma once

// The whole program's windows on an unopened port, as the page gallery
// builds them, with their timers stopped. Header only: the core's tests
// build without the widgets.

#include "link/comms.h"
#include "link/qt_link_clock.h"
#include "link/qt_serial_port.h"
#include "settings/comms_hub_link.h"
#include "settings/hub_files.h"
#include "shell/application_shell.h"
#include "shell/program_pages.h"
#include "support/shell_inputs.h"

#include <QTemporaryDir>
#include <QTimer>

struct Program : ShellInputs {
    QtSerialPort port;
    QtLinkClock clock;
    ApplicationShell shell{settings, lang, model, device, &prompts};
    Comms comms{port, clock, prompts, device, model};
    SystemPcClock pcClock;
    CommsHubLink link{comms, shell.store(), model, pcClock, shell.translator()};
    ConfigFileHubFiles files{shell.store(), model, prompts, shell.translator()};
    ProgramServices services{comms, link, pcClock, files};
    ProgramPages pages;

    Program()
    {
        settings.values = {{"Idioma", " 1"}, {"ComPort", " 1"}, {"Target", "Sorvo VE"}};
        shell.core().langFile = dir.filePath(QStringLiteral("Lang.txt"));
        shell.core().hooks.askLanguage = [] {};
        pages = InstallProgramPages(shell, services);
        shell.start({});
        for (QTimer* timer : shell.window().findChildren<QTimer*>())
            timer->stop();
    }
};
