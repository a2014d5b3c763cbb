/*
 * Tests the path of a phone entry through its three forms: arrays in GeneralConfig, a
 * comma-separated row such as "600,Prio=0,PRV2,MASKMODE1", and a PhoneEditor with one selection
 * flag per channel. GeneralPageFromStore and GeneralPageToStore convert between store and rows,
 * LoadPhoneEditor and AddPhoneEntry between row and editor. The channel list from
 * MaskSelectionItems ties editor and row together, because maskSelected is indexed by position in
 * that list, so one list has to serve for sizing, loading and adding. Further tests cover the
 * channel lists, the SMS centre options and the text checks that keep separators out of device
 * fields.
 */
#include "settings/device_text.h"
#include "settings/phone_list.h"

#include "shell/channel_ids.h"
#include "support/store_fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reduces captions such as "DI0, Dig. In" to their tags ("DI0"). Order and length stay the same,
// so an index into the result is also valid for the items and for maskSelected.
QStringList Tags(const QStringList& items)
{
    QStringList tags;
    for (const QString& item : items)
        tags << MaskItemTag(item);
    return tags;
}

// An editor with the channels of these tags selected in the list.
PhoneEditor EditorWith(const QString& number, const QStringList& items, const QStringList& tags)
{
    // The editor must be sized from the same items, since the loop below writes one flag per item
    // by index.
    PhoneEditor e = ResetPhoneEditor(int(items.size()));
    e.number = number;
    // The loop runs over the items, not the tags, so a tag the model doesn't have selects nothing
    // and raises no error.
    for (qsizetype i = 0; i < items.size(); ++i)
        e.maskSelected[i] = tags.contains(MaskItemTag(items[i]));
    return e;
}

} // namespace

TEST(MaskSelection, ListsTheModelsChannelsInOrder)
{
    const QStringList rx6 = MaskSelectionItems(ModelNamed("Bravik RX6"));
    // The groups follow each other as 9 DI, 8 FL, 4 PB and 16 FG, so they begin at indexes 0, 9,
    // 17 and 21 and end at 36. A wrong size has to stop the test here, before the fixed indexes
    // below are read.
    ASSERT_EQ(rx6.size(), 9 + 8 + 4 + 16);
    EXPECT_EQ(rx6.first(), "DI0, Dig. In");
    EXPECT_EQ(rx6[8], "DI8, Dig. In");
    EXPECT_EQ(rx6[9], "FL0, QMeter");
    EXPECT_EQ(rx6[17], "PB0, Temp/Hum");
    EXPECT_EQ(rx6[21], "FG0, Flag");
    EXPECT_EQ(rx6.last(), "FG15, Flag");

    const QStringList ve = MaskSelectionItems(ModelNamed("Sorvo VE"));
    EXPECT_EQ(ve[8], "AI0, Analog. In");
}

TEST(MaskSelection, OffersOnlyChannelsThatHaveACode)
{
    // The J400 MODBUS has 96 MODBUS channels; only MB0..MB31 have a code the
    // device understands.
    const QStringList tags = Tags(MaskSelectionItems(ModelNamed("Bravik J400 MODBUS")));
    EXPECT_TRUE(tags.contains("MB31"));
    // MB31 and MB32 sit on either side of the limit, which would catch a cut-off that is one too
    // early or too late.
    EXPECT_FALSE(tags.contains("MB32"));
    EXPECT_EQ(tags.filter(QRegularExpression("^MB")).size(), 32);
    for (const QString& tag : tags)
        EXPECT_NE(ChannelNameToCode(tag), EmptyChannelCode) << tag.toStdString();

    // The J400's expansion channels all have codes.
    const QStringList j400 = Tags(MaskSelectionItems(ModelNamed("Bravik J400")));
    EXPECT_EQ(j400.filter(QRegularExpression("^EX")).size(), 96);
    EXPECT_TRUE(j400.contains("EX95"));
}

TEST(SmsCentre, MatchesTheKnownNumbersExactly)
{
    EXPECT_EQ(SmsCentreOptionFor(u"+34609090909"), 0);
    EXPECT_EQ(SmsCentreOptionFor(u"+34607003110"), 1);
    EXPECT_EQ(SmsCentreOptionFor(u"+34656000311"), 2);
    // The trailing blank makes this a different number: the text is compared without trimming.
    EXPECT_EQ(SmsCentreOptionFor(u"+34609090909 "), SmsCentreOther);
    EXPECT_EQ(SmsCentreOptionFor(u""), SmsCentreOther);
    EXPECT_EQ(QLatin1String(SmsCentreOptions()[2].caption), "Orange");
}

TEST(GeneralPageData, ListItemsShowAndStoreTheEntries)
{
    GeneralConfig g;
    // Each slot starts as EmptyChannelCode, so only the three slots set below can put tags in the
    // row.
    for (auto& mask : g.PhoneMask)
        mask.fill(EmptyChannelCode);
    g.PhoneNumbers[4] = "+34600111222";
    g.PhonePriority[4] = 3;
    g.PhonePrivilege[4] = 2;
    g.PhoneMaskMode[4] = 1;
    g.PhoneMask[4][0] = ChannelNameToCode(u"DI0");
    g.PhoneMask[4][2] = ChannelNameToCode(u"AI3");   // gaps are skipped
    g.PhoneMask[4][15] = ChannelNameToCode(u"MB5");
    // Entry 4 is the only one with a number and gives the only row; entries without a number are
    // left out.
    EXPECT_EQ(GeneralPageFromStore(g, false).phoneItems,
              QStringList{"+34600111222,Prio=3,PRV2,MASKMODE1,DI0,AI3,MB5"});
    // The flag changes only how the stored code is named: the slot filled from "MB5" now reads
    // "EX5".
    EXPECT_EQ(GeneralPageFromStore(g, true).phoneItems,
              QStringList{"+34600111222,Prio=3,PRV2,MASKMODE1,DI0,AI3,EX5"});

    // Stored back, the shown entry moves to row 0 with its tags packed from
    // position 0; a priority no list item offers is kept as it stands, a
    // field that is no number at all leaves the entry's value.
    GeneralConfig h = g;
    GeneralPageTexts t = GeneralPageFromStore(g, false);
    // This row lands in entry 1. "PRV 2" doesn't count as a number, so the privilege set on the
    // next line must survive, while "Prio=9" is stored as 9.
    t.phoneItems << "600,Prio=9,PRV 2,MASKMODE,MB40,AI0";
    h.PhonePrivilege[1] = 1;
    GeneralPageToStore(t, h);
    EXPECT_EQ(h.PhoneNumbers[0], "+34600111222");
    // MB5 was in slot 15 of entry 4 and is the third tag of the row, hence slot 2.
    EXPECT_EQ(h.PhoneMask[0][2], ChannelNameToCode(u"MB5"));
    EXPECT_EQ(h.PhoneMask[0][3], EmptyChannelCode);
    EXPECT_EQ(h.PhoneNumbers[1], "600");
    EXPECT_EQ(h.PhonePriority[1], 9);
    EXPECT_EQ(h.PhonePrivilege[1], 1);
    // The unknown tag MB40 still uses up position 0, so AI0 goes to position 1 and does not move
    // up.
    EXPECT_EQ(h.PhoneMask[1][0], EmptyChannelCode) << "a tag without a code is no channel";
    EXPECT_EQ(h.PhoneMask[1][1], ChannelNameToCode(u"AI0"));
    // Only two rows were stored, so entry 4, the old place of the first number, is cleared.
    EXPECT_EQ(h.PhoneNumbers[4], "");
}

TEST(GeneralPageData, LoadShowsTheStore)
{
    GeneralConfig g;
    g.DeviceName = "Pozo 3";
    g.SmsCentre = "+34609090909";
    g.ResendTime = 10;
    g.ResendCount = 3;
    g.OwnPhone = "+34600000000";
    g.RestoreMessage = "Normal";
    g.PhoneNumbers[0] = "111";
    g.PhoneNumbers[2] = "333";
    // Entry 20 lies past the twenty entries (0 to 19) that the page shows.
    g.PhoneNumbers[20] = "never shown";
    for (auto& mask : g.PhoneMask)
        mask.fill(EmptyChannelCode);
    const GeneralPageTexts t = GeneralPageFromStore(g, false);
    EXPECT_EQ(t.deviceName, "Pozo 3");
    EXPECT_EQ(t.resendTime, "10");
    // The count is padded to two characters with a leading blank; "10" above already fills them.
    EXPECT_EQ(t.resendCount, " 3");
    EXPECT_EQ(t.restoreText, "Normal");
    // Entry 1 has no number, so entry 333 moves up to the second row.
    EXPECT_EQ(t.phoneItems, (QStringList{"111,Prio=0,PRV0,MASKMODE0", "333,Prio=0,PRV0,MASKMODE0"}));
}

TEST(GeneralPageData, StoreTakesLeadingNumbersAndFlagsNonIntegers)
{
    struct Case {
        const char* text;
        int32_t time;
        bool valid;
    };
    // A box that is not an integer keeps the field's last valid value.
    for (const Case c : {Case{"15", 15, true}, Case{" 7", 7, true}, Case{"12x", 99, false}, Case{"abc", 99, false},
                         Case{"", 99, false}, Case{"2.5", 99, false}, Case{"3.5", 99, false}, Case{"-4", -4, true}}) {
        SCOPED_TRACE(c.text);
        GeneralConfig g;
        // 99 matches none of the numbers in the cases, so finding it afterwards proves the field
        // was left alone. "12x" is refused whole, not read as 12, whereas the leading blank of "
        // 7" is accepted.
        g.ResendTime = 99;
        GeneralPageTexts t;
        t.resendTime = c.text;
        // A valid count in each case shows that the two checks are reported separately: a bad time
        // does not mark the count as invalid.
        t.resendCount = "3";
        const GeneralStoreChecks checks = GeneralPageToStore(t, g);
        EXPECT_EQ(g.ResendTime, c.time);
        EXPECT_EQ(checks.resendTimeValid, c.valid);
        EXPECT_TRUE(checks.resendCountValid);
    }

    // A count beyond its 16-bit field leaves the field as it was.
    GeneralConfig g;
    g.ResendCount = 3;
    GeneralPageTexts t;
    t.resendCount = "70000";
    GeneralPageToStore(t, g);
    EXPECT_EQ(g.ResendCount, 3);
}

TEST(GeneralPageData, StoreFillsTwentyEntriesFromTheListRows)
{
    GeneralConfig g;
    // Fills entry 20 as well, so the test can tell the entries that get cleared from the one that
    // is left alone.
    for (int i = 0; i <= 20; ++i)
        g.PhoneNumbers[i] = "old";
    GeneralPageTexts t;
    t.deviceName = "Depósito";
    t.phoneItems = {"111,Prio=1,PRV3,MASKMODE2,FG0", "222,Prio=2,PRV0,MASKMODE0"};
    GeneralPageToStore(t, g);
    EXPECT_EQ(g.DeviceName, "Depósito");
    EXPECT_EQ(g.PhoneNumbers[0], "111");
    EXPECT_EQ(g.PhoneMaskMode[0], 2);
    EXPECT_EQ(g.PhoneMask[0][0], ChannelNameToCode(u"FG0"));
    EXPECT_EQ(g.PhoneMask[0][1], EmptyChannelCode);
    EXPECT_EQ(g.PhoneNumbers[1], "222");
    // Entries past the last row are emptied; otherwise a phone deleted from the list would stay in
    // the store.
    for (int i = 2; i < 20; ++i)
        EXPECT_EQ(g.PhoneNumbers[i], "") << i;
    EXPECT_EQ(g.PhoneNumbers[20], "old") << "entry 20 is never stored from the page";
}

TEST(PhoneEditorAdd, BuildsTheItemOrRefuses)
{
    const QStringList items = MaskSelectionItems(ModelNamed("Bravik RX5"));

    PhoneEditor e = EditorWith("+34600111222", items, {"DI0", "FG3", "FL1"});
    e.priorityItem = 4;
    // The item index is not the privilege value: item 0 writes PRV3, and PRV0 loads as item 3.
    e.privilegeItem = 0;   // "Vexa"
    EXPECT_EQ(AddPhoneEntry(e, items, 0).item, "+34600111222,Prio=4,PRV3,MASKMODE0") << "no mask: no tags";

    e.maskEnabled = true;
    // The last argument is the number of entries already in the list. With 19 there is room for
    // one more; with 20 the call further down gives ListFull.
    PhoneAddResult r = AddPhoneEntry(e, items, 19);
    EXPECT_EQ(r.outcome, PhoneAddOutcome::Added);
    EXPECT_EQ(r.item, "+34600111222,Prio=4,PRV3,MASKMODE1,DI0,FL1,FG3") << "tags in list order";
    e.maskExclude = true;
    EXPECT_EQ(AddPhoneEntry(e, items, 0).item, "+34600111222,Prio=4,PRV3,MASKMODE2,DI0,FL1,FG3");

    // An enabled mask with no channel selected is accepted and gives MASKMODE1 without tags.
    PhoneEditor empty = EditorWith("600", items, {});
    empty.maskEnabled = true;
    EXPECT_EQ(AddPhoneEntry(empty, items, 0).item, "600,Prio=0,PRV2,MASKMODE1");

    r = AddPhoneEntry(e, items, 20);
    EXPECT_EQ(r.outcome, PhoneAddOutcome::ListFull);
    EXPECT_EQ(r.message, "Lista llena");

    // A comma would split the number into two fields of the row, and a lone "+" has no digits.
    for (const char* bad : {"600.1", "600,1", "600a", "+"}) {
        r = AddPhoneEntry(EditorWith(bad, items, {}), items, 0);
        EXPECT_EQ(r.outcome, PhoneAddOutcome::InvalidNumber) << bad;
        EXPECT_EQ(r.message, "Error, no es un numero de telefono correcto");
        EXPECT_TRUE(r.warning);
    }
    // An empty number gives Reset even at 20 entries, so it is handled before the check for a full
    // list.
    EXPECT_EQ(AddPhoneEntry(EditorWith("", items, {"DI0"}), items, 20).outcome, PhoneAddOutcome::Reset);
}

TEST(PhoneEditorAdd, AMaskHoldsAtMostSixteenChannels)
{
    const QStringList items = MaskSelectionItems(ModelNamed("Bravik RX5"));
    QStringList tags = Tags(items).mid(0, 16);
    PhoneEditor e = EditorWith("600", items, tags);
    e.maskEnabled = true;
    EXPECT_EQ(AddPhoneEntry(e, items, 0).outcome, PhoneAddOutcome::Added);
    // Index 16 is the seventeenth channel, one more than the sixteen mask slots of an entry.
    e.maskSelected[16] = true;
    const PhoneAddResult r = AddPhoneEntry(e, items, 0);
    EXPECT_EQ(r.outcome, PhoneAddOutcome::TooManyChannels);
    EXPECT_EQ(r.message, "No puede añadir mas de 16 canales a la mascara");
    EXPECT_TRUE(r.item.isEmpty());
}

TEST(PhoneEditorLoad, DoubleClickThenAddGivesTheSameItem)
{
    const QStringList items = MaskSelectionItems(ModelNamed("Bravik RX6"));
    // The tags are written in list order because AddPhoneEntry emits them that way; in another
    // order the text would not come back identical.
    for (const char* item : {"+34600111222,Prio=4,PRV3,MASKMODE1,DI0,DI8,FG3", "600,Prio=0,PRV0,MASKMODE2,PB1",
                             "700,Prio=8,PRV1,MASKMODE0"}) {
        SCOPED_TRACE(item);
        const PhoneEditor e = LoadPhoneEditor(QString::fromUtf8(item), ResetPhoneEditor(int(items.size())), items);
        EXPECT_EQ(AddPhoneEntry(e, items, 0).item, item);
    }
}

// A priority or privilege no item offers selects nothing; the entry shown
// before never lends its own. A number out of the lists is kept and written
// back unchanged by "Añadir".
TEST(PhoneEditorLoad, ValuesOutsideTheListsSelectNothingAndAreKept)
{
    const QStringList items = MaskSelectionItems(ModelNamed("Bravik RX5"));
    // The earlier state differs from what the row should give, so a value carried over by mistake
    // would show.
    PhoneEditor current = ResetPhoneEditor(int(items.size()));
    current.priorityItem = 6;
    current.privilegeItem = 2;
    current.keptPriority = 55;
    current.maskEnabled = true;
    current.maskExclude = true;
    current.maskSelected[0] = true;
    // "X" is no number, 7 is a number no item offers, "MASK" has no mode and ZZ9 matches no
    // channel. With no mode to read, the result has the same two mask settings as current; ZZ9 is
    // skipped and FG2 is still selected.
    const PhoneEditor e = LoadPhoneEditor(u"900,Prio=X,PRV7,MASK,ZZ9,FG2", current, items);
    EXPECT_EQ(e.number, "900");
    EXPECT_EQ(e.priorityItem, -1);
    EXPECT_EQ(e.privilegeItem, -1);
    EXPECT_FALSE(e.keptPriority) << "no number to keep";
    EXPECT_EQ(e.keptPrivilege, 7);
    EXPECT_TRUE(e.maskEnabled);
    EXPECT_TRUE(e.maskExclude);
    EXPECT_FALSE(e.maskSelected[0]) << "the selection is always rebuilt from the tags";
    EXPECT_TRUE(e.maskSelected[items.indexOf("FG2, Flag")]);

    // Mask mode 0 unticks the box, which puts the mode back to "Incluir".
    const PhoneEditor off = LoadPhoneEditor(u"900,Prio=1,PRV0,MASKMODE0", current, items);
    EXPECT_FALSE(off.maskEnabled);
    EXPECT_FALSE(off.maskExclude);
    EXPECT_EQ(off.privilegeItem, 3);

    const PhoneEditor odd = LoadPhoneEditor(u"600,Prio=99,PRV77,MASKMODE0", current, items);
    EXPECT_EQ(odd.priorityItem, -1);
    EXPECT_EQ(odd.privilegeItem, -1);
    EXPECT_EQ(AddPhoneEntry(odd, items, 0).item, "600,Prio=99,PRV77,MASKMODE0");
    // Picking an item replaces the kept value.
    PhoneEditor picked = odd;
    picked.priorityItem = 2;
    // Kept values are independent: choosing a priority replaces 99 with 2, while PRV77 is still
    // written.
    EXPECT_EQ(AddPhoneEntry(picked, items, 0).item, "600,Prio=2,PRV77,MASKMODE0");

    // A mask mode no option stands for is shown as a mask and kept, never
    // replaced by the previous entry's mode; a listed mode drops it again.
    const PhoneEditor mode = LoadPhoneEditor(u"700,Prio=1,PRV0,MASKMODE-1,FG2", current, items);
    EXPECT_EQ(mode.keptMaskMode, -1);
    EXPECT_TRUE(mode.maskEnabled);
    EXPECT_FALSE(mode.maskExclude);
    EXPECT_EQ(AddPhoneEntry(mode, items, 0).item, "700,Prio=1,PRV0,MASKMODE-1,FG2");
    // The earlier editor passed in holds the kept -1, so this shows that loading mode 2 clears it.
    EXPECT_FALSE(LoadPhoneEditor(u"700,Prio=1,PRV0,MASKMODE2", mode, items).keptMaskMode);
}

TEST(DeviceFieldText, RefusesSeparatorsAndControlCharacters)
{
    // Of the punctuation, only the comma separates fields in a row, so semicolons, colons and
    // braces are accepted.
    for (const char* ok : {"", "Pozo 3", "Depósito (norte)", "+34600111222", "a;b:c}"})
        EXPECT_TRUE(IsDeviceFieldText(QString::fromUtf8(ok))) << ok;
    for (const char* bad : {"a,b", "a\rb", "a\nb", "tab\there", ","})
        EXPECT_FALSE(IsDeviceFieldText(QString::fromUtf8(bad))) << bad;
}

TEST(DeviceFieldText, AnEditMayNotAddASeparator)
{
    EXPECT_TRUE(DeviceFieldEditAccepted(u"Pozo", u"Pozo 3"));
    EXPECT_FALSE(DeviceFieldEditAccepted(u"Pozo", u"Pozo,3"));
    // The old text comes first, the new one second. Going from one comma to two is refused; the
    // edits below keep one or drop to none and pass.
    EXPECT_FALSE(DeviceFieldEditAccepted(u"a,b", u"a,b,c"));
    // A text read from a file with a "," can still be edited and cleaned.
    EXPECT_TRUE(DeviceFieldEditAccepted(u"a,b", u"a,bc"));
    EXPECT_TRUE(DeviceFieldEditAccepted(u"a,b", u"ab"));
}
