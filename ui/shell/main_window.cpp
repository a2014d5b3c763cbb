#include "shell/main_window.h"

#include "shell/nav_tree_widget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>

namespace {

// A page's child window. Tab and Shift+Tab move through the page's controls
// and, past its last (or before its first), on to the navigation tree, so
// the keyboard reaches the whole window.
class PageWindow : public QMdiSubWindow {
public:
    PageWindow(QWidget* parent, QWidget* tree) : QMdiSubWindow(parent, Qt::FramelessWindowHint), m_tree(tree) {}

    // The control Tab (next) or Shift+Tab moves to when coming in from the
    // tree: the page's first or last stop, or nullptr when it has none.
    QWidget* entryFromTree(bool next) const
    {
        const QList<QWidget*> chain = tabChain();
        if (chain.isEmpty())
            return nullptr;
        return next ? chain.constFirst() : chain.constLast();
    }

protected:
    bool focusNextPrevChild(bool next) override
    {
        const QList<QWidget*> chain = tabChain();
        QWidget* focus = QApplication::focusWidget();
        if (!chain.isEmpty() && m_tree && m_tree->isEnabled()
            && focus == (next ? chain.constLast() : chain.constFirst())) {
            m_tree->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return QMdiSubWindow::focusNextPrevChild(next);
    }

private:
    // The page's controls that Tab stops at, in focus-chain order.
    QList<QWidget*> tabChain() const
    {
        QList<QWidget*> chain;
        QWidget* start = widget();
        if (!start)
            return chain;
        QWidget* w = start;
        do {
            if (w != start && start->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(start)
                && w->isEnabled() && !chain.contains(w))
                chain << w;
            w = w->nextInFocusChain();
        } while (w && w != start);
        return chain;
    }

    QPointer<QWidget> m_tree;
};

} // namespace

QString ProgramIconPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tesselar.ico"));
}

QIcon ProgramIcon()
{
    const QString path = ProgramIconPath();
    if (!QFileInfo::exists(path))
        return {};
    return QIcon(path);
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    // The tree's panel and the client area side by side; the user may widen
    // the panel, and the window may grow beyond its first size but never
    // below it.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("ClientSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(SplitterHandleWidth);

    auto* panel = new QWidget(m_splitter);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setMinimumWidth(TreePanelWidth);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new NavTreeWidget(panel);
    m_tree->setObjectName(QStringLiteral("Tree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    m_tree->setFont(font);
    panelLayout->addWidget(m_tree);
    m_splitter->addWidget(panel);

    m_mdi = new QMdiArea(m_splitter);
    m_mdi->setObjectName(QStringLiteral("ClientArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setMinimumWidth(PageAreaMinWidth);
    m_splitter->addWidget(m_mdi);
    m_mdi->viewport()->installEventFilter(this);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({TreePanelWidth, PageAreaMinWidth});

    setCentralWidget(m_splitter);

    // The standard help key presses the help button ("?") of the page shown.
    auto* help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    connect(help, &QAction::triggered, this, [this] {
        QMdiSubWindow* sub = m_mdi->currentSubWindow();
        if (!sub || sub->isHidden() || !sub->widget())
            return;
        for (QPushButton* button : sub->widget()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("?") && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
    });
    setMinimumSize(ClientSize);
    resize(ClientSize);
    setWindowIcon(ProgramIcon());
}

void MainWindow::setCaption(const QString& caption)
{
    m_caption = caption;
    const QString name = QFileInfo(m_document).fileName();
    setWindowTitle(name.isEmpty() ? caption : caption + QStringLiteral(" - ") + name);
}

void MainWindow::setDocumentName(const QString& path)
{
    m_document = path;
    setCaption(m_caption);
}

int MainWindow::treePanelWidth() const
{
    return m_splitter->sizes().value(0);
}

void MainWindow::fitTreeToLabels()
{
    const int needed = std::max(TreePanelWidth, m_tree->labelsWidth());
    const QList<int> sizes = m_splitter->sizes();
    const int tree = sizes.value(0);
    if (needed <= tree)
        return;
    // The pages keep the room they had: the window grows by what the tree
    // takes more.
    const int pages = std::max(sizes.value(1), PageAreaMinWidth);
    const int grown = needed + SplitterHandleWidth + pages;
    if (grown > width())
        resize(grown, height());
    m_splitter->setSizes({needed, pages});
}

QMdiSubWindow* MainWindow::addPage(QWidget* page)
{
    auto* sub = new PageWindow(m_mdi, m_tree);
    sub->setWidget(page);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_mdi->addSubWindow(sub);
    fitPage(sub);
    sub->hide();
    return sub;
}

void MainWindow::fitPage(QMdiSubWindow* sub)
{
    sub->setGeometry(m_mdi->viewport()->rect());
}

void MainWindow::fitPages()
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        fitPage(sub);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize)
        fitPages();
    return QMainWindow::eventFilter(watched, event);
}

QMdiSubWindow* MainWindow::pageWindow(QWidget* page) const
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() == page)
            return sub;
    return nullptr;
}

void MainWindow::showPage(QWidget* page)
{
    QMdiSubWindow* sub = pageWindow(page);
    if (!sub)
        return;
    fitPage(sub);
    sub->show();
    sub->raise();
    m_mdi->setActiveSubWindow(sub);
}

void MainWindow::hidePage(QWidget* page)
{
    if (QMdiSubWindow* sub = pageWindow(page))
        sub->hide();
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // Tab from the tree goes into the page shown on top, never into a page
    // left visible below it that comes first in the focus chain.
    if (QApplication::focusWidget() == m_tree) {
        auto* sub = dynamic_cast<PageWindow*>(m_mdi->activeSubWindow());
        if (sub && sub->isVisible())
            if (QWidget* entry = sub->entryFromTree(next)) {
                entry->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
    }
    return QMainWindow::focusNextPrevChild(next);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_exitHandler)
        m_exitHandler();
    event->accept();
    // The program ends with its main window, whatever other windows are open.
    QCoreApplication::exit(0);
}
