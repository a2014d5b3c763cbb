#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// What the program knows about the connected device and the link, shared by
// the hub, the pages and the link. The link resets the device information
// whenever it opens, so values from an earlier device never steer this one.
struct DeviceState {
    std::array<int32_t, 10> FlowTotals{};   // totalizers of flow inputs 0..8 as last read
    QDateTime DeviceClock;                 // device clock as last read

    int16_t ProductId = 0;                 // -1 while an information request runs
    float FirmwareVersion = 0;             // hundredths: 1.23 is held as 123
    int32_t DeviceFeatures = 0;            // FEATURES bit mask
    // The device reported its features on this link: an information read
    // came whole, up to its end line (without a FEATURES line the device has
    // reported a mask of 0). Until then DeviceFeatures says nothing of what
    // the device lacks: it is 0 because nothing was read.
    bool FeaturesKnown = false;
    QString SerialNumber;
    float BatteryVoltage = 0;              // volts
    int16_t SignalLevel = 0;               // RSSI
    double LogSize = 0;
    double LogUsed = 0;

    // The feature mask the device reported, or none while it is unknown.
    // Whatever the features decide asks this (or ReportsFeature), never
    // DeviceFeatures alone.
    std::optional<int32_t> ReportedFeatures() const
    {
        return FeaturesKnown ? std::optional<int32_t>(DeviceFeatures) : std::nullopt;
    }
    // The device reported the feature bit: false while the mask is unknown.
    bool ReportsFeature(int32_t bit) const { return FeaturesKnown && (DeviceFeatures & bit) != 0; }

    bool ConnectionActive = false;
    // Counts the links opened (Comms::StartComs), so that what was read on
    // one link is told apart from what was read on an earlier one.
    uint32_t LinkNumber = 0;
    QString ConfigFileName;

    // Forget everything read from a device (done when a link opens).
    void resetDeviceInfo()
    {
        ProductId = 0;
        FirmwareVersion = 0;
        DeviceFeatures = 0;
        FeaturesKnown = false;
        SerialNumber.clear();
        BatteryVoltage = 0;
        SignalLevel = 0;
        LogSize = 0;
        LogUsed = 0;
    }
};
