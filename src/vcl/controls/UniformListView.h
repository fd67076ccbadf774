#pragma once
// A list view of one column whose rows all take the height of the first
// row's size hint, scrolled by whole rows: what QListView shows in list mode
// with uniform item sizes, scrolling per item. QListView keeps a position for
// every row and computes all of them again after each change of the model,
// a millisecond for 24,310 rows; here every position is a multiplication.
#include <QAbstractItemView>

class TUniformListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit TUniformListView(QWidget* parent);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

    // Selects or unselects a row that assistive technology asks for on the
    // user's behalf, as a QListView lets it; false when the selection rules
    // refuse. A view that acts on the user's selections hears of it here.
    virtual bool SelectRowForUser(int row, bool select);
    // A row as assistive technology reads it: its text, unless the view
    // knows what its parts mean.
    virtual QString AccessibleRowText(int row) const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    int rowCount() const;
    QModelIndex indexOfRow(int row) const;
    // The row under a height in the viewport, which may be past the last row.
    int rowAt(int y) const;
    // How many rows the viewport shows whole.
    int wholeRows() const;

    int m_rowHeight = 1;
    // A press asks for its row to be scrolled into view a moment later,
    // unless the list has been scrolled meanwhile, as QListView does.
    bool m_scrolledSincePress = false;
    bool m_inTimer = false;
};
