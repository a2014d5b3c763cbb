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

#include <array>

namespace {

bool Always(const ModelState&) { return true; }
bool Never(const ModelState&) { return false; }
bool ModbusModels(const ModelState& m) { return m.IsPVA410 || m.IsJ400Modbus; }
bool ExpansionModels(const ModelState& m) { return m.IsJ400; }
bool ProbeModels(const ModelState& m) { return m.IsRX6 || m.IsRX5; }

// A page whose Clear takes no translation.
#define PAGE(ns, condition)                                                                               \
    PageInfo                                                                                              \
    {                                                                                                     \
        PageId::ns, #ns, [](ConfigStore& s, const ModelState& m, const TranslateFn&) { ns::Clear(s, m); }, \
            &ns::SaveConf, &ns::RestoreConf, &condition                                                   \
    }

const std::array<PageInfo, PageCount> Pages = {{
    PAGE(General, Always),
    PAGE(CONF_MODBUS, Always),
    PAGE(SampleRate, Always),
    PAGE(Grupos, Always),
    PAGE(GPRS, Always),
    PAGE(Zentaro, Never),
    PAGE(Aut_Voz, Always),
    PAGE(CTimer, Always),
    PAGE(WTimer, Always),
    PAGE(MTimer, Always),
    PAGE(LTimer, Always),
    PAGE(Macros, Always),
    PAGE(Caudal, Always),
    PageInfo{PageId::E_Analog, "E_Analog",
             [](ConfigStore& s, const ModelState& m, const TranslateFn& t) { E_Analog::Clear(s, m, t); },
             &E_Analog::SaveConf, &E_Analog::RestoreConf, &Always},
    PAGE(E_Digital, Always),
    PAGE(Flags, Always),
    PAGE(E_Math, Always),
    PAGE(E_OneWire, ProbeModels),
    PAGE(E_Aux, Never),
    PAGE(E_MODBUS, ModbusModels),
    PAGE(E_Modular, ExpansionModels),
}};

#undef PAGE

using P = PageId;

constexpr std::array<PageId, 20> Startup = {
    P::Caudal, P::CTimer, P::E_Analog, P::E_Math, P::E_Digital, P::General, P::Grupos,
    P::LTimer, P::WTimer, P::MTimer, P::E_MODBUS, P::Macros, P::GPRS, P::Flags,
    P::Zentaro, P::E_Aux, P::E_OneWire, P::Aut_Voz, P::CONF_MODBUS, P::E_Modular,
};

constexpr std::array<PageId, 21> DownloadClear = {
    P::Caudal, P::CTimer, P::E_Analog, P::E_Math, P::E_Digital, P::General, P::Grupos,
    P::LTimer, P::WTimer, P::MTimer, P::E_MODBUS, P::Macros, P::GPRS, P::Flags,
    P::Zentaro, P::E_Aux, P::E_OneWire, P::Aut_Voz, P::CONF_MODBUS, P::SampleRate, P::E_Modular,
};

constexpr std::array<PageId, 20> DownloadLoadData = {
    P::Caudal, P::CTimer, P::E_Analog, P::E_Math, P::E_Digital, P::General, P::Grupos,
    P::LTimer, P::WTimer, P::MTimer, P::E_MODBUS, P::Macros, P::GPRS, P::Flags,
    P::Zentaro, P::E_Aux, P::E_OneWire, P::CONF_MODBUS, P::SampleRate, P::E_Modular,
};

constexpr std::array<PageId, 19> File = {
    P::E_Analog, P::Caudal, P::E_Digital, P::CTimer, P::WTimer, P::MTimer, P::LTimer,
    P::General, P::Grupos, P::E_MODBUS, P::E_Modular, P::Macros, P::GPRS, P::Flags,
    P::E_Math, P::Aut_Voz, P::CONF_MODBUS, P::E_OneWire, P::SampleRate,
};

} // namespace

const PageInfo& PageOf(PageId id)
{
    return Pages[static_cast<std::size_t>(id)];
}

std::optional<PageId> PageNamed(QStringView name)
{
    for (const PageInfo& page : Pages)
        if (name == QLatin1String(page.name))
            return page.id;
    return std::nullopt;
}

bool PageInFile(PageId id, const ModelState& model)
{
    return PageOf(id).InFile(model);
}

std::span<const PageId> StartupClearOrder() { return Startup; }
std::span<const PageId> DownloadClearOrder() { return DownloadClear; }
std::span<const PageId> DownloadLoadDataOrder() { return DownloadLoadData; }
std::span<const PageId> FileOrder() { return File; }
