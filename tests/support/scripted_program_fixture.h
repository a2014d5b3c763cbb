#pragma once

// The program's windows as main() builds them, on a scripted serial port and
// a scripted hub link, for the tests of pages that need the whole program.
// Header only: the core's tests build without the widgets.

#include "link/comms.h"
#include "settings/connection_panel.h"
#include "settings/general_page.h"
#include "shell/application_shell.h"
#include "shell/program_pages.h"
#include "support/fake_hub_link.h"
#include "support/fake_serial_port.h"
#include "support/shell_fixture.h"
#include "support/virtual_clock.h"

#include <QTimer>

class ScriptedProgramFixture : public ShellFixture {
protected:
    // Installs every page, starts the program with target as the selected
    // model (the connection timer stopped) and shows the window.
    void start(const char* target)
    {
        configure(QString::fromLatin1(target));
        pages = InstallProgramPages(app, services);
        app.start({});
        pages.general->connection()->TimerComms->stop();
        app.window().show();
    }

    VirtualClock clock;
    FakeSerialPort port{clock};
    Comms comms{port, clock, prompts, device, model};
    FakeHubLink link{device};
    FixedPcClock pc;
    FakeHubFiles files;
    ProgramServices services{comms, link, pc, files};
    ProgramPages pages;
};
