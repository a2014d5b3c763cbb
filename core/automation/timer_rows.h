#pragma once

#include "channels/alarm_panel_rules.h"
#include "shell/field_rules.h"
#include "shell/translate_fn.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// What the four timer pages share: each page shows four timers as four rows
// (timers base .. base + 3, base 0, 4, 8 or 12), and the conversions between
// a row's boxes and its timer record.

enum class TimerKind { Cyclic, Weekly, Monthly, Long };

inline constexpr int TimerRowsPerPage = 4;
inline constexpr int TimersPerKind = 16;   // 0..15

struct TimerPageInfo {
    const char* sectionPrefix;   // "CTIMER"
    const char* titleText;       // Spanish, ends in a blank
    const char* helpTopic;       // "CT"
};
const TimerPageInfo& TimerPageOf(TimerKind kind);

// The page heading: the translated title, BlankNumber(base), " a" and
// BlankNumber(base + 3) ("Configuracion temporizadores ciclicos  4 a 7").
QString TimerPageTitle(TimerKind kind, int base, const TranslateFn& translate);
// A row's frame: the translated "Temporizador " and BlankNumber(timer).
QString TimerRowCaption(int timer, const TranslateFn& translate);

// ---------------------------------------------------------------------------
// Weekday and day-of-month boxes

// The weekday boxes and the condition list are the alarm panel's
// (WeekdayBoxes, WeekdayMask, WeekdayCaption, ConditionItems, ConditionRow).
// What a row stores from its boxes over a stored mask: the stored mask
// itself while the boxes still show it (a visit keeps a bit 7 read from a
// file), else the mask of the boxes.
uint8_t WeekdaysToStore(uint8_t stored, const std::array<bool, 7>& boxes);

// 32 characters "0"/"1", the lowest bit first: character k (from 0) is "1"
// when bit k of the whole part of n is set. Values at or above 2^32 - 1 give
// 32 "1", negative values 32 "0", a fraction is dropped (5.5 reads as 5).
QString Dec2Bin(double n);
// Box d-1 is day d (1..31), box 31 the last day of the month; shown from a
// mask as Dec2Bin decodes it.
std::array<bool, 32> DayOfMonthBoxes(double mask);
// The exact sum of 2^k over the ticked boxes k.
double DaysOfMonthFromBoxes(const std::array<bool, 32>& boxes);
// As WeekdaysToStore: a stored mask that is no whole 32-bit number (from a
// file) is kept while the boxes show what it decodes to.
double DaysOfMonthToStore(double stored, const std::array<bool, 32>& boxes);

// ---------------------------------------------------------------------------
// Period boxes

// The seconds typed into a cyclic timer's period box: a number, zero or
// more. A whole number is valid; a fraction (1.5, or .5 from a device) is
// marked red and stored as it is. A negative number, letters, a decimal
// comma or an empty box are invalid: the timer keeps its period.
FieldCheck<float> CyclicPeriodField(QStringView text);
FieldVerdict CyclicPeriodVerdict(float seconds);
// The days typed into a long timer's period box: a whole number from 0 to
// 32767.
FieldCheck<int16_t> LongPeriodField(QStringView text);
FieldVerdict LongPeriodVerdict(int16_t days);
// The period box's text for a stored value: BlankNumber (" 60").
QString PeriodText(float seconds);
QString PeriodText(int16_t days);
