#pragma once

#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"
#include "shell/translate_fn.h"

#include <QStringView>
#include <optional>
#include <span>

// The configuration pages as the shell and the link drive them: each page's
// Clear, its configuration-file section writer and reader, the models whose
// files hold it, and the fixed orders in which the start-up, the download
// and the file save and open call the pages. The window uses the same orders
// for the pages' LoadData (the controls side lives in ui/).

enum class PageId : int {
    General,
    CONF_MODBUS,
    SampleRate,
    Grupos,
    GPRS,
    Zentaro,
    Aut_Voz,
    CTimer,
    WTimer,
    MTimer,
    LTimer,
    Macros,
    Caudal,
    E_Analog,
    E_Digital,
    Flags,
    E_Math,
    E_OneWire,
    E_Aux,
    E_MODBUS,
    E_Modular,
};
inline constexpr int PageCount = 21;

using PageClearFn = void (*)(ConfigStore&, const ModelState&, const TranslateFn&);
using PageSaveFn = void (*)(IniClass&, const ConfigStore&, const ModelState&);
using PageRestoreFn = void (*)(const IniFile&, ConfigStore&, const ModelState&, const TranslateFn&);
using PageModelCondition = bool (*)(const ModelState&);

struct PageInfo {
    PageId id;
    const char* name;                 // the page's name: "E_Analog", "CONF_MODBUS"
    PageClearFn Clear;                // writes the page's defaults into the store
    PageSaveFn SaveConf;              // writes the page's sections
    PageRestoreFn RestoreConf;        // Clear, then the page's keys
    PageModelCondition InFile;        // whether a file of this model holds the page
};

// Every page, indexed by PageId.
const PageInfo& PageOf(PageId id);
// The page of that exact name, if any.
std::optional<PageId> PageNamed(QStringView name);

// Whether the configuration file of the selected model holds the page:
// E_MODBUS on the PVA410 and J400 MODBUS, E_Modular on the J400, E_OneWire
// on the RX5 and RX6, never Zentaro and E_Aux, every other page always.
bool PageInFile(PageId id, const ModelState& model);

// Start-up Clear (20 pages): Caudal, CTimer, E_Analog, E_Math, E_Digital,
// General, Grupos, LTimer, WTimer, MTimer, E_MODBUS, Macros, GPRS, Flags,
// Zentaro, E_Aux, E_OneWire, Aut_Voz, CONF_MODBUS, E_Modular. SampleRate
// writes its defaults when its window is first loaded.
std::span<const PageId> StartupClearOrder();
// Download, Clear before the transfer (21 pages): the start-up order with
// SampleRate between CONF_MODBUS and E_Modular.
std::span<const PageId> DownloadClearOrder();
// Download, LoadData after a successful transfer (20 pages): the download
// order without Aut_Voz, whose list is transferred on its own.
std::span<const PageId> DownloadLoadDataOrder();
// File save and open (19 pages, each only where PageInFile holds): E_Analog,
// Caudal, E_Digital, CTimer, WTimer, MTimer, LTimer, General, Grupos,
// E_MODBUS, E_Modular, Macros, GPRS, Flags, E_Math, Aut_Voz, CONF_MODBUS,
// E_OneWire, SampleRate.
std::span<const PageId> FileOrder();
