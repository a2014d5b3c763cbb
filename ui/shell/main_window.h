#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class NavTreeWidget;

// The program's icon file beside the executable, and the icon loaded from it
// (a null icon when the file is missing).
QString ProgramIconPath();
QIcon ProgramIcon();

// The main window: a fixed-size frame whose client area holds every page,
// dialog and tool as a borderless child window, with the navigation tree in a
// panel along its left edge.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize ClientSize{792, 566};
    static constexpr int TreePanelWidth = 143;
    static constexpr QSize PageSize{660, 573};

    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

    // The navigation tree ("Tree"); the shell rebuilds it on every model
    // switch and carries out its clicks.
    NavTreeWidget* tree() const { return m_tree; }

    // Puts a page into the client area as a child window without border or
    // title bar, PageSize, at the top-left corner; it starts hidden. The
    // page's window is returned.
    QMdiSubWindow* addPage(QWidget* page);
    // Shows a page added before, at the top-left corner, as the active child
    // window over the others; hides it again.
    void showPage(QWidget* page);
    void hidePage(QWidget* page);
    QMdiSubWindow* pageWindow(QWidget* page) const;

    // Runs when the window is asked to close, before it closes. The close is
    // never refused.
    void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_mdi = nullptr;
    NavTreeWidget* m_tree = nullptr;
    std::function<void()> m_exitHandler;
};
