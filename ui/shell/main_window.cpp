#include "shell/main_window.h"

#include "shell/nav_tree_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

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
    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setFixedWidth(TreePanelWidth);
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
    layout->addWidget(panel);

    m_mdi = new QMdiArea(client);
    m_mdi->setObjectName(QStringLiteral("ClientArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_mdi, 1);

    setCentralWidget(client);
    // Neither resized nor maximized: the pages are laid out for this size.
    setFixedSize(ClientSize);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowIcon(ProgramIcon());
}

QMdiSubWindow* MainWindow::addPage(QWidget* page)
{
    auto* sub = new QMdiSubWindow(m_mdi, Qt::FramelessWindowHint);
    sub->setWidget(page);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setFixedSize(PageSize);
    m_mdi->addSubWindow(sub);
    sub->move(0, 0);
    sub->hide();
    return sub;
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
    sub->move(0, 0);
    sub->show();
    sub->raise();
    m_mdi->setActiveSubWindow(sub);
}

void MainWindow::hidePage(QWidget* page)
{
    if (QMdiSubWindow* sub = pageWindow(page))
        sub->hide();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (m_exitHandler)
        m_exitHandler();
    event->accept();
    // The program ends with its main window, whatever other windows are open.
    QCoreApplication::exit(0);
}
