#pragma once

#include "automation/automation_pages.h"
#include "channels_ext/channel_ext_pages.h"
#include "settings/communication_pages.h"
#include "tools/factory_test_form.h"
#include "tools/tool_windows.h"

class ApplicationShell;
class Comms;
class CaudalPage;
class E_AnalogPage;
class E_DigitalPage;
class FlagsPage;
class ExpansionPage;
class GeneralPage;
class SampleRatePage;
class HubFiles;
class HubLink;
class PcClock;
class SettingsStore;

// What the windows of the program work through: the one link to the device,
// the hub's view of it, the PC clock and the hub's file routines.
struct ProgramServices {
    Comms& comms;
    HubLink& link;
    PcClock& pcClock;
    HubFiles& files;
    // The factory serial counter; null: QSettings("TestBravik", "NS").
    SettingsStore* factorySerial = nullptr;
};

// The windows created, for callers that drive them (tests, the gallery).
struct ProgramPages {
    GeneralPage* general = nullptr;
    CommunicationPages communication;
    SampleRatePage* sampleRate = nullptr;
    CaudalPage* caudal = nullptr;
    E_AnalogPage* analog = nullptr;
    E_DigitalPage* digital = nullptr;
    FlagsPage* flags = nullptr;
    AutomationPages automation;
    ChannelExtPages channelExt;
    ExpansionPage* expansion = nullptr;
    ToolWindows tools;
    FactoryTestForms factoryTests;
};

// Creates every page, dialog and tool of the program, registers them with the
// navigation tree and wires them to the link. Runs before the shell's start().
ProgramPages InstallProgramPages(ApplicationShell& shell, ProgramServices& services);
