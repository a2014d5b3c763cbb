// The navigation tree keeps the keyboard: a node chosen by a click or by
// the keys shows its page and leaves the focus in the tree, so the arrow
// keys move through the nodes, choosing each, and never change a value on a
// page; Tab moves into the page shown. Real mouse and key events, as the
// user gives them.

#include "channels/caudal_page.h"
#include "channels_ext/modbus_page.h"
#include "settings/general_page.h"
#include "settings/sample_rate_page.h"
#include "shell/main_window.h"
#include "shell/nav_tree_widget.h"
#include "support/scripted_program_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TreeKeyboardTest : public ScriptedProgramFixture {
protected:
    void SetUp() override
    {
        // Two flow inputs and 96 MODBUS channels.
        start("Bravik J400 MODBUS");
        app.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window()));
    }

    NavTreeWidget& tree() { return *app.window().tree(); }

    void clickNode(const char* key)
    {
        QTreeWidgetItem* item = tree().node(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        tree().scrollToItem(item);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(item).center());
    }
    // A key as the user presses it: to whatever holds the keyboard focus.
    void press(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    // The key of the tree's current node.
    std::string currentKey()
    {
        const QTreeWidgetItem* item = tree().currentItem();
        return item ? item->data(0, Qt::UserRole).toString().toStdString() : "";
    }
    bool focusIn(QWidget* widget)
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == widget || widget->isAncestorOf(focus));
    }
    bool shownOnTop(QWidget* page)
    {
        QMdiSubWindow* sub = app.window().mdiArea()->activeSubWindow();
        return sub && sub->widget() == page && page->isVisible();
    }
};

} // namespace

// Click "Caudalimetros", then Right and Down: the tree opens the node and
// moves to its first input, whose page it shows, and the weight of
// totalizer 0 ("1m3", the default) is neither changed on the page nor in
// the store. Down again moves to the next input; Enter chooses the node
// again, the focus still in the tree.
TEST_F(TreeKeyboardTest, ArrowsAfterAClickMoveThroughTheTree)
{
    SampleRatePage& weights = *pages.sampleRate;
    ASSERT_EQ(app.store().FlowInputs[0].TotalRatio, 1.0f);

    ASSERT_NO_FATAL_FAILURE(clickNode("Caudal"));
    ASSERT_TRUE(shownOnTop(&weights)) << "the click shows the sampling page";
    ASSERT_EQ(weights.ComboT[0]->currentText().toStdString(), "1m3");
    EXPECT_TRUE(focusIn(&tree()));

    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Right));
    EXPECT_TRUE(shownOnTop(&weights)) << "opening a node moves to no other";
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    EXPECT_EQ(currentKey(), "Caudal_0");
    EXPECT_EQ(weights.ComboT[0]->currentText().toStdString(), "1m3");
    EXPECT_TRUE(shownOnTop(pages.caudal)) << "the node moved to is shown";
    EXPECT_EQ(pages.caudal->index(), 0);
    EXPECT_TRUE(focusIn(&tree()));

    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    EXPECT_EQ(currentKey(), "Caudal_1");
    EXPECT_EQ(pages.caudal->index(), 1);
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    EXPECT_TRUE(shownOnTop(pages.caudal));
    EXPECT_EQ(pages.caudal->index(), 1);
    EXPECT_TRUE(focusIn(&tree()));

    app.storePages();
    EXPECT_EQ(app.store().FlowInputs[0].TotalRatio, 1.0f);
}

// Tab from the tree goes into the page shown, even with a MODBUS channel
// page left visible below it (before or after it in the window's focus
// chain); a click on a box moves into the page too.
TEST_F(TreeKeyboardTest, TabOrAClickMovesIntoThePageShown)
{
    ASSERT_NO_FATAL_FAILURE(clickNode("MODBUS"));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Right));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    ASSERT_EQ(currentKey(), "MODBUS_0");
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Return));
    ASSERT_TRUE(focusIn(&tree()));

    for (const char* key : {"Caudal_1", "Firmware"}) {
        SCOPED_TRACE(key);
        ASSERT_NO_FATAL_FAILURE(clickNode(key));
        QMdiSubWindow* shown = app.window().mdiArea()->activeSubWindow();
        ASSERT_TRUE(shown && shown->widget() != pages.channelExt.modbus && shown->isVisible());
        ASSERT_TRUE(pages.channelExt.modbus->isVisible()) << "the MODBUS channel page stays below";
        ASSERT_TRUE(focusIn(&tree()));
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
        EXPECT_TRUE(focusIn(shown->widget()))
            << "focus on " << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "");
        EXPECT_EQ(app.window().mdiArea()->activeSubWindow(), shown);
    }

    ASSERT_NO_FATAL_FAILURE(clickNode("General"));
    ASSERT_TRUE(focusIn(&tree()));
    QTest::mouseClick(pages.general->NameBox, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), pages.general->NameBox);
}
