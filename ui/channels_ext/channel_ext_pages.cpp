#include "channels_ext/channel_ext_pages.h"

#include "channels_ext/aux_page.h"
#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "channels_ext/onewire_page.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"

ChannelExtPages InstallChannelExtPages(ApplicationShell& shell, Comms& comms)
{
    ChannelExtPages pages;
    pages.math = new MathPage(shell);
    pages.oneWire = new OneWirePage(shell, comms);
    pages.aux = new AuxPage(shell);
    pages.modbus = new ModbusPage(shell);
    AddConfigPage(shell.window(), shell.pages(), NavPage::E_Math, pages.math);
    AddConfigPage(shell.window(), shell.pages(), NavPage::E_OneWire, pages.oneWire);
    AddConfigPage(shell.window(), shell.pages(), NavPage::E_Aux, pages.aux);
    AddConfigPage(shell.window(), shell.pages(), NavPage::E_MODBUS, pages.modbus);

    ShellHooks& hooks = shell.core().hooks;
    ChainHook(hooks.createPages, [pages] {
        pages.math->Form_Load();
        pages.oneWire->Form_Load();
        pages.aux->Form_Load();
        pages.modbus->Form_Load();
    });
    // A rebuilt tree has every node black.
    ChainHook(hooks.rebuildTree, [modbus = pages.modbus] {
        modbus->MarkEnabledChannels();
    });
    return pages;
}
