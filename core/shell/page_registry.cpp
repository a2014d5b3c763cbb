/*
 * Ties each window to its name and, for configuration pages, to the functions that clear, save and
 * restore it, all in one constant table. The table serves two orders: its row order, given out by
 * Pages(), and the order of the fileSlot numbers, given out by FileOrder(). Compile-time checks
 * prove that ids and slots are complete and unique, and PageOf relies on this when it looks a row
 * up by id.
 */
#include "shell/page_registry.h"

#include "automation/ctimer_data.h"
#include "automation/ltimer_data.h"
#include "automation/macros_data.h"
#include "automation/mtimer_data.h"
#include "automation/wtimer_data.h"
#include "channels/caudal_data.h"
#include "channels/e_analog_data.h"
#include "channels/e_digital_data.h"
#include "channels/flags_data.h"
#include "channels_ext/e_aux_data.h"
#include "channels_ext/e_math_data.h"
#include "channels_ext/e_modbus_data.h"
#include "channels_ext/e_onewire_data.h"
#include "expansion/e_modular_data.h"
#include "settings/aut_voz_data.h"
#include "settings/conf_modbus_data.h"
#include "settings/general_data.h"
#include "settings/gprs_data.h"
#include "settings/grupos_data.h"
#include "settings/sample_rate_data.h"
#include "settings/zentaro_data.h"
#include "shell/ini.h"
#include "shell/models.h"
#include "shell/store.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

bool Always(const ModelState&) { return true; }
// The three conditions from here on pick the models whose ModelTable row has a nonzero
// modbusCount, expChannelCount or oneWireCount respectively, so they need to change together with
// that table.
bool ModbusModels(const ModelState& m) { return m.IsPVA410 || m.IsJ400Modbus; }
bool ExpansionModels(const ModelState& m) { return m.IsJ400; }
bool ProbeModels(const ModelState& m) { return m.IsRX6 || m.IsRX5; }

constexpr bool Stores = true;
constexpr bool StoresOnlyWhenAsked = false;

// A configuration page whose Clear takes no translation.
#define PAGE(ns, condition, slot, store)                                                                   \
    PageInfo                                                                                              \
    {                                                                                                     \
        NavPage::ns, #ns, [](ConfigStore& s, const ModelState& m, const TranslateFn&) { ns::Clear(s, m); }, \
            &ns::SaveConf, &ns::RestoreConf, &condition, slot, store                                      \
    }
// The remaining columns keep their defaults: null functions and slot 0. The null Clear is what
// makes isConfigPage() false.
#define WINDOW(id) PageInfo{NavPage::id, #id}

// Row order and slot are independent: Caudal is the first row but has slot 2, while E_Analog is
// third with slot 1. Moving a row changes the order Pages() gives, not the file order. E_Analog is
// written out because its Clear also takes the translation.
constexpr PageInfo Table[] = {
    PAGE(Caudal, Always, 2, Stores),
    PAGE(CTimer, Always, 4, Stores),
    PageInfo{NavPage::E_Analog, "E_Analog",
             [](ConfigStore& s, const ModelState& m, const TranslateFn& t) { E_Analog::Clear(s, m, t); },
             &E_Analog::SaveConf, &E_Analog::RestoreConf, &Always, 1, Stores},
    PAGE(E_Math, Always, 15, Stores),
    PAGE(E_Digital, Always, 3, Stores),
    PAGE(General, Always, 8, StoresOnlyWhenAsked),
    PAGE(Grupos, Always, 9, Stores),
    PAGE(LTimer, Always, 7, Stores),
    PAGE(WTimer, Always, 5, Stores),
    PAGE(MTimer, Always, 6, Stores),
    PAGE(E_MODBUS, ModbusModels, 10, Stores),
    PAGE(Macros, Always, 12, Stores),
    PAGE(GPRS, Always, 13, Stores),
    PAGE(Flags, Always, 14, Stores),
    PAGE(Zentaro, Always, 0, Stores),
    PAGE(E_Aux, Always, 0, Stores),
    PAGE(E_OneWire, ProbeModels, 18, Stores),
    PAGE(Aut_Voz, Always, 16, Stores),
    PAGE(CONF_MODBUS, Always, 17, Stores),
    PAGE(SampleRate, Always, 19, Stores),
    PAGE(E_Modular, ExpansionModels, 11, Stores),
    WINDOW(TargetSelect),
    WINDOW(T_Real_Sorvo),
    WINDOW(Firm),
    WINDOW(Terminal),
    WINDOW(Test),
    WINDOW(TestVF),
    WINDOW(TestRX6),
    WINDOW(TestJ400),
    WINDOW(T_Real_Zentaro),
};

#undef PAGE
#undef WINDOW

// Counts the enumerators, which holds as long as T_Real_Zentaro stays the last one and the values
// run from 0.
constexpr int WindowCount = int(NavPage::T_Real_Zentaro) + 1;

// The table holds every window exactly once, and the configuration pages'
// file places are 1..n without gaps or repeats.
constexpr bool EveryWindowOnce()
{
    if (std::size(Table) != WindowCount)
        return false;
    for (int id = 0; id < WindowCount; ++id) {
        int rows = 0;
        for (const PageInfo& page : Table)
            rows += int(page.id) == id;
        if (rows != 1)
            return false;
    }
    return true;
}
constexpr bool FileSlotsDense()
{
    // Counts the rows that have a place in the file; rows with slot 0 take no part. With slots 1
    // and 3 the count is 2, no row has slot 2, and the check fails.
    int inFile = 0;
    for (const PageInfo& page : Table)
        inFile += page.fileSlot > 0;
    for (int slot = 1; slot <= inFile; ++slot) {
        int rows = 0;
        for (const PageInfo& page : Table)
            rows += page.fileSlot == slot;
        if (rows != 1)
            return false;
    }
    return true;
}
static_assert(EveryWindowOnce(), "every window has one row");
static_assert(FileSlotsDense(), "file places run 1..n once each");

} // namespace

std::span<const PageInfo> Pages()
{
    return Table;
}

const PageInfo& PageOf(NavPage id)
{
    // Indexed once: the table is in download order, not in the enum's.
    static const std::array<const PageInfo*, WindowCount> byId = [] {
        // The pointers start as null, and EveryWindowOnce guarantees that the loop fills each one,
        // so PageOf can dereference without a test.
        std::array<const PageInfo*, WindowCount> rows{};
        for (const PageInfo& page : Table)
            rows[std::size_t(page.id)] = &page;
        return rows;
    }();
    // The id must be a real enumerator, since this indexing has no range check.
    return *byId[std::size_t(id)];
}

bool PageInFile(NavPage id, const ModelState& model)
{
    const PageInfo& page = PageOf(id);
    // The slot is tested first because tool windows have a null InFile, which must not be called.
    // Zentaro and E_Aux do have a condition, but slot 0 keeps them out.
    return page.fileSlot > 0 && page.InFile(model);
}

std::span<const PageInfo* const> FileOrder()
{
    // Sorted once, on first use, as pointers into the constant table. Slots are unique, so the
    // unstable sort still gives one fixed order.
    static const std::vector<const PageInfo*> order = [] {
        std::vector<const PageInfo*> pages;
        for (const PageInfo& page : Table)
            if (page.fileSlot > 0)
                pages.push_back(&page);
        std::sort(pages.begin(), pages.end(),
                  [](const PageInfo* a, const PageInfo* b) { return a->fileSlot < b->fileSlot; });
        return pages;
    }();
    return order;
}
