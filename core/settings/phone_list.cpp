/*
 * Converts the general settings between the store and the texts its page shows, and telephone
 * entries between comma-separated rows and the editor's fields. AddPhoneEntry writes a row in the
 * field order that LoadPhoneEditor reads back, so a change to one needs the same change in the
 * other. The ticks in maskSelected match the mask list by position only: both functions must be
 * given the list the ticks were made for. Nothing is remembered between calls; all state is in the
 * arguments.
 */
#include "settings/phone_list.h"

#include "link/numbers.h"
#include "link/reply_lines.h"
#include "settings/general_data.h"
#include "shell/field_rules.h"
#include "shell/channel_ids.h"
#include "shell/text_forms.h"

#include <optional>

namespace {

struct MaskGroup {
    const char* prefix;
    const char* suffix;
    // A pointer to member, so the static table can name a count that is read from whichever model
    // the caller passes.
    int16_t ModelState::*count;
};

constexpr MaskGroup MaskGroups[] = {
    {"DI", ", Dig. In", &ModelState::DigitalCount},
    {"AI", ", Analog. In", &ModelState::AnalogCount},
    {"FL", ", QMeter", &ModelState::FlowCount},
    {"MB", ", MODBUS", &ModelState::ModbusCount},
    {"EX", ", Expansion", &ModelState::ExpChannelCount},
    {"PB", ", Temp/Hum", &ModelState::OneWireCount},
};
constexpr int FlagCount = 16;

const QString kInvalidNumber = QStringLiteral("Error, no es un numero de telefono correcto");
const QString kListFull = QStringLiteral("Lista llena");
const QString kTooManyChannels = QStringLiteral("No puede añadir mas de 16 canales a la mascara");

} // namespace

// ---- mask list --------------------------------------------------------------

QStringList MaskSelectionItems(const ModelState& model)
{
    QStringList items;
    // The tag alone is looked up, before the suffix is added, because the suffix is only display
    // text.
    auto add = [&](const QString& tag, const char* suffix) {
        if (ChannelNameToCode(tag) != EmptyChannelCode)
            items << tag + QLatin1String(suffix);
    };
    for (const MaskGroup& group : MaskGroups)
        for (int n = 0; n < model.*group.count; ++n)
            add(QLatin1String(group.prefix) + QString::number(n), group.suffix);
    for (int n = 0; n < FlagCount; ++n)
        add(QStringLiteral("FG") + QString::number(n), ", Flag");
    return items;
}

QString MaskItemTag(QStringView item)
{
    // "DI3, Dig. In" gives "DI3"; an item without a comma is returned whole.
    const qsizetype comma = item.indexOf(u',');
    return (comma < 0 ? item : item.left(comma)).toString();
}

// ---- priority, privilege, SMS centre --------------------------------------

QStringList PriorityItems()
{
    QStringList items{QStringLiteral("No Prio.")};
    // Row p must stay priority p: AddPhoneEntry writes the row index as the priority, and
    // LoadPhoneEditor takes the list's size as its upper bound.
    for (int p = 1; p <= 8; ++p)
        items << QStringLiteral("Prio. ") + QString::number(p);
    return items;
}

QStringList PrivilegeItems()
{
    // The order is tied to the 3 - item conversions: row 1 is privilege 2. Moving or inserting a
    // row would change the privilege written for a selection.
    return {QStringLiteral("Vexa"), QStringLiteral("Administrador"), QStringLiteral("U. Avanzado"),
            QStringLiteral("Usuario")};
}

const std::array<SmsCentreOption, 4>& SmsCentreOptions()
{
    static const std::array<SmsCentreOption, 4> options{{
        {"CSMMovi", "Movistar", "+34609090909"},
        {"CSMVoda", "Vodafone", "+34607003110"},
        {"CSMAmen", "Orange", "+34656000311"},
        {"CSMOtro", "Otro", ""},
    }};
    return options;
}

int SmsCentreOptionFor(QStringView text)
{
    const auto& options = SmsCentreOptions();
    // The match is exact, so a known number with an extra blank falls through to SmsCentreOther.
    // The last option is not compared, as it is the fallback itself.
    for (int i = 0; i < SmsCentreOther; ++i)
        if (text == QLatin1String(options[i].number))
            return i;
    return SmsCentreOther;
}

// ---- LoadData / StoreData ---------------------------------------------------

GeneralPageTexts GeneralPageFromStore(const GeneralConfig& g, bool isJ400)
{
    GeneralPageTexts t;
    t.deviceName = g.DeviceName;
    t.smsCentre = g.SmsCentre;
    t.resendTime = QString::number(g.ResendTime);
    t.resendCount = BlankNumber(g.ResendCount);
    t.ownPhone = g.OwnPhone;
    t.restoreText = g.RestoreMessage;
    // Empty entries are skipped, so the rows close up: with only entries 0 and 5 filled, the list
    // has rows 0 and 1, and storing it puts them in entries 0 and 1.
    for (int i = 0; i < PhoneListEntries; ++i)
        if (!g.PhoneNumbers[i].isEmpty())
            t.phoneItems << General::PhoneListItem(g, i, isJ400);
    return t;
}

GeneralStoreChecks GeneralPageToStore(const GeneralPageTexts& t, GeneralConfig& g)
{
    g.DeviceName = t.deviceName;
    g.SmsCentre = t.smsCentre;
    // A box that does not hold a number is painted red and not stored: the
    // field keeps its last valid value.
    const FieldCheck<int32_t> time = NumberField<int32_t>(t.resendTime);
    const FieldCheck<int16_t> count = NumberField<int16_t>(t.resendCount);
    if (time.value)
        g.ResendTime = *time.value;
    if (count.value)
        g.ResendCount = *count.value;
    const GeneralStoreChecks checks{!time.refused(), !count.refused()};
    g.OwnPhone = t.ownPhone;
    g.RestoreMessage = t.restoreText;
    // value(i) yields an empty string past the end, so all 20 entries are filled again: with 3
    // rows, entries 3 to 19 receive empty text.
    for (int i = 0; i < PhoneListEntries; ++i)
        General::FillPhoneEntry(g, i, t.phoneItems.value(i));
    return checks;
}

// ---- editor -------------------------------------------------------------------

void ApplyMaskCheck(PhoneEditor& editor)
{
    if (!editor.maskEnabled)
        editor.maskExclude = false;
}

PhoneEditor ResetPhoneEditor(int maskItemCount)
{
    PhoneEditor e;
    e.maskSelected = QList<bool>(maskItemCount, false);
    ApplyMaskCheck(e);
    return e;
}

PhoneAddResult AddPhoneEntry(const PhoneEditor& editor, const QStringList& maskItems, int listCount)
{
    PhoneAddResult r;
    // Tested before the list's size, so an empty number gives Reset even when the list is full.
    if (editor.number.isEmpty())
        return r;
    if (!IsValidInteger(editor.number)) {
        r.outcome = PhoneAddOutcome::InvalidNumber;
        r.message = kInvalidNumber;
        r.warning = true;
        return r;
    }
    if (listCount >= PhoneListEntries) {
        r.outcome = PhoneAddOutcome::ListFull;
        r.message = kListFull;
        return r;
    }
    // No item selected: the value loaded with the entry, kept as it was.
    const int priority = editor.priorityItem >= 0 ? editor.priorityItem
                                                  : editor.keptPriority.value_or(DefaultPriorityItem);
    // A selected item wins over a kept value, and the default applies when there is neither. Item
    // 3 is written as PRV0, the default item 1 as PRV2.
    const int privilege = editor.privilegeItem >= 0
                              ? PrivilegeOfItem(editor.privilegeItem)
                              : editor.keptPrivilege.value_or(PrivilegeOfItem(DefaultPrivilegeItem));
    // Number, priority, privilege and mask mode take fields 1 to 4, the channel tags follow from
    // field 5: "123,Prio=2,PRV2,MASKMODE1,DI0,AI3".
    QString item = editor.number;
    item += QStringLiteral(",Prio=") + QString::number(priority);
    item += QStringLiteral(",PRV") + QString::number(privilege);
    if (editor.maskEnabled) {
        // A kept mode goes before the include or exclude choice, which has no way to express it.
        if (editor.keptMaskMode)
            item += QStringLiteral(",MASKMODE") + QString::number(*editor.keptMaskMode);
        else
            item += editor.maskExclude ? QStringLiteral(",MASKMODE2") : QStringLiteral(",MASKMODE1");
        int selected = 0;
        // Tags follow the order of the mask list, not the order of ticking. Where maskSelected is
        // shorter than the list, value(i) counts the missing ticks as false.
        for (qsizetype i = 0; i < maskItems.size(); ++i) {
            if (!editor.maskSelected.value(i))
                continue;
            ++selected;
            item += QLatin1Char(',') + MaskItemTag(maskItems[i]);
        }
        // 16 ticks pass and 17 are refused. The text built so far is dropped, since r.item is set
        // only on success.
        if (selected > PhoneMaskSlots) {
            r.outcome = PhoneAddOutcome::TooManyChannels;
            r.message = kTooManyChannels;
            r.warning = true;
            return r;
        }
    } else {
        // Ticks left in maskSelected are neither written nor counted while the mask is off.
        item += QStringLiteral(",MASKMODE0");
    }
    r.outcome = PhoneAddOutcome::Added;
    r.item = item;
    return r;
}

PhoneEditor LoadPhoneEditor(QStringView item, const PhoneEditor& current, const QStringList& maskItems)
{
    // Of the current editor, only maskEnabled and maskExclude can survive, and only when field 4
    // yields no mode number; every other field is overwritten below.
    PhoneEditor e = current;
    e.number = GetCsvField(item, 1);
    e.keptPriority = General::PhoneFieldNumber(GetCsvField(item, 2), u"Prio=");
    // "Prio=8" selects item 8; "Prio=9" selects nothing and stays in keptPriority. With no number
    // at all both are unset, and adding the entry then writes the default.
    const bool priorityListed = e.keptPriority && *e.keptPriority >= 0 && *e.keptPriority < PriorityItems().size();
    e.priorityItem = priorityListed ? *e.keptPriority : -1;
    // Cleared only after priorityItem has taken the number from it.
    if (priorityListed)
        e.keptPriority.reset();
    e.keptPrivilege = General::PhoneFieldNumber(GetCsvField(item, 3), u"PRV");
    const bool privilegeListed = e.keptPrivilege && *e.keptPrivilege >= 0 && *e.keptPrivilege < PrivilegeItems().size();
    e.privilegeItem = privilegeListed ? PrivilegeItemOf(*e.keptPrivilege) : -1;
    if (privilegeListed)
        e.keptPrivilege.reset();
    e.keptMaskMode.reset();
    if (const auto m = General::PhoneFieldNumber(GetCsvField(item, 4), u"MASKMODE")) {
        if (*m >= 0 && *m <= 2) {
            e.maskEnabled = *m != 0;
            if (*m != 0)
                e.maskExclude = *m == 2;
        } else {
            // No option stands for it: shown as a mask, kept as it was.
            e.keptMaskMode = *m;
            e.maskEnabled = true;
            e.maskExclude = false;
        }
    }
    // Mode 0 leaves maskExclude untouched above, so this call is what clears a choice carried over
    // from the current editor.
    ApplyMaskCheck(e);
    e.maskSelected = QList<bool>(maskItems.size(), false);
    // Reads fields 5 to 20. Empty fields are passed over rather than ending the loop, and a
    // repeated tag ticks the same item again. A tag that no item carries ticks nothing, so adding
    // the entry again leaves it out.
    for (int k = 0; k < PhoneMaskSlots; ++k) {
        const QString tag = GetCsvField(item, k + 5);
        if (tag.isEmpty())
            continue;
        for (qsizetype i = 0; i < maskItems.size(); ++i)
            if (MaskItemTag(maskItems[i]) == tag)
                e.maskSelected[i] = true;
    }
    return e;
}
