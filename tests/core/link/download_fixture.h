#pragma once

#include "link/download_parser.h"
#include "shell/store.h"
#include "support/store_fixtures.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Helpers for the configuration download tests.

// A numbered configuration line: ConfigLine(7, "DNAME,Pozo") is
// "#BD007DNAME,Pozo".
QString ConfigLine(int number, const QString& body);

// What parsing some lines did to a store full of garbage values (every field
// far from any value a line sets).
struct Parsed {
    std::unique_ptr<ConfigStore> before;
    std::unique_ptr<ConfigStore> after;
    int accepted = 0;   // lines the parser accepted
};

// Parses the bodies ("DNAME,Pozo") as lines 000, 001, ... of one attempt.
Parsed ParseBodies(const QStringList& bodies, int32_t features = 0);

// The records in which two stores differ, blank-separated, in the store's
// order: "DigitalInputs[3].Alarms[2] GeneralSettings".
std::string ChangedRecords(const ConfigStore& a, const ConfigStore& b);

// One row of a key table: the line bodies (several separated by "\n"), the
// records they must change (ChangedRecords; "" = nothing) and the checks of
// the values stored.
struct KeyCase {
    std::string lines;
    const char* changed;
    std::function<void(const ConfigStore& before, const ConfigStore& after)> expect = {};
    int32_t features = 0;
};
void RunKeyCases(const std::vector<KeyCase>& cases);
