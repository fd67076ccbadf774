#include "vcl/controls/ListBox.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Dialogs.h"
#include "vcl/controls/HeaderReading.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Where a row's text begins, from the list's left edge.
constexpr int textIndent = 2;

// Rows of one fixed height with the text 2 pixels from the left edge, so that
// fixed-pitch rows line up under their header sections.
class TRowDelegate : public QStyledItemDelegate {
public:
    TRowDelegate(TListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.rect.width(), m_list->ItemHeight()};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        if (selected)
            painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
        painter->setFont(option.font);
        painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(textIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
    }

private:
    TListBox* m_list;
};

} // namespace

TListBox::TListBox(QWidget* parent)
    : TUniformListView(parent)
    , TWinControl(static_cast<QWidget&>(*this))
    , Items(new TStrings(this))
{
    Items->setParent(this);
    setModel(Items);
    setItemDelegate(new TRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // The list takes the focus from a left press only (see mousePressEvent):
    // Qt would give it to any button.
    setFocusPolicy(Qt::NoFocus);
    m_typedTimeEnd.setSingleShot(true);
    m_typedTimeEnd.setInterval(TTypedTime::Pause());
    connect(&m_typedTimeEnd, &QTimer::timeout, this, [this] {
        if (m_typedTimeFits)
            return;
        MessageBeep(0);
        if (OnTypedTimeFitsNothing)
            Application->Dispatch([this] { OnTypedTimeFitsNothing(this, m_typedTime.Text()); });
    });
}

void TListBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    doItemsLayout();
}

int TListBox::ItemIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= Items->Count()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex row = Items->index(index);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
}

void TListBox::StringsUpdating(bool updating)
{
    // Only the rows are held back: the scroll bar repaints itself when the
    // batch changes it, and repainting it anyway means repainting what lies
    // beneath it too.
    if (updating) {
        m_indexBeforeUpdate = ItemIndex();
        viewport()->setUpdatesEnabled(false);
        return;
    }
    SetItemIndex(m_indexBeforeUpdate < Items->Count() ? m_indexBeforeUpdate : -1);
    // Lay the rows out now, or the repaint would come before the layout and
    // the layout would bring a second one. A hidden list lays out nothing.
    if (isVisible())
        executeDelayedItemsLayout();
    viewport()->setUpdatesEnabled(true);
}

void TListBox::selectByUser(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = Items->index(row);
    const bool changed = row != ItemIndex();
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // With the rows around it, which tell how well it fits.
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    if (changed)
        click();
}

bool TListBox::SelectRowForUser(int row, bool select)
{
    const int before = ItemIndex();
    if (!TUniformListView::SelectRowForUser(row, select))
        return false;
    if (ItemIndex() != before && ItemIndex() >= 0)
        click();
    return true;
}

void TListBox::click()
{
    if (OnClick)
        Application->Dispatch([&] { OnClick(this); });
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    if (!index.isValid() || (event && event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    // A drag with the left button held selects the row under the pointer.
    if (event && event->type() == QEvent::MouseMove
        && !(static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton))
        return QItemSelectionModel::NoUpdate;
    // Ctrl, Shift or a press on the selected row never deselect it.
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FocusOnPress();
    TUniformListView::mousePressEvent(event);
    m_pressedOnRow = indexAt(event->position().toPoint()).isValid();
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        TUniformListView::mouseMoveEvent(event);
}

void TListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    TUniformListView::mouseReleaseEvent(event);
    // A click selects, also the row that was selected already.
    if (std::exchange(m_pressedOnRow, false) && ItemIndex() >= 0)
        click();
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        TUniformListView::mouseDoubleClickEvent(event);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (JumpToTypedTime && m_typedTime.Type(event->text(), event->key(), event->timestamp())) {
        // A modifier or an input-mode key leaves the time as it was, and the
        // selection where the user may have moved it since.
        if (!TTypedTime::ChangesNothing(event->key()))
            jumpToTypedTime();
        return;
    }
    const int before = ItemIndex();
    const int key = event->key();
    const bool firstMove = FirstMoveSelects && before < 0 && currentIndex().isValid();
    const auto selectCurrent = [this] { selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect); };
    // Space selects the row the list stands on. Qt's list would go on to
    // search for a row that begins with a blank, as every row here does, and
    // move to the next.
    if ((key == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        || (firstMove && (key == Qt::Key_Up || key == Qt::Key_Down)))
        selectCurrent();
    else
        TUniformListView::keyPressEvent(event);
    // Qt selects only where the current row changes.
    if (firstMove && ItemIndex() < 0
        && (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown))
        selectCurrent();
    if (ItemIndex() != before && ItemIndex() >= 0)
        click();
}

void TListBox::jumpToTypedTime()
{
    const std::optional<int> seconds = ReadTypedTime(m_typedTime.Text());
    if (!seconds)
        return;
    // The selection stays where it is when nothing fits: the first row would
    // be a set that does not fit.
    const int row = FittingRow(*Items, *seconds);
    m_typedTimeFits = row >= 0;
    m_typedTimeEnd.start();
    selectByUser(row);
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    // Entered from the keyboard, the list makes its first row current (Qt's
    // own view does), which shows where the arrow keys start.
    TUniformListView::focusInEvent(event);
    // A screen reader hears of the list's focus after this returns; the row
    // it stands on comes after that, unless a press moved to another row,
    // which says so itself.
    QTimer::singleShot(0, this, [this, atFocus = QPersistentModelIndex(currentIndex())] {
        if (QAccessible::isActive() && hasFocus() && currentIndex().isValid() && currentIndex() == atFocus) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentIndex().row());
            QAccessible::updateAccessibility(&focus);
        }
    });
}

QString TListBox::reading(const QString& row) const
{
    if (!m_header)
        return row;
    const int textLeft = m_header->mapFromGlobal(viewport()->mapToGlobal(QPoint(textIndent, 0))).x();
    return ReadUnderHeader(row, QFontMetrics(font()), textLeft, m_header->Sections);
}

QString TListBox::AccessibleRowText(int row) const
{
    return row >= 0 && row < Items->Count() ? reading(Items->Strings(row)) : QString();
}
