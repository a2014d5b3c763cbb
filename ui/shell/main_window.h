#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QSplitter;
class NavTreeWidget;

// The program's icon file beside the executable, and the icon loaded from it
// (a null icon when the file is missing).
QString ProgramIconPath();
QIcon ProgramIcon();

// The main window: a frame whose client area holds every page, dialog and
// tool as a borderless child window, with the navigation tree in a panel
// along its left edge. ClientSize is its first and smallest size; the window
// and the tree's panel may grow, and the pages grow with the client area.
// F1 presses the help button of the page shown.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QSize ClientSize{792, 566};
    static constexpr int TreePanelWidth = 143;
    static constexpr int SplitterHandleWidth = 4;
    // The client area beside the narrowest tree panel.
    static constexpr int PageAreaMinWidth = ClientSize.width() - TreePanelWidth - SplitterHandleWidth;

    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }

    // The navigation tree ("Tree"); the shell rebuilds it on every model
    // switch and carries out its clicks.
    NavTreeWidget* tree() const { return m_tree; }
    // The tree's panel widened (and the window with it) until every label of
    // the tree shows whole; run after each rebuild. Never narrows it.
    void fitTreeToLabels();
    int treePanelWidth() const;

    // Puts a page into the client area as a child window without border or
    // title bar that fills the client area beside the tree and follows its
    // size; it starts hidden. The page's window is returned.
    QMdiSubWindow* addPage(QWidget* page);
    // Shows a page added before, filling the client area, as the active
    // child window over the others; hides it again.
    void showPage(QWidget* page);
    void hidePage(QWidget* page);
    QMdiSubWindow* pageWindow(QWidget* page) const;

    // The caption is the model's ("Tesselar Bravik RX5 v5.61") followed by
    // the name of the configuration file shown, when there is one.
    void setCaption(const QString& caption);
    void setDocumentName(const QString& path);

    // Runs when the window is asked to close, before it closes. The close is
    // never refused.
    void setExitHandler(std::function<void()> handler) { m_exitHandler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab in the tree move into the page shown: its first or
    // last control.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every page's window over the whole client area beside the tree.
    void fitPages();
    void fitPage(QMdiSubWindow* sub);

    QSplitter* m_splitter = nullptr;
    QMdiArea* m_mdi = nullptr;
    NavTreeWidget* m_tree = nullptr;
    std::function<void()> m_exitHandler;
    QString m_caption;
    QString m_document;
};
