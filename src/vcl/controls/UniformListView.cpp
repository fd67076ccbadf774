/*
 * Lays out a model's top-level rows in one column at one measured height, so each row's place is
 * its number times that height and the vertical scroll bar counts whole rows. doItemsLayout
 * measures the height, which rowAt, visualRect, verticalOffset and updateGeometries then use; row
 * insertions and removals schedule that layout again. A press clears m_scrolledSincePress,
 * scrolling sets it, and scrollTo drops a timer's delayed scroll once it is set.
 */
#include "vcl/controls/UniformListView.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

TUniformListView::TUniformListView(QWidget* parent)
    : QAbstractItemView(parent)
{
}

int TUniformListView::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex TUniformListView::indexOfRow(int row) const
{
    return model()->index(row, 0, rootIndex());
}

int TUniformListView::rowAt(int y) const
{
    // Adds the scrolled-off pixels: with 20-pixel rows scrolled to value 3 (offset 60), y 15 is
    // contents 75, which is row 3.
    const int contentsY = y + verticalOffset();
    // A height above the first row gives -1; past the last row the result is not capped, so
    // callers clamp it.
    return contentsY < 0 ? -1 : contentsY / m_rowHeight;
}

int TUniformListView::wholeRows() const
{
    // Integer division leaves out a partly shown row: a 205-pixel viewport with 20-pixel rows
    // shows 10 whole.
    return viewport()->height() / m_rowHeight;
}

QRect TUniformListView::visualRect(const QModelIndex& index) const
{
    // Only column-0 children of the root in this model have a place; others get an empty
    // rectangle, which scrollTo ignores.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || index.column() != 0)
        return {};
    return {0, index.row() * m_rowHeight - verticalOffset(), viewport()->width(), m_rowHeight};
}

void TUniformListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // A press's delayed scroll runs from a timer; once the list was scrolled since that press, it
    // is dropped and the view stays put.
    if (m_inTimer && m_scrolledSincePress)
        return;
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible) {
        if (area.contains(rect)) {
            viewport()->update(rect);
            return;
        }
        if (rect.top() < area.top())
            hint = PositionAtTop;
        else if (rect.bottom() > area.bottom())
            hint = PositionAtBottom;
        else
            return;
    }
    const int row = index.row();
    // The rows that end with this one and fit whole, at least this one.
    const int rows = std::min(row + 1, std::max(1, wholeRows()));
    // Example with 10 whole rows: row 25 at the bottom gives top 16, showing rows 16 to 25;
    // centered gives top 20; row 3 at the bottom gives rows 4 and top 0, never a negative top.
    int top = row;
    if (hint == PositionAtBottom)
        top = row - rows + 1;
    else if (hint == PositionAtCenter)
        top = row - rows / 2;
    // The scroll bar counts rows, so the top row is its value; setValue clamps it into the range
    // updateGeometries set.
    verticalScrollBar()->setValue(top);
}

QModelIndex TUniformListView::indexAt(const QPoint& point) const
{
    const int row = rowAt(point.y());
    if (row < 0 || row >= rowCount() || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    return indexOfRow(row);
}

void TUniformListView::doItemsLayout()
{
    if (const int count = rowCount(); count > 0) {
        // Like QListView, the last row stands for all of them.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = viewport()->rect();
        const QModelIndex sample = indexOfRow(count - 1);
        // The height is at least 1, as rowAt and wholeRows divide by it; with no rows or no
        // delegate the previous height stays.
        if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(sample))
            m_rowHeight = std::max(1, delegate->sizeHint(option, sample).height());
    }
    QAbstractItemView::doItemsLayout();
}

bool TUniformListView::SelectRowForUser(int row, bool select)
{
    const QModelIndex index = model() ? indexOfRow(row) : QModelIndex();
    // A row outside the model, a list without selection, or one that selects columns refuses.
    if (!index.isValid() || selectionMode() == NoSelection || selectionBehavior() == SelectColumns)
        return false;
    if (select) {
        if (selectionMode() == SingleSelection)
            clearSelection();
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    // One selected row is all a single-selection list lets the user keep.
    if (selectionMode() == SingleSelection && selectionModel()->selectedRows().size() == 1)
        return false;
    selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

QModelIndex TUniformListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const int count = rowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return indexOfRow(0);
    const int row = current.row();
    // As in QListView: a page is a row less than the view shows whole (so
    // none when it shows one), and one row when it shows none whole.
    const int whole = wholeRows();
    // Example: 10 whole rows make a page of 9, so Page Down from row 20 goes to row 29, capped at
    // the last row.
    const int page = whole == 0 ? 1 : whole - 1;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        return indexOfRow(std::max(row - 1, 0));
    case MoveDown:
    case MoveNext:
        return indexOfRow(std::min(row + 1, count - 1));
    case MovePageUp:
        return indexOfRow(std::max(row - page, 0));
    case MovePageDown:
        return indexOfRow(std::min(row + page, count - 1));
    case MoveHome:
        return indexOfRow(0);
    case MoveEnd:
        return indexOfRow(count - 1);
    case MoveLeft:
    case MoveRight:
        break;
    }
    return current;
}

int TUniformListView::horizontalOffset() const
{
    return 0;
}

int TUniformListView::verticalOffset() const
{
    return verticalScrollBar()->value() * m_rowHeight;
}

bool TUniformListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TUniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // A rubber band takes every row it touches; a press, a drag or a key
    // takes the rows from one corner's to the other's, as in QListView.
    QItemSelection selection;
    const QRect band = rect.normalized();
    int first = -1;
    int last = -1;
    // Example with 20-pixel rows and no offset: a band from y 5 to y 47 touches rows 0 to 2; one
    // starting above the first row begins at 0, one reaching past the last ends at the last.
    if (state() == DragSelectingState) {
        if (band.right() >= 0 && band.left() < viewport()->width()) {
            first = std::max(rowAt(band.top()), 0);
            last = std::min(rowAt(band.bottom()), rowCount() - 1);
        }
    } else if (const QModelIndex a = indexAt(rect.topLeft()), b = indexAt(rect.bottomRight()); a.isValid() && b.isValid()) {
        first = std::min(a.row(), b.row());
        last = std::max(a.row(), b.row());
    }
    // An empty list makes last -1, so an empty selection is passed on, which still carries the
    // command, such as clearing.
    if (first >= 0 && first <= last)
        selection.select(indexOfRow(first), indexOfRow(last));
    selectionModel()->select(selection, command);
}

QRegion TUniformListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        // Ranges of other parents or of columns past 0 have no place in this view.
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > 0)
            continue;
        const QRect rows(0, range.top() * m_rowHeight - verticalOffset(), viewport()->width(),
                         range.height() * m_rowHeight);
        region += rows & viewport()->rect();
    }
    return region;
}

void TUniformListView::updateGeometries()
{
    const int count = rowCount();
    const int whole = wholeRows();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(whole);
    // Rows that overflow the viewport scroll until the last one shows at the bottom: 100 rows of
    // 20 pixels in 205 pixels give the range 0 to 90. The product is taken in 64 bits so a long
    // list of tall rows cannot overflow int.
    bar->setRange(0, qint64(count) * m_rowHeight > viewport()->height() ? count - whole : 0);
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
    // Show or hide the scroll bar now, as QListView does, not in a queued call.
    QEvent layout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &layout);
}

void TUniformListView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    // Shaping is most of the cost of drawing a row. Qt still shapes the
    // scripts that need it; in others only kerning and ligatures could tell,
    // and the rows of the program's lists come out the same in their fonts.
    option->font.setStyleStrategy(QFont::StyleStrategy(option->font.styleStrategy() | QFont::PreferNoShaping));
}

void TUniformListView::paintEvent(QPaintEvent* event)
{
    const int count = rowCount();
    if (count == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Each row starts from this base state, not from the previous row's selected or disabled
    // flags.
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());
    // Only rows the dirty rectangle touches are drawn, with rowAt's results clamped to real rows.
    const int first = std::max(rowAt(event->rect().top()), 0);
    const int last = std::min(rowAt(event->rect().bottom()), count - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (state & QStyle::State_Enabled) {
            QPalette::ColorGroup group = QPalette::Normal;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                option.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            }
            option.palette.setCurrentColorGroup(group);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TUniformListView::mousePressEvent(QMouseEvent* event)
{
    m_scrolledSincePress = false;
    QAbstractItemView::mousePressEvent(event);
}

void TUniformListView::timerEvent(QTimerEvent* event)
{
    // Tells scrollTo that it runs inside a timer; the rollback restores the flag when the base
    // returns.
    const QScopedValueRollback inTimer(m_inTimer, true);
    QAbstractItemView::timerEvent(event);
}

void TUniformListView::scrollContentsBy(int dx, int dy)
{
    m_scrolledSincePress = true;
    // dy arrives in scroll bar units, which are rows, so it is turned into pixels; dx is always 0
    // here.
    viewport()->scroll(dx, dy * m_rowHeight);
}

void TUniformListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The new rows may include the last one, whose size hint sets the height, so layout is redone.
    scheduleDelayedItemsLayout();
    QAbstractItemView::rowsInserted(parent, start, end);
}

void TUniformListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // Removing rows can change which row is last, so the height is measured again after the base
    // has handled it.
    scheduleDelayedItemsLayout();
}

QString TUniformListView::AccessibleRowText(int row) const
{
    if (!model())
        return {};
    // A row outside the model gives an invalid index, whose data is empty, so the text is empty.
    const QModelIndex index = model()->index(row, 0, rootIndex());
    const QString name = index.data(Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? index.data(Qt::DisplayRole).toString() : name;
}

void TUniformListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Only the focused view announces its current row, and only while assistive technology is
    // listening.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void TUniformListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive()) {
        // One event for added and one for removed rows, each naming only its first range's top
        // row.
        for (const auto& [ranges, type] : {std::pair {&selected, QAccessible::SelectionAdd},
                                           std::pair {&deselected, QAccessible::SelectionRemove}}) {
            if (ranges->isEmpty())
                continue;
            QAccessibleEvent event(this, type);
            event.setChild(ranges->first().top());
            QAccessible::updateAccessibility(&event);
        }
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}
