#include "shell/program_pages.h"

#include "automation/automation_pages.h"
#include "settings/general_page.h"
#include "shell/application_shell.h"

ProgramPages InstallProgramPages(ApplicationShell& shell, ProgramServices& services)
{
    ProgramPages pages;

    // ---- settings ----------------------------------------------------------
    pages.general = InstallGeneralPage(shell, services.link, services.pcClock);
    pages.general->hub().files = &services.files;
    ConnectCommsToHub(services.comms, *pages.general);

    // ---- automation --------------------------------------------------------
    pages.automation = InstallAutomationPages(shell);

    // ---- channels ----------------------------------------------------------

    // ---- channels_ext ------------------------------------------------------

    // ---- expansion ---------------------------------------------------------

    // ---- tools -------------------------------------------------------------

    return pages;
}
