/*
 * Rebuilds the navigation tree for several device models and checks the nodes and captions it
 * holds, their colours and expansion, and the action a click sends out. Nodes are looked up by key
 * and fetched again after each rebuild, because a rebuild replaces the items that earlier pointers
 * referred to.
 */
#include "shell/nav_tree_widget.h"

#include <gtest/gtest.h>

namespace {

ModelState model(const char* name)
{
    ModelState m;
    EXPECT_TRUE(m.TargetDeviceChange(QString::fromLatin1(name)));
    return m;
}

// Counts the item itself plus everything below it, so a leaf gives 1 and a total of 169 for the
// root means 168 nodes under it.
int countItems(QTreeWidgetItem* item)
{
    int n = 1;
    for (int i = 0; i < item->childCount(); ++i)
        n += countItems(item->child(i));
    return n;
}

}  // namespace

TEST(NavTreeWidget, RebuildsForEachModel)
{
    NavTreeWidget tree;
    const TranslateFn upper = [](const QString& s) { return s.toUpper(); };

    tree.rebuild(model("Bravik J400"), upper);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("DISPOSITIVO"));
    EXPECT_EQ(countItems(root), 169);
    // Must stop the test when the node is absent, since the next lines dereference it. Keys count
    // from 0, so the last of 96 children is Modulo_95.
    ASSERT_NE(tree.node("Modulo"), nullptr);
    EXPECT_EQ(tree.node("Modulo")->childCount(), 96);
    EXPECT_EQ(tree.node("Modulo_95")->text(0), QStringLiteral("95"));
    EXPECT_EQ(tree.node("MODBUS"), nullptr);
    EXPECT_TRUE(tree.setNodeColor("Modulo_3", QColor(255, 0, 0)));
    tree.node("Timer")->setExpanded(true);

    // A switch drops the old model's nodes, colours and expansion.
    tree.rebuild(model("Bravik RX6"), IdentityTranslate);
    root = tree.topLevelItem(0);
    EXPECT_EQ(countItems(root), 75);
    EXPECT_EQ(tree.node("Modulo_3"), nullptr);
    EXPECT_FALSE(tree.setNodeColor("Modulo_3", QColor(255, 0, 0)));
    EXPECT_EQ(tree.node("E_Digital_8")->text(0), QStringLiteral("8 (Fallo red)"));
    EXPECT_EQ(tree.node("E_Digital_8")->parent(), tree.node("E_Digital"));
    EXPECT_TRUE(root->isExpanded());
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (*it != root) {
            EXPECT_FALSE((*it)->isExpanded()) << (*it)->text(0).toStdString();
        }
    }
    EXPECT_EQ(tree.node("General")->parent(), root);
}

TEST(NavTreeWidget, NodeColourByKey)
{
    NavTreeWidget tree;
    tree.rebuild(model("Bravik PVA410"), IdentityTranslate);
    // Copied by value, so it outlives the item. Rebuilding for the same model then shows that the
    // rebuild alone restores the colour.
    const QBrush before = tree.node("MODBUS_31")->foreground(0);
    ASSERT_TRUE(tree.setNodeColor("MODBUS_31", QColor::fromRgb(NavChannelNodeColor(true))));
    EXPECT_EQ(tree.node("MODBUS_31")->foreground(0).color(), QColor(255, 0, 0));
    tree.rebuild(model("Bravik PVA410"), IdentityTranslate);
    EXPECT_EQ(tree.node("MODBUS_31")->foreground(0), before);
}

TEST(NavTreeWidget, ClickEmitsTheAction)
{
    NavTreeWidget tree;
    tree.rebuild(model("Bravik RX5"), IdentityTranslate);
    QList<NavAction> spy;
    QObject::connect(&tree, &NavTreeWidget::navigate, [&spy](const NavAction& a) { spy << a; });

    // Emitting the signal directly needs no visible window or mouse position, and the handler has
    // run by the time emit returns.
    emit tree.itemClicked(tree.node("E_OneWire_2"), 0);
    emit tree.itemClicked(tree.node("Caudal"), 0);
    emit tree.itemClicked(tree.node("Timer"), 0);
    ASSERT_EQ(spy.size(), 3);

    const auto probe = spy.at(0);
    EXPECT_EQ(probe.key, QStringLiteral("E_OneWire_2"));
    EXPECT_EQ(probe.show, NavPage::E_OneWire);
    EXPECT_TRUE(probe.changeIndex);
    EXPECT_EQ(probe.index, 2);

    const auto flow = spy.at(1);
    EXPECT_EQ(flow.show, NavPage::SampleRate);
    EXPECT_FALSE(flow.changeIndex);

    // A click on this node still emits an action, hence three in the list, but one that names no
    // page.
    EXPECT_FALSE(spy.at(2).show);
}
