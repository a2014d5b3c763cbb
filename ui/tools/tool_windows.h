#pragma once

class ApplicationShell;
class CathodicViewWindow;
class Comms;
class FirmwareWindow;
class HubController;
class LiveViewWindow;
class TerminalWindow;

// The service tools, created hidden in the main window and registered with
// the navigation tree: the live view ("T_Real"), the terminal ("Terminal"),
// the firmware loader ("Firmware") and the cathodic-protection live view
// (registered, no node leads to it). The firmware loader closes the link
// through the hub, as its connect button does. Each asks the shell's lock
// (ApplicationShell::lock) before it sends and follows its changes; the
// firmware loader holds the shell's navigation while it updates.
struct ToolWindows {
    LiveViewWindow* live = nullptr;
    CathodicViewWindow* cathodic = nullptr;
    TerminalWindow* terminal = nullptr;
    FirmwareWindow* firmware = nullptr;
};
ToolWindows InstallToolWindows(ApplicationShell& shell, Comms& comms, HubController* hub);
