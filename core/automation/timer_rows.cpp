/*
 * Supplies what the timer pages share: titles and row captions, the conversions between tick boxes
 * and stored day masks, and the checks on typed periods. A mask is unpacked into boxes for
 * display; on the way back the stored mask is unpacked again and compared, and a new mask is built
 * only when the boxes differ.
 */
#include "automation/timer_rows.h"

#include "shell/text_forms.h"

#include <cmath>

const TimerPageInfo& TimerPageOf(TimerKind kind)
{
    static const TimerPageInfo pages[] = {
        {"CTIMER", "Configuracion temporizadores ciclicos ", "CT"},
        {"WTIMER", "Configuracion temporizadores semanales ", "WT"},
        {"MTIMER", "Configuracion temporizadores mensuales ", "MT"},
        {"LTIMER", "Configuracion temporizadores largos ", "LT"},
    };
    // The enum value is the index, so the rows above must stay in the order of TimerKind.
    return pages[static_cast<int>(kind)];
}

QString TimerPageTitle(TimerKind kind, int base, const TranslateFn& translate)
{
    return TranslateWith(translate, QString::fromLatin1(TimerPageOf(kind).titleText)) + BlankNumber(base)
           + QStringLiteral(" a") + BlankNumber(base + TimerRowsPerPage - 1);
}

QString TimerRowCaption(int timer, const TranslateFn& translate)
{
    return TranslateWith(translate, QStringLiteral("Temporizador ")) + BlankNumber(timer);
}

uint8_t WeekdaysToStore(uint8_t stored, const std::array<bool, 7>& boxes)
{
    // With 0x83 stored and only the first two boxes ticked, the boxes match and 0x83 is returned;
    // WeekdayMask alone would give 0x03 and lose bit 7.
    return boxes == WeekdayBoxes(stored) ? stored : WeekdayMask(boxes);
}

QString Dec2Bin(double n)
{
    // Bits are decided from the top; each digit goes in front, so bit 0
    // ends up first.
    QString text;
    // For 5.5, bits 2 and 0 are taken and 0.5 remains, which no bit fits, so the text is "101"
    // followed by 29 zeros.
    for (int i = 31; i >= 0; --i) {
        const double bit = std::ldexp(1.0, i);
        if (bit <= n) {
            text.prepend(QLatin1Char('1'));
            n -= bit;
        } else {
            text.prepend(QLatin1Char('0'));
        }
    }
    return text;
}

std::array<bool, 32> DayOfMonthBoxes(double mask)
{
    const QString bits = Dec2Bin(mask);
    std::array<bool, 32> boxes{};
    for (int k = 0; k < 32; ++k)
        boxes[k] = bits[k] == QLatin1Char('1');
    return boxes;
}

double DaysOfMonthFromBoxes(const std::array<bool, 32>& boxes)
{
    // A double holds every whole number up to 2^32 - 1 exactly, so no ticked day is lost to
    // rounding.
    double mask = 0;
    for (int k = 0; k < 32; ++k)
        if (boxes[k])
            mask += std::ldexp(1.0, k);
    return mask;
}

double DaysOfMonthToStore(double stored, const std::array<bool, 32>& boxes)
{
    return boxes == DayOfMonthBoxes(stored) ? stored : DaysOfMonthFromBoxes(boxes);
}

FieldVerdict CyclicPeriodVerdict(float seconds)
{
    return PeriodVerdict(seconds, false);
}

FieldCheck<float> CyclicPeriodField(QStringView text)
{
    return RuledField<float>(text, CyclicPeriodVerdict);
}

FieldVerdict LongPeriodVerdict(int16_t days)
{
    return VerdictOf(days >= 0);
}

FieldCheck<int16_t> LongPeriodField(QStringView text)
{
    return RuledField<int16_t>(text, LongPeriodVerdict);
}

QString PeriodText(float seconds)
{
    return BlankNumber(seconds);
}

QString PeriodText(int16_t days)
{
    return BlankNumber(days);
}
