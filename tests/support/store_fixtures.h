#pragma once

#include "shell/models.h"
#include "shell/store.h"

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>

// Helpers for tests of the configuration store and the pages' Clear.

// A store in which every field holds a value that no Clear writes: numbers
// far from every default, texts "g<n>", flags the opposite of their Clear
// default, weekday masks other than 127. So any field a Clear writes shows
// up as changed, and any field it must keep shows up as kept.
std::unique_ptr<ConfigStore> GarbageStore();

// The selected-model state of a model by display name ("Sorvo VF").
ModelState ModelNamed(const char* name);

// "" when the stores are equal; otherwise one line per differing element
// ("FlowInputs[3].Alarms[2]: Condition Weekdays").
std::string StoreDifferences(const ConfigStore& a, const ConfigStore& b);

inline std::string Describe(const QString& s) { return '"' + s.toStdString() + '"'; }
inline std::string Describe(TimeOfDay t) { return std::to_string(t.seconds()) + " s"; }
template <typename T>
    requires std::is_arithmetic_v<T>
std::string Describe(T v)
{
    std::ostringstream os;
    os << +v;
    return os.str();
}

// What a page's Clear writes into one alarm slot. Every Clear writes
// Enabled, SendRestore, Resend, NotifyVoice (false), AlarmText (""), Always
// (true), StartTime, EndTime (0:00:00) and Weekdays (127); the rest depends
// on the page.
struct SlotDefaults {
    bool notifySms = true;       // the value written into NotifySms
    bool writesGprs = true;      // NotifyGprs reset to false
    bool thresholds = false;     // Minimum, Maximum, Hysteresis reset to 0
    bool rearm = false;          // Rearm reset to 0
    bool persistence = false;    // Persistence reset to 0
    bool condition = false;      // Condition reset to 0
};

// Checks the fields of one slot that d says are written (see EXPECT_WRITTEN:
// the checked fields are copied back from before).
void ExpectSlotCleared(AlarmConfig& after, const AlarmConfig& before, const SlotDefaults& d);

// Checks that after.<field> holds value, then copies before.<field> back into
// after. Once every field a Clear must write has been checked this way,
// StoreDifferences(after, before) lists what it wrote without being asked.
#define EXPECT_WRITTEN(after, before, field, value)                                                  \
    do {                                                                                             \
        using FieldType_ = std::remove_cvref_t<decltype((after).field)>;                             \
        const FieldType_ expected_ = static_cast<FieldType_>(value);                                 \
        EXPECT_TRUE((after).field == expected_)                                                      \
            << #field << " is " << Describe((after).field) << ", expected " << Describe(expected_); \
        (after).field = (before).field;                                                              \
    } while (0)
