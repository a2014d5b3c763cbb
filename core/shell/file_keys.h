#pragma once

#include "shell/ini.h"
#include "shell/store_fit.h"
#include "shell/text_forms.h"
#include "shell/time_of_day.h"

#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <utility>

// Writing and reading single keys of a configuration file in the text forms
// every page shares: numbers as BlankNumber (" 5", "-1", " .25"), flags as
// "True"/"False", times of day as "H:MM:SS", texts unchanged.
//
// Reading is tolerant key by key: a key the file lacks leaves the field as
// it is (the page has put its default there first), and a value that cannot
// be converted to the field's type is skipped the same way. The readers
// return true when they stored a value.

// ---------------------------------------------------------------------------
// Section names

// The prefix followed by the element number as BlankNumber: "CAUDAL 0".
inline QString NumberedSection(QStringView prefix, int index)
{
    return prefix.toString() + BlankNumber(index);
}

// ---------------------------------------------------------------------------
// Writing

inline void WriteTextKey(IniClass& ini, const QString& section, const QString& key, const QString& value)
{
    WriteIniKey(value, section, key, ini);
}

inline void WriteFlagKey(IniClass& ini, const QString& section, const QString& key, bool value)
{
    if (ini.SectionsOnly())
        ini.WriteKey(section, key, {});
    else
        WriteIniKey(BoolToText(value), section, key, ini);
}

template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
void WriteNumberKey(IniClass& ini, const QString& section, const QString& key, T value)
{
    if (ini.SectionsOnly()) {
        ini.WriteKey(section, key, {});
    } else if constexpr (std::integral<T>) {
        WholeNumberBuffer buffer;
        ini.WriteKey(section, key, BlankNumberView(static_cast<qint64>(value), buffer));
    } else {
        WriteIniKey(BlankNumber(value), section, key, ini);
    }
}

inline void WriteTimeKey(IniClass& ini, const QString& section, const QString& key, TimeOfDay value)
{
    if (ini.SectionsOnly())
        ini.WriteKey(section, key, {});
    else
        WriteIniKey(TimeText(value), section, key, ini);
}

// ---------------------------------------------------------------------------
// Reading

// Each reader takes the value a look-up found (none when the key is
// missing) and stores it in the field when it converts.

// The text as written (an empty value included).
inline bool TakeTextValue(std::optional<QStringView> value, QString& field)
{
    if (!value)
        return false;
    field = value->toString();
    return true;
}

// True only for exactly "True"; any other value reads as false.
inline bool TakeFlagValue(std::optional<QStringView> value, bool& field)
{
    if (!value)
        return false;
    field = TextToBool(*value) != 0;
    return true;
}

// The whole value as a number ("1E+07" included), fitted to the field's type:
// whole-number fields take the nearest whole number (a half to the even
// neighbour) and refuse values outside their range; float fields refuse
// values beyond the float range. An empty value is no number.
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
bool TakeNumberValue(std::optional<QStringView> value, T& field)
{
    if (!value)
        return false;
    const std::optional<double> number = TextToNumber(*value);
    return number && StoreFitted(field, *number);
}

// A time of day in any form TextToTime accepts.
inline bool TakeTimeValue(std::optional<QStringView> value, TimeOfDay& field)
{
    if (!value)
        return false;
    const std::optional<TimeOfDay> time = TextToTime(*value);
    if (!time)
        return false;
    field = *time;
    return true;
}

inline bool ReadTextKey(const IniFile& file, QStringView section, QStringView key, QString& field)
{
    return TakeTextValue(file.find(section, key), field);
}

inline bool ReadFlagKey(const IniFile& file, QStringView section, QStringView key, bool& field)
{
    return TakeFlagValue(file.find(section, key), field);
}

template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
bool ReadNumberKey(const IniFile& file, QStringView section, QStringView key, T& field)
{
    return TakeNumberValue(file.find(section, key), field);
}

inline bool ReadTimeKey(const IniFile& file, QStringView section, QStringView key, TimeOfDay& field)
{
    return TakeTimeValue(file.find(section, key), field);
}

// ---------------------------------------------------------------------------
// One key list for both directions

// A record whose keys are written and read back alike lists them once, in a
// function that takes a pass and the record:
//
//   template <typename Pass, typename Rec>
//   void recordKeys(Pass& p, Rec& r) { p.text(QStringLiteral("NOMBRE"), r.Name); ... }
//
// SaveConf calls it with a KeyWriter and the const record, RestoreConf with
// a KeyReader and the record to fill. The passes keep the reading rules of
// the single-key readers above.
class KeyWriter {
public:
    KeyWriter(IniClass& ini, QString section) : m_ini(ini), m_section(std::move(section)) {}

    // The same file, another section.
    KeyWriter at(QString section) const { return KeyWriter(m_ini, std::move(section)); }
    IniClass& ini() const { return m_ini; }
    const QString& section() const { return m_section; }

    void text(const QString& key, const QString& value) { WriteTextKey(m_ini, m_section, key, value); }
    void flag(const QString& key, bool value) { WriteFlagKey(m_ini, m_section, key, value); }
    template <typename T>
    void number(const QString& key, T value)
    {
        WriteNumberKey(m_ini, m_section, key, value);
    }
    void time(const QString& key, TimeOfDay value) { WriteTimeKey(m_ini, m_section, key, value); }

private:
    IniClass& m_ini;
    QString m_section;
};

class KeyReader {
public:
    KeyReader(const IniFile& file, QString section)
        : m_file(file), m_section(std::move(section)), m_found(file.section(m_section))
    {
    }

    KeyReader at(QString section) const { return KeyReader(m_file, std::move(section)); }
    const IniFile& file() const { return m_file; }
    const QString& section() const { return m_section; }

    bool text(QStringView key, QString& field) { return TakeTextValue(m_file.find(m_found, key), field); }
    bool flag(QStringView key, bool& field) { return TakeFlagValue(m_file.find(m_found, key), field); }
    template <typename T>
    bool number(QStringView key, T& field)
    {
        return TakeNumberValue(m_file.find(m_found, key), field);
    }
    bool time(QStringView key, TimeOfDay& field) { return TakeTimeValue(m_file.find(m_found, key), field); }

private:
    const IniFile& m_file;
    QString m_section;
    IniFile::Section m_found;   // the section looked up once
};

// ---------------------------------------------------------------------------
// Pages of numbered sections

// Sections prefix 0 .. last, one record each, written or read by the one
// key list `keys(pass, record)` of the page, so saving and reading can never
// list different keys.
template <typename Records, typename Keys>
void WriteNumberedSections(IniClass& ini, QStringView prefix, const Records& records, int last, Keys keys)
{
    for (int i = 0; i <= last; ++i) {
        KeyWriter pass(ini, NumberedSection(prefix, i));
        keys(pass, records[i]);
    }
}

template <typename Records, typename Keys>
void ReadNumberedSections(const IniFile& file, QStringView prefix, Records& records, int last, Keys keys)
{
    for (int i = 0; i <= last; ++i) {
        KeyReader pass(file, NumberedSection(prefix, i));
        keys(pass, records[i]);
    }
}
