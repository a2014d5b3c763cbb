#pragma once

#include "shell/models.h"
#include "shell/store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

// The data side of the general settings page: its texts to and from
// GeneralSettings, the authorised telephone list with its editor, the
// channel-mask list and the SMS-centre choices. No widgets: the page copies
// its controls into these structures and back.

// ---------------------------------------------------------------------------
// Field sizes of the page's boxes.
inline constexpr int DeviceNameMaxLength = 50;
inline constexpr int SmsCentreMaxLength = 16;
inline constexpr int ResendMaxLength = 3;
inline constexpr int OwnPhoneMaxLength = 16;
inline constexpr int RestoreMessageMaxLength = 19;
inline constexpr int PhoneNumberMaxLength = 16;

// Entries of the telephone list that the page shows and stores: 0..19.
inline constexpr int PhoneListEntries = 20;
// Mask positions per entry: 0..15.
inline constexpr int PhoneMaskSlots = 16;

// ---------------------------------------------------------------------------
// Channel-mask list

// The items of the mask channel list for the model, in this order: "DI" n
// ", Dig. In", "AI" n ", Analog. In", "FL" n ", QMeter", "MB" n ", MODBUS",
// "EX" n ", Expansion", "PB" n ", Temp/Hum" for each channel the model has,
// then "FG0, Flag" .. "FG15, Flag". A channel whose tag has no channel code
// (MODBUS channels 32 and above) is not offered: the device could not be
// told about it.
QStringList MaskSelectionItems(const ModelState& model);

// The channel tag of a mask list item: the text before its first ",".
QString MaskItemTag(QStringView item);

// ---------------------------------------------------------------------------
// Priority and privilege lists

// "No Prio.", "Prio. 1" .. "Prio. 8": item i is priority i.
QStringList PriorityItems();
// "Vexa", "Administrador", "U. Avanzado", "Usuario": privileges 3, 2, 1, 0.
QStringList PrivilegeItems();
inline constexpr int DefaultPriorityItem = 0;
inline constexpr int DefaultPrivilegeItem = 1;   // "Administrador"
inline constexpr int PrivilegeOfItem(int item) { return 3 - item; }
inline constexpr int PrivilegeItemOf(int privilege) { return 3 - privilege; }

// ---------------------------------------------------------------------------
// SMS service centre

struct SmsCentreOption {
    const char* control;   // "CSMMovi"
    const char* caption;   // "Movistar"
    const char* number;    // "+34609090909"; "" for "Otro"
};
inline constexpr int SmsCentreOther = 3;
// CSMMovi, CSMVoda, CSMAmen, CSMOtro.
const std::array<SmsCentreOption, 4>& SmsCentreOptions();
// The option whose number equals text exactly; SmsCentreOther for any other
// text (CSMCheck).
int SmsCentreOptionFor(QStringView text);

// ---------------------------------------------------------------------------
// LoadData and StoreData

// What the page's boxes and list hold.
struct GeneralPageTexts {
    QString deviceName;    // NameBox
    QString smsCentre;     // SMSCBox
    QString resendTime;    // RENVT
    QString resendCount;   // RENVN
    QString ownPhone;      // PTLF
    QString restoreText;   // RestoreText
    QStringList phoneItems;   // ListaTlf

    friend bool operator==(const GeneralPageTexts&, const GeneralPageTexts&) = default;
};

// LoadData: the boxes from the store. RENVT shows the minutes as a plain
// number ("10"), RENVN the count with a leading blank (" 3"); the list holds
// one item per non-empty number 0..19, each its General::PhoneListItem.
GeneralPageTexts GeneralPageFromStore(const GeneralConfig& g, bool isJ400);

struct GeneralStoreChecks {
    bool resendTimeValid = true;    // RENVT holds an integer
    bool resendCountValid = true;   // RENVN holds an integer
};

// StoreData: the boxes into the store. A resend box holding an integer is
// stored (rounded); one that does not, or whose value does not fit its
// field, leaves the field at its last valid value. List row i (or an empty row
// past the end) fills entry i for i = 0..19 (General::FillPhoneEntry). The result says which numeric
// box is to be painted red.
GeneralStoreChecks GeneralPageToStore(const GeneralPageTexts& texts, GeneralConfig& g);

// ---------------------------------------------------------------------------
// The telephone editor

struct PhoneEditor {
    QString number;                 // NewTlf
    // The selected items; -1 shows no selection: the entry loaded holds a
    // value that no item offers, kept in keptPriority / keptPrivilege until
    // the user picks an item.
    int priorityItem = DefaultPriorityItem;
    int privilegeItem = DefaultPrivilegeItem;
    std::optional<int16_t> keptPriority;
    std::optional<int16_t> keptPrivilege;
    // A mask mode other than 0..2 loaded with the entry: the mask box is
    // ticked and the mode kept until the user clicks the mask box or an
    // option (the page then drops it).
    std::optional<int16_t> keptMaskMode;
    bool maskEnabled = false;       // CheckMask
    bool maskExclude = false;       // MaskExclude selected (else MaskInclude)
    QList<bool> maskSelected;       // per item of the mask channel list

    friend bool operator==(const PhoneEditor&, const PhoneEditor&) = default;
};

// What unticking or ticking the mask box does to the editor: unticked, the
// mask reverts to "Incluir" (the channel list and options are disabled).
void ApplyMaskCheck(PhoneEditor& editor);

// The editor after "Añadir" or at start: no number, "No Prio.",
// "Administrador", no mask, no channel selected.
PhoneEditor ResetPhoneEditor(int maskItemCount);

enum class PhoneAddOutcome {
    Reset,            // empty number: only the editor is reset
    InvalidNumber,    // refused, editor unchanged, focus back to the number
    ListFull,         // refused, the editor is reset
    TooManyChannels,  // refused, editor unchanged
    Added,            // item appended, the editor is reset
};

struct PhoneAddResult {
    PhoneAddOutcome outcome = PhoneAddOutcome::Reset;
    QString item;      // Added: the new list item
    QString message;   // the Spanish message to show (before translation), if any
    bool warning = false;   // the message is a warning (else information)
};

// "Añadir": the entry the editor describes, checked against the list's
// current size (maskItems: the mask channel list).
PhoneAddResult AddPhoneEntry(const PhoneEditor& editor, const QStringList& maskItems, int listCount);

// Double click on a list item: the editor loaded from the item. A priority
// or privilege that no item offers ("Prio=99", "PRV77") selects no item and
// is kept, so that "Añadir" writes it back unchanged; the entry shown before
// never lends it its values.
PhoneEditor LoadPhoneEditor(QStringView item, const PhoneEditor& current, const QStringList& maskItems);
