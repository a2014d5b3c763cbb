#pragma once

#include <array>

class ApplicationShell;
class MacrosPage;
class TimerPage;

// The pages of the timers and of the macro and equation pool.
struct AutomationPages {
    std::array<TimerPage*, 4> timers{};   // cyclic, weekly, monthly, long
    MacrosPage* macros = nullptr;
};

// Creates the four timer pages and the pool page, puts them into the main
// window hidden and registers them for their tree nodes; they show the
// store once start-up has written its defaults. Call before start().
AutomationPages InstallAutomationPages(ApplicationShell& shell);
