#pragma once

// Fields whose values the pages offer as a list or a range, each with a
// configuration line that brings a value inside and one outside it (negative
// where the field can hold it). Shared by the core test (download, save,
// open) and the page test (the page shows and keeps what was downloaded).

#include "shell/store.h"

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct RangedField {
    const char* field;        // for messages: "ModbusSpeed"
    const char* model;        // display name of the model
    int32_t features;         // the device's feature mask
    std::string line;         // the line's body: "MODBUS.PRM,9,0,1,0,1"
    std::function<double(const ConfigStore&)> value;
    double downloaded;        // what the download stores
    const char* list = nullptr;   // object name of the page's list, when it has one
};

const std::vector<RangedField>& RangedFields();

// A store cleared for the field's model with the field's line downloaded
// into it; nullptr when the download refuses the line.
std::unique_ptr<ConfigStore> DownloadedStore(const RangedField& f);
