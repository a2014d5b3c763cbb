/*
 * Checks the mapping between channel tags and numeric codes in both directions. allTags lists the
 * expected pairs; one test walks it both ways, the next takes its codes out of a wide range and
 * expects an empty name for the rest, and the last two pin single values and malformed tags. The
 * J400 flag matters only for codes 29 to 60, which two prefixes share, so code to name needs it
 * and name to code does not.
 */
#include "shell/channel_ids.h"

#include <QList>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every tag of the table with its code, built independently of the code
// under test.
struct Tag {
    QString name;
    int code;
};

QList<Tag> allTags(bool j400)
{
    QList<Tag> tags;
    // Codes run on from firstCode, so a tag's code is firstCode + n - first: EX91 in the last row
    // is 117 + 91 - 32 = 176.
    auto add = [&](const char* prefix, int first, int last, int firstCode) {
        for (int n = first; n <= last; ++n)
            tags.append({QString::fromLatin1(prefix) + QString::number(n), firstCode + n - first});
    };
    add("AI", 0, 3, 0);
    add("FL", 0, 7, 12);
    add("DI", 0, 7, 21);
    add(j400 ? "EX" : "MB", 0, 31, 29);
    add("FG", 0, 15, 61);
    add("DI", 8, 8, 97);
    add("PB", 0, 3, 105);
    add("EX", 32, 127, 117);
    return tags;
}

} // namespace

TEST(ChannelIds, EveryTagGoesBothWays)
{
    for (bool j400 : {false, true}) {
        const QList<Tag> tags = allTags(j400);
        ASSERT_EQ(tags.size(), 4 + 8 + 8 + 32 + 16 + 1 + 4 + 96);
        for (const Tag& t : tags) {
            EXPECT_EQ(ChannelNameToCode(t.name), t.code) << t.name.toStdString();
            EXPECT_EQ(ChannelCodeToName(t.code, j400), t.name) << t.code << " j400=" << j400;
        }
    }
}

TEST(ChannelIds, CodesWithoutTagGiveEmptyName)
{
    QSet<int> tagged;
    // The flag changes prefixes, not codes, so this one set serves both calls below.
    for (const Tag& t : allTags(false))
        tagged.insert(t.code);
    for (int code = -300; code <= 300; ++code) {
        if (tagged.contains(code))
            continue;
        EXPECT_EQ(ChannelCodeToName(code, false), QString()) << code;
        EXPECT_EQ(ChannelCodeToName(code, true), QString()) << code;
    }
    EXPECT_EQ(ChannelCodeToName(EmptyChannelCode, false), QString());
}

TEST(ChannelIds, SharedModbusAndExpansionCodes)
{
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("MB5")), 34);
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("EX5")), 34);
    EXPECT_EQ(ChannelCodeToName(34, true), QStringLiteral("EX5"));
    EXPECT_EQ(ChannelCodeToName(34, false), QStringLiteral("MB5"));
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("EX91")), 176);
    EXPECT_EQ(ChannelCodeToName(176, false), QStringLiteral("EX91"));
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("EX31")), 60);
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("EX32")), 117);
    EXPECT_EQ(ChannelNameToCode(QStringLiteral("DI8")), 97);
}

TEST(ChannelIds, UnknownTagsReadAsEmptyEntry)
{
    // Includes the first number past several ranges, and forms a lenient number parser would take,
    // such as AI01 and FL+1.
    for (const char* name : {"ai0", "AI 0", "", "FG16", "AI4", "DI9", "MB32", "MB95", "PB4", "EX128", "AI00", "AI01",
                             "FL-1", "FL+1", "AI", "A", "AI0 ", " AI0", "XX0", "EX0127", "FL8"})
        EXPECT_EQ(ChannelNameToCode(QString::fromLatin1(name)), EmptyChannelCode) << '"' << name << '"';
    EXPECT_EQ(EmptyChannelCode, 255);
}
