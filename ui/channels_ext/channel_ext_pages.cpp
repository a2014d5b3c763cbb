#include "channels_ext/channel_ext_pages.h"

#include "channels_ext/aux_page.h"
#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "channels_ext/onewire_page.h"
#include "shell/application_shell.h"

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
    hooks.createPages = [previous = hooks.createPages, pages] {
        if (previous)
            previous();
        pages.math->Form_Load();
        pages.oneWire->Form_Load();
        pages.aux->Form_Load();
        pages.modbus->Form_Load();
    };
    // A rebuilt tree has every node black.
    hooks.rebuildTree = [previous = hooks.rebuildTree, modbus = pages.modbus] {
        if (previous)
            previous();
        modbus->MarkEnabledChannels();
    };
    return pages;
}
