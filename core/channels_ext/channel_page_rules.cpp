/*
 * Turns stored channel fields into what the pages show, and turns selections and texts back into
 * fields. The lookups answer -1 for a value no control offers, and the matching store functions
 * ignore -1, so such a value survives a pass through the page. Typed numbers and probe addresses
 * are checked before they are accepted. The functions keep no state between calls; they work on
 * what the caller passes in.
 */
#include "channels_ext/channel_page_rules.h"

#include "shell/field_rules.h"
#include "shell/text_forms.h"

#include <QStringList>
#include <algorithm>

int OptionOfCode(int16_t code, std::span<const int16_t> codes)
{
    // Code 4 in ProbeInterfaceCodes {0, 4, 5} gives position 1.
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

void StoreOptionCode(int option, std::span<const int16_t> codes, int16_t& field)
{
    if (option >= 0 && option < static_cast<int>(codes.size()))
        field = codes[option];
}

QString ChannelTitle(const TranslateFn& translate, const char* heading, int index)
{
    return TranslateWith(translate, QString::fromUtf8(heading)) + BlankNumber(index);
}

QString AuxInputTitle(const TranslateFn& translate, int index)
{
    static const char* const Ranges[] = {" (15VCC)", " (150mVCC)", " (100VCA)", " (100VCC)"};
    QString title = ChannelTitle(translate, "Configuracion entrada auxiliar ", index);
    if (index >= 0 && index < 4)
        title += QLatin1String(Ranges[index]);
    return title;
}

template <typename T>
bool StoreNumberText(QStringView text, T& field)
{
    const FieldCheck<T> check = NumberField<T>(text);
    if (check.value)
        field = *check.value;
    return check.value.has_value();
}

// The template's body is visible only in this source file, so a field of another type needs its
// own line here or its callers will not link.
template bool StoreNumberText<float>(QStringView, float&);
template bool StoreNumberText<int16_t>(QStringView, int16_t&);
template bool StoreNumberText<int32_t>(QStringView, int32_t&);

namespace {

// The four values of a probe address, if the text is one.
std::optional<std::array<int, 4>> probeAddressValues(QStringView text)
{
    // The split keeps empty groups: "1..2.3" yields four and is refused below for the empty one.
    const QList<QStringView> groups = text.split(u'.');
    if (groups.size() != 4)
        return std::nullopt;
    std::array<int, 4> values{};
    for (int k = 0; k < 4; ++k) {
        const QStringView g = groups[k];
        // isDigit also accepts digits of other scripts, hence the limit to ASCII. At most three
        // digits keep toInt far from overflow.
        if (g.isEmpty() || g.size() > 3 || !std::all_of(g.begin(), g.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            return std::nullopt;
        values[k] = g.toInt();
        if (values[k] > 255)
            return std::nullopt;
    }
    return values;
}

} // namespace

bool IsProbeAddressText(QStringView text)
{
    return probeAddressValues(text).has_value();
}

bool IsProbeIdHalf(QStringView text)
{
    // Counts dots and nothing else, so "a.b.c.d" passes here although IsProbeAddressText refuses
    // it.
    return text.count(u'.') == 3;
}

QString NormalProbeAddress(QStringView text)
{
    const auto values = probeAddressValues(text);
    if (!values)
        return text.toString();
    QStringList groups;
    for (int v : *values)
        groups << PlainNumber(v, 3);
    return groups.join(QLatin1Char('.'));
}

std::optional<QString> StoredProbeAddress(QStringView text, bool typed)
{
    if (!typed)
        return text.toString();
    // Needed because NormalProbeAddress hands back a text that is no address unchanged, and it
    // would then be stored.
    if (!IsProbeAddressText(text))
        return std::nullopt;
    return NormalProbeAddress(text);
}

int ModbusGroupItem(int16_t group)
{
    return group >= 0 && group < ModbusGroupItems ? group : -1;
}

void StoreModbusGroup(int selectedItem, bool listShown, int16_t& group)
{
    // The upper bound also keeps the narrowing to 16 bits exact.
    if (listShown && selectedItem >= 0 && selectedItem < ModbusGroupItems)
        group = static_cast<int16_t>(selectedItem);
}

ModbusModeLayout ModbusLayoutFor(bool analogMode)
{
    if (analogMode)
        return {true, false, "Minimo:", "Maximo:", "Histeresis:", "Persisten:"};
    // Here the threshold boxes change meaning: the minimum box is labelled as rearm and the
    // maximum box as persistence, while the other two labels stay empty.
    return {false, true, "Rearme:", "Persisten:", "", ""};
}

QString ModbusNodeKey(int channel)
{
    return QStringLiteral("MODBUS_") + PlainNumber(channel);
}
