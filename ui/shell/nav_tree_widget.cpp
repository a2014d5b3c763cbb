#include "nav_tree_widget.h"

#include <algorithm>

#include <QFont>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace {
constexpr int KeyRole = Qt::UserRole;
}

NavTreeWidget::NavTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    setFont(font);
    connect(this, &QTreeWidget::itemClicked, this, &NavTreeWidget::onItemClicked);
    // Enter on the current node acts as a click, so the tree works from the
    // keyboard too.
    connect(this, &QTreeWidget::itemActivated, this, &NavTreeWidget::onItemClicked);
}

void NavTreeWidget::rebuild(const ModelState& model, const TranslateFn& translate)
{
    clear();
    m_nodes.clear();
    m_model = model;
    const QList<NavNode> nodes = BuildNavNodes(model);
    for (const NavNode& n : nodes) {
        QTreeWidgetItem* parentItem = m_nodes.value(n.parentKey, nullptr);
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, NavNodeText(n, translate));
        item->setData(0, KeyRole, n.key);
        m_nodes.insert(n.key, item);
    }
    for (const NavNode& n : nodes)
        if (n.expanded)
            m_nodes.value(n.key)->setExpanded(true);
    emit rebuilt();
}

int NavTreeWidget::labelsWidth() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (QTreeWidgetItem* item : m_nodes) {
        int depth = 0;
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            ++depth;
        widest = std::max(widest, metrics.horizontalAdvance(item->text(0)) + indentation() * (depth + 1));
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return widest + scrollBar + 2 * frameWidth() + 12;
}

QTreeWidgetItem* NavTreeWidget::node(const QString& key) const
{
    return m_nodes.value(key, nullptr);
}

bool NavTreeWidget::setNodeColor(const QString& key, const QColor& color)
{
    QTreeWidgetItem* item = node(key);
    if (!item)
        return false;
    item->setForeground(0, color);
    return true;
}

void NavTreeWidget::keyPressEvent(QKeyEvent* event)
{
    // Only the user's keys choose: a rebuild or a node set by the program
    // moves the current node without showing anything.
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* now = currentItem();
    if (now && now != before)
        onItemClicked(now, 0);
}

void NavTreeWidget::onItemClicked(QTreeWidgetItem* item, int)
{
    if (!item)
        return;
    emit navigate(NavDispatch(item->data(0, KeyRole).toString(), m_model));
    // Showing a page activates its window, which takes the keyboard focus;
    // the keyboard stays in the tree, so the arrow keys go on moving through
    // the nodes and never reach a control of the page. Tab or a click moves
    // into the page.
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
}
