/*
 * Builds the program's windows group by group and gathers what the installers return for the
 * caller. The hub comes first because later steps reach it through the shell: its file routines
 * are set, the link is connected to it and the tools take its address. The pages that need the
 * device are all given the same Comms object.
 */
#include "shell/program_pages.h"

#include "automation/automation_pages.h"
#include "channels_ext/channel_ext_pages.h"
#include "channels/caudal_page.h"
#include "channels/e_analog_page.h"
#include "channels/e_digital_page.h"
#include "channels/flags_page.h"
#include "expansion/e_modular_page.h"
#include "settings/general_page.h"
#include "settings/sample_rate_page.h"
#include "settings/hub_controller.h"
#include "shell/application_shell.h"
#include "tools/factory_test_form.h"

ProgramPages InstallProgramPages(ApplicationShell& shell, ProgramServices& services)
{
    ProgramPages pages;

    // ---- settings ----------------------------------------------------------
    shell.installHub(services.link, services.pcClock);
    // The hub keeps a pointer, not a copy, so services.files has to live as long as the hub may
    // use it.
    shell.hub().files = &services.files;
    ConnectCommsToHub(services.comms, shell);
    pages.general = InstallGeneralPage(shell);
    pages.communication = InstallCommunicationPages(shell, services.comms);
    pages.sampleRate = InstallSampleRatePage(shell);

    // ---- automation --------------------------------------------------------
    pages.automation = InstallAutomationPages(shell);

    // ---- channels ----------------------------------------------------------
    pages.caudal = InstallCaudalPage(shell, services.comms);
    pages.analog = InstallAnalogPage(shell);
    pages.digital = InstallDigitalPage(shell);
    pages.flags = InstallFlagsPage(shell);

    // ---- channels_ext ------------------------------------------------------
    pages.channelExt = InstallChannelExtPages(shell, services.comms);

    // ---- expansion ---------------------------------------------------------
    pages.expansion = InstallExpansionPage(shell, services.comms);

    // ---- tools -------------------------------------------------------------
    // The tools and the factory tests close the link through the hub.
    pages.tools = InstallToolWindows(shell, services.comms, &shell.hub());
    // The callback holds the shell by reference and looks the hub up at each call, so the shell
    // must outlive it. A null factorySerial makes InstallFactoryTests create its own store.
    pages.factoryTests = InstallFactoryTests(shell, services.comms, services.pcClock, services.factorySerial,
                                             [&shell] { shell.hub().IniCom_Click(); });

    return pages;
}
