#include "settings/communication_pages.h"

#include "settings/aut_voz_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/gprs_page.h"
#include "settings/grupos_page.h"
#include "settings/zentaro_data.h"
#include "settings/zentaro_page.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"

CommunicationPages InstallCommunicationPages(ApplicationShell& shell, Comms& comms)
{
    CommunicationPages pages;
    pages.autVoz = InstallAutVozPage(shell, comms);
    pages.gprs = InstallGprsPage(shell);
    pages.confModbus = InstallConfModbusPage(shell, comms);
    pages.grupos = InstallGruposPage(shell);
    pages.zentaro = InstallZentaroPage(shell);

    ShellHooks& hooks = shell.core().hooks;
    // The pages' first load at start-up, before a file named on the command
    // line is read: the voice list runs no macro, and the Zentaro settings,
    // which no Clear writes, take the first OFF time and sampling frequency.
    ChainHook(hooks.clearAllPages, [&shell] {
        shell.store().VoiceAuthSettings.TelMacro = -1;
        Zentaro::CorrectSettings(shell.store().ZentaroSettings);
    });
    // Then they show the store.
    ChainHook(hooks.createPages, [pages] {
        for (ConfigPage* page : std::initializer_list<ConfigPage*>{pages.autVoz, pages.gprs, pages.confModbus,
                                                                   pages.grupos, pages.zentaro})
            page->LoadData();
    });
    return pages;
}
