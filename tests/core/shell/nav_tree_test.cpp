/*
 * Checks the path from a selected model to a visible window. BuildNavNodes turns the model's
 * counts into a flat list of nodes linked by parent key, ParseNavKey maps a key to a page and
 * index, and NavDispatch gives the action for a key under a given model. NavPageTable::apply then
 * carries out that action: it hides pages, passes on the index and shows the target. The tests
 * take these steps one at a time, then feed built nodes to the dispatcher and dispatched actions
 * to a table whose hooks write to a log.
 */
#include "shell/nav_tree.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

ModelState model(const char* name)
{
    ModelState m;
    // EXPECT rather than ASSERT, because the fatal macros return without a value and so do not
    // compile in a function that returns a ModelState.
    EXPECT_TRUE(m.TargetDeviceChange(QString::fromLatin1(name))) << name;
    return m;
}

// Gives direct children only, in list order; tests compare the result position by position, so it
// also checks the order of siblings.
QStringList childrenOf(const QList<NavNode>& nodes, const QString& parent)
{
    QStringList keys;
    for (const NavNode& n : nodes)
        if (n.parentKey == parent)
            keys << n.key;
    return keys;
}

// The pointer refers into the caller's list, so that list has to outlive it; null means no node
// has this key, which the tests also use to check that a group is absent.
const NavNode* findNode(const QList<NavNode>& nodes, const QString& key)
{
    for (const NavNode& n : nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

}  // namespace

TEST(NavTree, NodesPerModel)
{
    struct Case {
        const char* name;
        int total;
        // children of the channel groups; -1: the group node is absent
        int analog, probes, digital, flow, expansion, math, modbus;
        bool groups;
    };
    // Each total is the 49 nodes present without a model plus what the model adds. For the VE: 4
    // analog inputs and their group node (5), 8 digital, 8 flow, 4 math and Grupos (1) give 49 +
    // 26 = 75. The groups for digital, flow and math are already among the 49, while the analog,
    // probe, expansion and MODBUS groups count one extra when present.
    const Case cases[] = {
        {"Bravik RX5", 74, -1, 4, 8, 8, -1, 4, -1, false},
        {"Bravik RX6", 75, -1, 4, 9, 8, -1, 4, -1, false},
        {"Bravik PVA410", 107, 4, -1, 8, 8, -1, 4, 32, false},
        {"Bravik J400", 169, 2, -1, 2, 2, 96, 16, -1, false},
        {"Bravik J400 MODBUS", 169, 2, -1, 2, 2, -1, 16, 96, false},
        {"Sorvo VF", 61, 1, -1, 4, 2, -1, 4, -1, false},
        {"Sorvo VE", 75, 4, -1, 8, 8, -1, 4, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<NavNode> nodes = BuildNavNodes(model(c.name));
        EXPECT_EQ(nodes.size(), c.total);

        const std::pair<const char*, int> groups[] = {
            {"E_Analog", c.analog}, {"E_OneWire", c.probes}, {"E_Digital", c.digital}, {"Caudal", c.flow},
            {"Modulo", c.expansion}, {"E_Math", c.math},    {"MODBUS", c.modbus},       {"Flags", 16},
        };
        for (const auto& [group, count] : groups) {
            SCOPED_TRACE(group);
            const QString key = QString::fromLatin1(group);
            // Zero and -1 differ here: zero would still demand the group node, only without
            // children. The assertion is fatal because the checks below make sense only when
            // presence is as expected.
            ASSERT_EQ(findNode(nodes, key) != nullptr, count >= 0);
            if (count < 0)
                continue;
            const QStringList children = childrenOf(nodes, key);
            // Fatal, so that the loop below cannot index past the end of a list that came out too
            // short.
            ASSERT_EQ(children.size(), count);
            // Channel keys: the group's prefix and the index, index 0 first.
            const QString prefix = key == QLatin1String("Flags") ? QStringLiteral("Flag_") : key + QLatin1Char('_');
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(children[i], prefix + QString::number(i));
        }
        EXPECT_EQ(findNode(nodes, QStringLiteral("Grupos")) != nullptr, c.groups);
    }
}

TEST(NavTree, RootChildrenInOrderOnVE)
{
    // The VE is the one model with a Grupos node, so its root list shows where that node sits
    // among the others.
    const QList<NavNode> nodes = BuildNavNodes(model("Sorvo VE"));
    ASSERT_FALSE(nodes.isEmpty());
    EXPECT_EQ(nodes.front().key, QStringLiteral("Sorvo"));
    EXPECT_TRUE(nodes.front().parentKey.isEmpty());
    const QStringList expected = {"General", "Timer",  "Grupos", "E_Analog", "E_Digital", "Caudal", "E_Math",
                                  "Flags",   "Aut_Voz", "GPRS",  "Macros",   "T_Real",    "Firmware", "Terminal"};
    EXPECT_EQ(childrenOf(nodes, QStringLiteral("Sorvo")), expected);
    EXPECT_EQ(childrenOf(nodes, QStringLiteral("Timer")),
              (QStringList{"CTimer", "WTimer", "MTimer", "LTimer"}));
    EXPECT_EQ(childrenOf(nodes, QStringLiteral("MTimer")),
              (QStringList{"MTimer0_3", "MTimer4_7", "MTimer8_11", "MTimer12_15"}));
    EXPECT_EQ(findNode(nodes, QStringLiteral("LTimer8_11"))->caption, QStringLiteral("8-11"));
}

TEST(NavTree, CaptionsAndTranslation)
{
    const QList<NavNode> nodes = BuildNavNodes(model("Bravik RX6"));
    // Wraps whatever it is given in angle brackets, so the expected texts show which captions went
    // through translation. Plain numbers, timer ranges, GPRS, Firmware and Terminal must come back
    // unmarked, while "8 (Fallo red)" is passed as one whole text, number included.
    const TranslateFn mark = [](const QString& s) { return QStringLiteral("<") + s + QStringLiteral(">"); };
    const QMap<QString, QString> shown = {
        {"Sorvo", "<Dispositivo>"},      {"Timer", "<Temporizadores>"}, {"CTimer", "<Ciclicos>"},
        {"CTimer0_3", "0-3"},            {"E_OneWire", "<Sondas>"},     {"E_OneWire_3", "3"},
        {"E_Digital", "<E.Digitales>"},  {"E_Digital_7", "7"},          {"E_Digital_8", "<8 (Fallo red)>"},
        {"Caudal", "<Caudalimetros>"},   {"E_Math", "<C.Matematicos>"}, {"Flag_15", "15"},
        {"Aut_Voz", "<Autorizados Voz>"}, {"GPRS", "GPRS"},             {"T_Real", "<T.Real>"},
        {"Firmware", "Firmware"},        {"Terminal", "Terminal"},      {"Macros", "<Macros>"},
    };
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        const NavNode* n = findNode(nodes, it.key());
        ASSERT_NE(n, nullptr) << it.key().toStdString();
        EXPECT_EQ(NavNodeText(*n, mark), it.value()) << it.key().toStdString();
    }
    // Only the RX6 names its ninth digital input the mains-failure input.
    const QList<NavNode> ve = BuildNavNodes(model("Sorvo VE"));
    EXPECT_EQ(NavNodeText(*findNode(ve, QStringLiteral("E_Digital_7")), mark), QStringLiteral("7"));
}

TEST(NavTree, KeysUniqueParentsFirstOnlyRootExpanded)
{
    for (const QString& name : ModelNames()) {
        SCOPED_TRACE(name.toStdString());
        ModelState m;
        m.TargetDeviceChange(name);
        // Holds the keys met so far. A node's own key goes in only after its checks, so a parent
        // has to stand earlier in the list; code that builds the tree in one pass can then find
        // each parent already made.
        QSet<QString> seen;
        for (const NavNode& n : BuildNavNodes(m)) {
            EXPECT_FALSE(seen.contains(n.key)) << n.key.toStdString();
            if (!n.parentKey.isEmpty()) {
                EXPECT_TRUE(seen.contains(n.parentKey)) << n.key.toStdString();
            }
            EXPECT_EQ(n.expanded, n.key == QLatin1String("Sorvo"));
            seen.insert(n.key);
        }
    }
}

TEST(NavTree, NoModelSelectedKeepsTheFixedNodes)
{
    const QList<NavNode> nodes = BuildNavNodes(ModelState{});
    // 49 is the root, its 12 fixed children, the 4 timer kinds, their 16 ranges and the 16 flags.
    // With all counts zero the digital, flow and math groups remain but are empty, whereas the
    // analog group disappears.
    EXPECT_EQ(nodes.size(), 49);
    EXPECT_TRUE(childrenOf(nodes, QStringLiteral("E_Digital")).isEmpty());
    EXPECT_NE(findNode(nodes, QStringLiteral("Caudal")), nullptr);
    EXPECT_EQ(findNode(nodes, QStringLiteral("E_Analog")), nullptr);
}

TEST(NavTree, ParsesEveryListedKey)
{
    struct Fixed {
        const char* key;
        NavPage page;
        int index;
        bool changeIndex;
    };
    // A timer key yields the first number of its range, so "CTimer8_11" gives index 8. The last
    // column is not the same as a zero index: General is told to change to index 0, whereas Macros
    // gets no index at all. PCAT and TEST are accepted as keys although the tree does not list
    // them.
    const Fixed fixed[] = {
        {"Sorvo", NavPage::TargetSelect, 0, false},  {"General", NavPage::General, 0, true},
        {"CTimer0_3", NavPage::CTimer, 0, true},     {"CTimer4_7", NavPage::CTimer, 4, true},
        {"CTimer8_11", NavPage::CTimer, 8, true},    {"CTimer12_15", NavPage::CTimer, 12, true},
        {"WTimer0_3", NavPage::WTimer, 0, true},     {"WTimer4_7", NavPage::WTimer, 4, true},
        {"WTimer8_11", NavPage::WTimer, 8, true},    {"WTimer12_15", NavPage::WTimer, 12, true},
        {"MTimer0_3", NavPage::MTimer, 0, true},     {"MTimer4_7", NavPage::MTimer, 4, true},
        {"MTimer8_11", NavPage::MTimer, 8, true},    {"MTimer12_15", NavPage::MTimer, 12, true},
        {"LTimer0_3", NavPage::LTimer, 0, true},     {"LTimer4_7", NavPage::LTimer, 4, true},
        {"LTimer8_11", NavPage::LTimer, 8, true},    {"LTimer12_15", NavPage::LTimer, 12, true},
        {"Grupos", NavPage::Grupos, 0, true},        {"Caudal", NavPage::SampleRate, 0, false},
        {"MODBUS", NavPage::CONF_MODBUS, 0, true},   {"Aut_Voz", NavPage::Aut_Voz, 0, true},
        {"GPRS", NavPage::GPRS, 0, true},            {"Macros", NavPage::Macros, 0, false},
        {"T_Real", NavPage::T_Real_Sorvo, 0, false}, {"Firmware", NavPage::Firm, 0, false},
        {"Terminal", NavPage::Terminal, 0, false},   {"PCAT", NavPage::Zentaro, 0, false},
        {"TEST", NavPage::Test, 0, false},
    };
    for (const Fixed& f : fixed) {
        const auto t = ParseNavKey(QString::fromLatin1(f.key));
        ASSERT_TRUE(t) << f.key;
        EXPECT_EQ(*t, (NavTarget{f.page, static_cast<int16_t>(f.index), f.changeIndex})) << f.key;
    }

    // The limit is inclusive and the same for every model, since ParseNavKey is given no model. It
    // has to cover the largest one: E_Digital_ runs to 8 for the nine inputs of the RX6, and
    // Modulo_ and MODBUS_ to 95 for 96 channels. Only the plain form of a number counts, so
    // "Flag_1" is a key and "Flag_01" is not.
    struct Range {
        const char* prefix;
        NavPage page;
        int last;
    };
    const Range ranges[] = {
        {"E_Analog_", NavPage::E_Analog, 3}, {"E_OneWire_", NavPage::E_OneWire, 3},
        {"E_Digital_", NavPage::E_Digital, 8}, {"Caudal_", NavPage::Caudal, 7},
        {"Modulo_", NavPage::E_Modular, 95}, {"E_Math_", NavPage::E_Math, 15},
        {"Flag_", NavPage::Flags, 15},       {"MODBUS_", NavPage::E_MODBUS, 95},
        {"E_Aux_", NavPage::E_Aux, 3},
    };
    for (const Range& r : ranges) {
        const QString prefix = QString::fromLatin1(r.prefix);
        for (int i = 0; i <= r.last; ++i) {
            const auto t = ParseNavKey(prefix + QString::number(i));
            ASSERT_TRUE(t) << r.prefix << i;
            EXPECT_EQ(*t, (NavTarget{r.page, static_cast<int16_t>(i), true})) << r.prefix << i;
        }
        // Beyond the listed range, or not written as a plain index.
        for (const QString& tail : {QString::number(r.last + 1), QStringLiteral("01"), QStringLiteral(""),
                                    QStringLiteral(" 1"), QStringLiteral("1 "), QStringLiteral("-1"),
                                    QStringLiteral("+1"), QStringLiteral("1x")})
            EXPECT_FALSE(ParseNavKey(prefix + tail)) << r.prefix << tail.toStdString();
    }
}

TEST(NavTree, GroupAndUnknownKeysNameNothing)
{
    // Caudal and MODBUS are left out because these two group nodes open a window of their own. The
    // other entries cover wrong case, a trailing blank, a prefix without its index and indexes
    // beyond the range.
    for (const char* key : {"Timer", "CTimer", "WTimer", "MTimer", "LTimer", "E_Analog", "E_OneWire", "E_Digital",
                            "Modulo", "E_Math", "Flags", "sorvo", "general", "GPRS ", "", "Flag", "E_Aux",
                            "test", "Modulo_100", "MODBUS_96"})
        EXPECT_FALSE(ParseNavKey(QString::fromLatin1(key))) << key;
}

TEST(NavTree, DispatchDecisions)
{
    const ModelState rx6 = model("Bravik RX6");
    struct Case {
        const char* key;
        std::optional<NavPage> show;
        bool changeIndex;
        int index;
    };
    // The RX6 has neither expansion nor MODBUS channels, yet Modulo_0 and MODBUS_95 still get
    // their pages: dispatch does not check that the model's tree holds the node. The model does
    // matter for TEST, which becomes TestRX6 here. Keys that show nothing must also leave
    // changeIndex false and index 0, while the action still carries the key.
    const Case cases[] = {
        {"Sorvo", NavPage::TargetSelect, false, 0},
        {"General", NavPage::General, true, 0},
        {"WTimer8_11", NavPage::WTimer, true, 8},
        {"Caudal", NavPage::SampleRate, false, 0},
        {"Caudal_3", NavPage::Caudal, true, 3},
        {"E_Digital_8", NavPage::E_Digital, true, 8},
        {"MODBUS", NavPage::CONF_MODBUS, true, 0},
        {"MODBUS_95", NavPage::E_MODBUS, true, 95},
        {"Modulo_0", NavPage::E_Modular, true, 0},
        {"Macros", NavPage::Macros, false, 0},
        {"T_Real", NavPage::T_Real_Sorvo, false, 0},
        {"Firmware", NavPage::Firm, false, 0},
        {"PCAT", NavPage::Zentaro, false, 0},
        {"E_Aux_2", NavPage::E_Aux, true, 2},
        {"TEST", NavPage::TestRX6, false, 0},
        {"Timer", std::nullopt, false, 0},
        {"E_Digital", std::nullopt, false, 0},
        {"Flags", std::nullopt, false, 0},
        {"Caudal_8", std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        const NavAction a = NavDispatch(QString::fromLatin1(c.key), rx6);
        EXPECT_EQ(a.key, QString::fromLatin1(c.key));
        EXPECT_EQ(a.show, c.show) << c.key;
        EXPECT_EQ(a.changeIndex, c.changeIndex) << c.key;
        EXPECT_EQ(a.index, c.index) << c.key;
    }
}

TEST(NavTree, LiveViewNeedsASelectedModel)
{
    // Without a model the key still parses, as the key table above shows, so the refusal comes
    // from the dispatch step.
    EXPECT_FALSE(NavDispatch(QStringLiteral("T_Real"), ModelState{}).show);
    EXPECT_EQ(NavDispatch(QStringLiteral("T_Real"), model("Sorvo VF")).show, NavPage::T_Real_Sorvo);
    // Other nodes do not depend on the selection.
    EXPECT_EQ(NavDispatch(QStringLiteral("General"), ModelState{}).show, NavPage::General);
}

TEST(NavTree, FactoryTestWindowFollowsTheModel)
{
    // ParseNavKey gives Test for this key whatever the model; dispatch then picks the window. Both
    // J400 variants share one, the VE keeps Test, and the RX5, the PVA410 and an unselected model
    // get none.
    const std::pair<const char*, std::optional<NavPage>> cases[] = {
        {"Bravik RX5", std::nullopt},          {"Bravik RX6", NavPage::TestRX6},
        {"Bravik PVA410", std::nullopt},       {"Bravik J400", NavPage::TestJ400},
        {"Bravik J400 MODBUS", NavPage::TestJ400}, {"Sorvo VF", NavPage::TestVF},
        {"Sorvo VE", NavPage::Test},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(NavDispatch(QStringLiteral("TEST"), model(name)).show, page) << name;
    EXPECT_FALSE(NavDispatch(QStringLiteral("TEST"), ModelState{}).show);
}

TEST(NavTree, EveryChannelNodeOfEveryModelReachesItsElement)
{
    // The nodes that only group others and so must show nothing; every other node in the tree has
    // to lead to a page, under every model.
    const QSet<QString> groups = {"Timer", "CTimer", "WTimer", "MTimer", "LTimer", "E_Analog", "E_OneWire",
                                  "E_Digital", "Modulo", "E_Math", "Flags"};
    for (const QString& name : ModelNames()) {
        ModelState m;
        m.TargetDeviceChange(name);
        for (const NavNode& n : BuildNavNodes(m)) {
            const NavAction a = NavDispatch(n.key, m);
            EXPECT_EQ(a.show.has_value(), !groups.contains(n.key)) << n.key.toStdString();
            const qsizetype underscore = n.key.lastIndexOf(QLatin1Char('_'));
            // Only channel nodes below a group end in their own index. Children of the root are
            // skipped because General or Aut_Voz carry an index without a number in the key, and
            // timers because "CTimer8_11" has index 8 but ends in 11.
            if (a.changeIndex && n.parentKey != QLatin1String("Sorvo") && !n.key.contains(QLatin1String("Timer"))) {
                EXPECT_EQ(QString::number(a.index), n.key.mid(underscore + 1)) << n.key.toStdString();
            }
        }
    }
}

TEST(NavTree, HideListOrder)
{
    QStringList names;
    for (NavPage p : NavPagesHiddenOnClick())
        names << NavPageName(p);
    // The order matters because apply() hides pages in this sequence. E_MODBUS, E_Modular,
    // TestJ400 and TestVF are not in the list, so a click on another node leaves them as they are.
    EXPECT_EQ(names.join(QLatin1Char(',')),
              QStringLiteral("E_Analog,E_Math,Caudal,E_Digital,CTimer,WTimer,MTimer,LTimer,General,Grupos,Macros,"
                             "T_Real_Sorvo,Firm,Terminal,GPRS,Flags,Zentaro,E_Aux,Test,TestRX6,E_OneWire,Aut_Voz,"
                             "CONF_MODBUS,SampleRate,TargetSelect"));
}

TEST(NavTree, PageTableHidesThenShowsOnlyBuiltPages)
{
    QStringList log;
    // The hooks are given in the order hide, change index, show. Each keeps its own copy of the
    // name, since the parameter may refer to a temporary that is gone by the time the hook runs;
    // the log is shared by reference and has to outlive the table's use.
    auto hooks = [&log](const QString& name) {
        return NavPageHooks{[&log, name] { log << "hide " + name; },
                            [&log, name](int16_t i) { log << name + ".ChangeIndex " + QString::number(i); },
                            [&log, name] { log << "show " + name; }};
    };
    NavPageTable table;
    table.setPage(NavPage::General, hooks("General"));
    table.setPage(NavPage::E_MODBUS, hooks("E_MODBUS"));
    table.setPage(NavPage::Caudal, hooks("Caudal"));
    table.setPage(NavPage::SampleRate, hooks("SampleRate"));
    const ModelState pva = model("Bravik PVA410");

    EXPECT_TRUE(table.apply(NavDispatch(QStringLiteral("MODBUS_5"), pva)));
    // Hiding follows the fixed hide list, not the order of the setPage calls: Caudal comes before
    // General although it was set later. The index arrives before the page is shown, so the page
    // never appears with the previous element.
    EXPECT_EQ(log, (QStringList{"hide Caudal", "hide General", "hide SampleRate", "E_MODBUS.ChangeIndex 5",
                                "show E_MODBUS"}));

    // The MODBUS channel page is not hidden by the next click.
    log.clear();
    EXPECT_TRUE(table.apply(NavDispatch(QStringLiteral("Caudal"), pva)));
    // The target itself is hidden first and then shown again. No ChangeIndex entry appears,
    // because the bare Caudal key carries no index.
    EXPECT_EQ(log, (QStringList{"hide Caudal", "hide General", "hide SampleRate", "show SampleRate"}));

    // A group node and a page not built yet show nothing; the hiding still runs.
    log.clear();
    EXPECT_FALSE(table.apply(NavDispatch(QStringLiteral("Timer"), pva)));
    EXPECT_FALSE(table.apply(NavDispatch(QStringLiteral("CTimer0_3"), pva)));
    // Two clicks with three hides each: General, Caudal and SampleRate are the pages that both
    // have hooks and stand in the hide list.
    EXPECT_EQ(log.size(), 6);
    EXPECT_FALSE(log.join(QLatin1Char(' ')).contains(QLatin1String("show")));
}
