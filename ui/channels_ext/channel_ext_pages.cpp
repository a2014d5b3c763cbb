/*
 * Creates the four channel pages, registers each with the shell under its own navigation key and
 * returns the pointers to the caller.
 */
#include "channels_ext/channel_ext_pages.h"

#include "channels_ext/aux_page.h"
#include "channels_ext/math_page.h"
#include "channels_ext/modbus_page.h"
#include "channels_ext/onewire_page.h"
#include "shell/application_shell.h"
#include "shell/nav_tree_widget.h"

ChannelExtPages InstallChannelExtPages(ApplicationShell& shell, Comms& comms)
{
    ChannelExtPages pages;
    // The shared base constructor loads neither captions nor data; both wait for Form_Load, so the
    // pages can be built before the store holds its defaults.
    pages.math = new MathPage(shell);
    pages.oneWire = new OneWirePage(shell, comms);
    pages.aux = new AuxPage(shell);
    pages.modbus = new ModbusPage(shell);
    shell.addConfigPage(NavPage::E_Math, pages.math);
    shell.addConfigPage(NavPage::E_OneWire, pages.oneWire);
    shell.addConfigPage(NavPage::E_Aux, pages.aux);
    shell.addConfigPage(NavPage::E_MODBUS, pages.modbus);

    // A rebuilt tree has every node black.
    QObject::connect(shell.window().tree(), &NavTreeWidget::rebuilt, pages.modbus, &ModbusPage::MarkEnabledChannels);
    return pages;
}
