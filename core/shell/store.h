#pragma once

#include "shell/store_channels.h"
#include "shell/store_settings.h"

#include <array>

// The in-memory image of one datalogger's whole configuration: every record
// that the pages edit, the download fills, the upload sends and the
// configuration file holds. Everything is zero at construction; the pages'
// Clear functions (ClearAllPages) write the defaults.
//
// The store is large (a few hundred kilobytes): keep it on the heap.
struct ConfigStore {
    // Channel records.
    std::array<FlowInputConfig, 10> FlowInputs{};        // 0..8 cleared and saved
    std::array<AnalogInputConfig, 5> AnalogInputs{};     // 0..3 used
    std::array<DigitalInputConfig, 10> DigitalInputs{};  // 0..8 used
    std::array<FlagAlarmConfig, 17> FlagAlarms{};        // 0..15, flags F0..F15
    std::array<MathChannelConfig, 17> MathChannels{};    // 0..MathCount-1 used
    std::array<ModbusChannelConfig, 97> ModbusChannels{}; // 0..ModbusCount-1 used
    std::array<OneWireProbeConfig, 97> OneWireProbes{};  // 0..3 used
    std::array<AuxInputConfig, 5> AuxInputs{};           // 0..3 used
    std::array<ExpChannelConfig, 129> ExpChannels{};     // 0..127 cleared and saved

    // Timers, 0..15 used.
    std::array<CyclicTimerConfig, 17> CyclicTimers{};
    std::array<WeeklyTimerConfig, 17> WeeklyTimers{};
    std::array<MonthlyTimerConfig, 17> MonthlyTimers{};
    std::array<LongTimerConfig, 17> LongTimers{};

    // Settings records.
    GeneralConfig GeneralSettings;
    MacroTableConfig MacroTable;
    ZentaroConfig ZentaroSettings;
    VoiceAuthConfig VoiceAuthSettings;
    GprsConfig GprsSettings;
    std::array<AnalogGroupConfig, 5> AnalogGroups{};     // 0..3 used

    // Live values as last received; never reset.
    RealTimeRecord RealTimeData;

    // Display name of the model whose device or file this configuration was
    // read from (a download, an opened file), or that the user chose for it
    // with no link open; empty for defaults (start-up), which with the
    // user's edits hold nothing of any device and belong to whichever model
    // is selected (ConfigModelName). A model switch made because the
    // connected device is of another model leaves it as it is, so that
    // another device's configuration is never sent to this one nor saved
    // under its model.
    QString SourceModel;

    // The action list being edited: a page copies an ActionList here, the
    // action editor edits positions 0..7 and the page copies them back.
    ActionList ActionEditBuffer{};

    // The link (DeviceState::LinkNumber) on which VoiceAuthSettings was read
    // from the device; 0 when the list came from anywhere else (a file, the
    // defaults). A download keeps the list only when it was read on the
    // link the download runs on (Aut_Voz::ListAfterDownload).
    uint32_t VoiceListLink = 0;

    friend bool operator==(const ConfigStore&, const ConfigStore&) = default;
};
