#pragma once

#include <QListWidget>

// A list that never shows a row cut at its bottom edge: the rows it has
// room for show whole and the rest of its height stays blank below them.
// Its smallest and preferred height is `rows` whole rows; it takes more
// height when its layout has it to give.
class WholeRowList : public QListWidget {
public:
    explicit WholeRowList(int rows, QWidget* parent = nullptr);
    ~WholeRowList() override;

    // The height of one row (of a row of text while the list is empty).
    int rowHeight() const;
    // The rows that show whole in the list's present height.
    int wholeRowsShown() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    int heightOfRows(int rows) const;
    void fitRows();

    int m_rows;
    int m_blank = 0;
    int m_knownRowHeight = 0;
};
