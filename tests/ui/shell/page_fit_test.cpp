#include "settings/general_page.h"
#include "settings/phone_list_editor.h"
#include "shell/main_window.h"
#include "shell/nav_tree.h"
#include "shell/models.h"
#include "support/program_fixture.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

// Every window the tree (or the dispatch) shows fills the client area
// beside the tree, grows with the main window, and at the window's first
// size shows whole: its smallest layout fits, and what it shows first needs
// no scroll bar.
namespace {

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The keys of every window of the model: the tree's nodes and the keys only
// the dispatch reaches.
QStringList WindowKeys(const ModelState& model)
{
    QStringList keys;
    for (const NavNode& node : BuildNavNodes(model))
        keys << node.key;
    keys << QStringLiteral("TEST") << QStringLiteral("PCAT") << QStringLiteral("E_Aux_0");
    return keys;
}

// Shows each window of the model once (a window serving several nodes from
// its first node) and runs check on its child window.
void ForEachWindow(Program& program, const std::function<void(const QString& key, QMdiSubWindow* sub)>& check)
{
    QSet<int> shown;
    for (const QString& key : WindowKeys(program.model)) {
        const NavAction action = NavDispatch(key, program.model);
        if (!action.show || !program.shell.pages().hasPage(*action.show) || shown.contains(int(*action.show)))
            continue;
        shown.insert(int(*action.show));
        program.shell.pages().apply(action);
        Settle();
        QMdiSubWindow* sub = program.shell.window().mdiArea()->currentSubWindow();
        ASSERT_NE(sub, nullptr) << key.toStdString();
        ASSERT_TRUE(sub->isVisible()) << key.toStdString();
        check(key, sub);
    }
}

// The rows of a list that show whole in its present height, and whether a
// row is cut at its bottom edge.
struct RowsShown {
    int whole;
    bool cut;
};
RowsShown RowsOf(const QListWidget* list)
{
    const int row = list->visualItemRect(list->item(0)).height();
    const int height = list->viewport()->height();
    return {height / row, height % row != 0 && list->count() > height / row};
}

} // namespace

TEST(PageFit, EveryWindowShowsWholeAtTheFirstWindowSize)
{
    Program program;
    MainWindow& window = program.shell.window();
    // The window at the size the program starts with (as wide as the tree
    // needs, as high as the first size).
    window.show();
    Settle();
    ASSERT_EQ(window.height(), MainWindow::ClientSize.height());
    for (const QString& name : ModelNames()) {
        SCOPED_TRACE(name.toStdString());
        program.shell.core().TargetDeviceChange(name);
        Settle();
        const QRect area = window.mdiArea()->viewport()->rect();
        ASSERT_LE(area.width(), MainWindow::PageAreaMinWidth);
        ForEachWindow(program, [&](const QString& key, QMdiSubWindow* sub) {
            SCOPED_TRACE(key.toStdString());
            EXPECT_EQ(sub->geometry(), area);
            const QSize least = sub->widget()->minimumSizeHint();
            EXPECT_LE(least.width(), sub->contentsRect().width());
            EXPECT_LE(least.height(), sub->contentsRect().height());
            for (QScrollArea* scroll : sub->widget()->findChildren<QScrollArea*>()) {
                if (!scroll->isVisible())
                    continue;
                // What a window shows first needs no scrolling (the live
                // view's values, the flow-rate column included).
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
                EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
            }
        });
    }
}

TEST(PageFit, WindowsFollowTheMainWindowsSize)
{
    Program program;
    MainWindow& window = program.shell.window();
    window.show();
    window.resize(1600, 1000);
    Settle();
    const QRect area = window.mdiArea()->viewport()->rect();
    ASSERT_GT(area.width(), 1400);
    ASSERT_GT(area.height(), 900);
    ForEachWindow(program, [&](const QString& key, QMdiSubWindow* sub) {
        EXPECT_EQ(sub->geometry(), area) << key.toStdString();
    });
    // A window shown before the resize, hidden since, fills the new area too.
    window.resize(MainWindow::ClientSize);
    Settle();
    program.shell.showModelChoice();
    Settle();
    EXPECT_EQ(window.mdiArea()->currentSubWindow()->geometry(), window.mdiArea()->viewport()->rect());
}

TEST(PageFit, ChannelMaskListShowsWholeRows)
{
    Program program;
    MainWindow& window = program.shell.window();
    window.show();
    GeneralPage* general = program.pages.general;
    ASSERT_NE(general, nullptr);
    program.shell.core().hooks.showHub();
    // The smallest window, a larger one, and a model with another channel
    // list.
    for (const QSize size : {MainWindow::ClientSize, QSize(1600, 1000), QSize(900, 700)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        program.shell.core().TargetDeviceChange(size.width() == 900 ? QStringLiteral("Bravik J400 MODBUS")
                                                                    : QStringLiteral("Bravik RX5"));
        Settle();
        ASSERT_GT(general->phones()->MaskSelection->count(), 16);
        const RowsShown rows = RowsOf(general->phones()->MaskSelection);
        EXPECT_GE(rows.whole, 3);
        EXPECT_FALSE(rows.cut);
    }
}
