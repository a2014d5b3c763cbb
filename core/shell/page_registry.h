#pragma once

#include "shell/translate_fn.h"

#include <span>

class IniClass;
class IniFile;
struct ConfigStore;
struct ModelState;

// The windows of the program: the configuration pages, the tools and the
// forms the navigation tree reaches.
enum class NavPage {
    TargetSelect,   // model choice
    General,
    CTimer,
    WTimer,
    MTimer,
    LTimer,
    Grupos,
    E_Analog,
    E_OneWire,
    E_Digital,
    SampleRate,     // flow sampling and totalizer weights
    Caudal,         // flow inputs
    E_Modular,      // expansion channels
    E_Math,
    Flags,
    CONF_MODBUS,    // MODBUS port settings
    E_MODBUS,       // MODBUS channels
    Aut_Voz,
    GPRS,
    Macros,
    T_Real_Sorvo,   // live view
    Firm,
    Terminal,
    Zentaro,
    E_Aux,
    Test,           // factory tests: VE
    TestVF,
    TestRX6,
    TestJ400,       // J400 and J400 MODBUS
    T_Real_Zentaro, // cathodic-protection live view: registered, no key leads to it
};

using PageClearFn = void (*)(ConfigStore&, const ModelState&, const TranslateFn&);
using PageSaveFn = void (*)(IniClass&, const ConfigStore&, const ModelState&);
using PageRestoreFn = void (*)(const IniFile&, ConfigStore&, const ModelState&, const TranslateFn&);
using PageModelCondition = bool (*)(const ModelState&);

// One window. The configuration pages fill every column; a tool or form
// has its id and name only.
struct PageInfo {
    NavPage id;
    const char* name;                 // the window's name: "E_Analog", "CONF_MODBUS", "Terminal"
    PageClearFn Clear = nullptr;      // writes the page's defaults into the store
    PageSaveFn SaveConf = nullptr;    // writes the page's sections
    PageRestoreFn RestoreConf = nullptr;  // Clear, then the page's keys
    PageModelCondition InFile = nullptr;  // whether a file of this model holds the page
    int fileSlot = 0;                 // place of its sections in a configuration file, from 1; 0: never there
    bool storesOnDeactivate = false;      // leaving the page stores its controls

    bool isConfigPage() const { return Clear != nullptr; }
};

// Every window once. The configuration pages come first, in the order a
// download clears them and the window shows the store again afterwards
// (the start-up clears them in the same order): Caudal, CTimer, E_Analog,
// E_Math, E_Digital, General, Grupos, LTimer, WTimer, MTimer, E_MODBUS,
// Macros, GPRS, Flags, Zentaro, E_Aux, E_OneWire, Aut_Voz, CONF_MODBUS,
// SampleRate, E_Modular. Every page shows the store again after a download,
// the voice list (Aut_Voz) included: its list travels on its own, and the
// download keeps it or empties it (Aut_Voz::ListAfterDownload); every page
// stores its controls when it is left except the general page, which stores
// only through ChangeIndex, its write button and a file save.
std::span<const PageInfo> Pages();
const PageInfo& PageOf(NavPage id);

// Whether the configuration file of the selected model holds the page:
// E_MODBUS on the PVA410 and J400 MODBUS, E_Modular on the J400, E_OneWire
// on the RX5 and RX6, never Zentaro, E_Aux and the windows that are not
// configuration pages, every other page always.
bool PageInFile(NavPage id, const ModelState& model);

// The pages a file can hold, in the order their sections are written and
// read: E_Analog, Caudal, E_Digital, CTimer, WTimer, MTimer, LTimer,
// General, Grupos, E_MODBUS, E_Modular, Macros, GPRS, Flags, E_Math,
// Aut_Voz, CONF_MODBUS, E_OneWire, SampleRate.
std::span<const PageInfo* const> FileOrder();
