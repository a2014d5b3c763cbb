/*
 * Creates the five communication and bus pages through their own install functions and returns the
 * pointers in one struct; of these calls, only the voice list's is given the link object.
 */
#include "settings/communication_pages.h"

#include "settings/aut_voz_page.h"
#include "settings/conf_modbus_page.h"
#include "settings/gprs_page.h"
#include "settings/grupos_page.h"
#include "settings/zentaro_page.h"
#include "shell/application_shell.h"

CommunicationPages InstallCommunicationPages(ApplicationShell& shell, Comms& comms)
{
    CommunicationPages pages;
    pages.autVoz = InstallAutVozPage(shell, comms);
    pages.gprs = InstallGprsPage(shell);
    pages.confModbus = InstallConfModbusPage(shell);
    pages.grupos = InstallGruposPage(shell);
    pages.zentaro = InstallZentaroPage(shell);

    return pages;
}
