/*
 * Creates the timer pages and the macro pool page and registers each with the shell under its
 * navigation node.
 */
#include "automation/automation_pages.h"

#include "automation/ctimer_page.h"
#include "automation/ltimer_page.h"
#include "automation/macros_page.h"
#include "automation/mtimer_page.h"
#include "automation/wtimer_page.h"
#include "shell/application_shell.h"
#include "shell/page_parts.h"

AutomationPages InstallAutomationPages(ApplicationShell& shell)
{
    AutomationPages pages;
    // Same order as ids below: the loop pairs page k with node k, so both lists must change
    // together.
    pages.timers = {new CTimerPage(shell), new WTimerPage(shell), new MTimerPage(shell), new LTimerPage(shell)};
    const NavPage ids[] = {NavPage::CTimer, NavPage::WTimer, NavPage::MTimer, NavPage::LTimer};
    for (int k = 0; k < 4; ++k)
        shell.addConfigPage(ids[k], pages.timers[k]);
    pages.macros = InstallMacrosPage(shell);
    return pages;
}
