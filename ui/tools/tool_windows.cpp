/*
 * Builds the four service tools and wires each to the shell, the link and the navigation table.
 * Both live views read the same real-time record from the store, and the tools share one lock
 * function that asks the shell at the moment of the call. The lambdas keep references or pointers
 * to the shell and the hub, so both must outlive any call the tools make through them.
 */
#include "tools/tool_windows.h"

#include "settings/hub_controller.h"
#include "shell/application_shell.h"
#include "tools/cathodic_view_window.h"
#include "tools/firmware_window.h"
#include "tools/live_view_window.h"
#include "tools/terminal_window.h"
#include "tools/tool_window.h"

ToolWindows InstallToolWindows(ApplicationShell& shell, Comms& comms, HubController* hub)
{
    ToolWindows tools;
    MainWindow& window = shell.window();
    NavPageTable& table = shell.pages();
    RealTimeRecord& live = shell.store().RealTimeData;
    const TranslateFn translate = shell.translator();
    UserPrompts& prompts = shell.core().prompts();

    // Every tool asks the window's lock before it sends, and follows it as
    // it changes.
    const HubLockFn lock = [&shell] { return shell.lock(); };

    tools.live = new LiveViewWindow(comms, live, translate);
    tools.live->poller().lock = lock;
    QObject::connect(&shell, &ApplicationShell::lockChanged, tools.live, &LiveViewWindow::lockChanged);
    // The callback copies the window pointer, since the local struct is gone once this function
    // returns.
    AddToolWindow(window, table, NavPage::T_Real_Sorvo, tools.live, [view = tools.live](bool active) {
        active ? view->Form_Activate() : view->Form_Deactivate();
    });

    tools.cathodic = new CathodicViewWindow(comms, live, translate);
    tools.cathodic->poller().lock = lock;
    AddToolWindow(window, table, NavPage::T_Real_Zentaro, tools.cathodic, [view = tools.cathodic](bool active) {
        active ? view->Form_Activate() : view->Form_Deactivate();
    });

    tools.terminal = new TerminalWindow(comms, prompts, translate);
    tools.terminal->hubLock = lock;
    // Without a hub the function stays empty, which the terminal takes as no hub at work.
    if (hub)
        tools.terminal->hubWorking = [hub] { return hub->ticking(); };
    QObject::connect(&shell, &ApplicationShell::lockChanged, tools.terminal, &TerminalWindow::lockChanged);
    AddToolWindow(window, table, NavPage::Terminal, tools.terminal, [view = tools.terminal](bool active) {
        active ? view->Form_Activate() : view->Form_Deactivate();
    });

    Lang* lang = &shell.core().lang();
    // The language is read at each call, so a later change of selection is seen.
    tools.firmware = new FirmwareWindow(comms, prompts, translate, [lang] { return lang->LangSel; });
    tools.firmware->hubLock = lock;
    tools.firmware->holdNavigation = [&shell](bool hold) { hold ? shell.holdNavigation() : shell.releaseNavigation(); };
    QObject::connect(&shell, &ApplicationShell::lockChanged, tools.firmware, &FirmwareWindow::lockChanged);
    // Becoming active only reloads the texts; leaving the window does nothing here.
    AddToolWindow(window, table, NavPage::Firm, tools.firmware, [view = tools.firmware](bool active) {
        if (active)
            view->LoadText();
    });
    if (hub)
        tools.firmware->closeLink = [hub] { hub->IniCom_Click(); };
    return tools;
}
