#include "shell/whole_row_list.h"

#include <QEvent>

#include <algorithm>

WholeRowList::WholeRowList(int rows, QWidget* parent) : QListWidget(parent), m_rows(rows)
{
    setUniformItemSizes(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The blank strip below the rows in the colour of the list.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // The first row sets the row height; the list is sized again from it.
    auto refit = [this] {
        const int row = rowHeight();
        if (row != m_knownRowHeight) {
            m_knownRowHeight = row;
            updateGeometry();
        }
        fitRows();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, refit);
    connect(model(), &QAbstractItemModel::modelReset, this, refit);
    m_knownRowHeight = rowHeight();
}

WholeRowList::~WholeRowList()
{
    // The list's model empties itself while the base class is destroyed.
    disconnect(model(), nullptr, this, nullptr);
}

int WholeRowList::rowHeight() const
{
    if (count() > 0)
        return std::max(1, sizeHintForRow(0) + 2 * spacing());
    return fontMetrics().height() + 2 * spacing() + 2;
}

int WholeRowList::wholeRowsShown() const
{
    return viewport()->height() / rowHeight();
}

int WholeRowList::heightOfRows(int rows) const
{
    return rows * rowHeight() + 2 * frameWidth();
}

QSize WholeRowList::minimumSizeHint() const
{
    return {QListWidget::minimumSizeHint().width(), heightOfRows(m_rows)};
}

QSize WholeRowList::sizeHint() const
{
    return {QListWidget::sizeHint().width(), heightOfRows(m_rows)};
}

bool WholeRowList::viewportEvent(QEvent* event)
{
    const bool handled = QListWidget::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitRows();
    return handled;
}

void WholeRowList::fitRows()
{
    // The viewport's room with no blank strip, cut down to whole rows; the
    // rest becomes a blank strip below the viewport.
    const int room = viewport()->height() + m_blank;
    const int blank = room % rowHeight();
    if (blank == m_blank)
        return;
    m_blank = blank;
    setViewportMargins(0, 0, 0, m_blank);
}
