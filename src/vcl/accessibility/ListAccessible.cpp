/*
 * Presents a TUniformListView as a one-column table whose rows are TRowAccessible cells. A row
 * interface is made on first request, registered with Qt and kept in m_rows under its row number;
 * all are deleted when the model changes or the list interface goes, so a row's interface stands
 * for a row number, not an item. Selection is read from the view's selection model and changed
 * through the view's SelectRowForUser, for the table and for each row's toggle action alike.
 */
#include "vcl/accessibility/ListAccessible.h"
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/controls/Controls.h"
#include "vcl/controls/UniformListView.h"

#include <QItemSelectionModel>

namespace {

// One row of the list. It stands for its row number, whatever text is there.
class TRowAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
public:
    TRowAccessible(TListAccessible* list, int row)
        : m_list(list)
        , m_row(row)
    {
    }

    // A row past the current row count, after rows were removed, is invalid, and its text,
    // rectangle and state then answer empty.
    bool isValid() const override { return m_list->isValid() && m_row < m_list->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list->window(); }
    // The row keeps a plain pointer to its list; the list deletes every row it registered in
    // forgetRows, which its destructor calls.
    QAccessibleInterface* parent() const override { return m_list; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QModelIndex row = index();
        // The description comes from the model's AccessibleDescriptionRole, the name from the
        // view's AccessibleRowText rather than the model.
        if (t == QAccessible::Description)
            return row.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return {};
        return m_list->view()->AccessibleRowText(m_row);
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const TUniformListView* view = m_list->view();
        // visualRect is in viewport coordinates, so it is moved by the viewport's global origin.
        const QRect inViewport = view->visualRect(index());
        return inViewport.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const TUniformListView* view = m_list->view();
        const QModelIndex row = index();
        const QRect shown(view->mapToGlobal(QPoint(0, 0)), view->size());
        // A row is invisible only when its rectangle misses the whole view; a row partly scrolled
        // in counts as visible.
        state.invisible = !shown.intersects(rect());
        state.selected = view->selectionModel()->isSelected(row);
        state.focused = view->selectionModel()->currentIndex() == row;
        // Only a selectable row advertises selection and focus, with multi or extended selection
        // following the view's mode.
        if (row.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
            state.multiSelectable = view->selectionMode() == QAbstractItemView::MultiSelection;
            state.extSelectable = view->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && m_list->view()->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_list; }

    QStringList actionNames() const override { return {toggleAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        // The action toggles: a selected row is unselected and an unselected one selected, through
        // the view's SelectRowForUser.
        if (action == toggleAction() && isValid())
            m_list->view()->SelectRowForUser(m_row, !isSelected());
    }

private:
    // Rows are read in column 0 under the view's root index, the same place rowCount counts them.
    QModelIndex index() const { return m_list->view()->model()->index(m_row, 0, m_list->view()->rootIndex()); }

    TListAccessible* m_list;
    int m_row;
};

} // namespace

TListAccessible::TListAccessible(TUniformListView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
}

TListAccessible::~TListAccessible()
{
    // Each row points back at this list, so every registered row is deleted before the list goes.
    forgetRows();
}

TUniformListView* TListAccessible::view() const
{
    return static_cast<TUniformListView*>(widget());
}

void TListAccessible::forgetRows()
{
    for (const QAccessible::Id id : std::as_const(m_rows))
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

int TListAccessible::rowCount() const
{
    const QAbstractItemModel* model = view()->model();
    // A view without a model has no rows.
    return model ? model->rowCount(view()->rootIndex()) : 0;
}

int TListAccessible::childCount() const
{
    return rowCount();
}

QAccessibleInterface* TListAccessible::child(int index) const
{
    // The index is checked against the live row count, so an index past the end never gets a kept
    // or a new row.
    if (index < 0 || index >= rowCount())
        return nullptr;
    // A row made before is returned by its id, so a client asking twice gets the same interface.
    if (const auto known = m_rows.constFind(index); known != m_rows.cend())
        return QAccessible::accessibleInterface(*known);
    // child() is const, while the row keeps a non-const list pointer for its calls back.
    auto* row = new TRowAccessible(const_cast<TListAccessible*>(this), index);
    m_rows.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int TListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* cell
        = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    return cell && cell->table() == this ? cell->rowIndex() : -1;
}

QAccessibleInterface* TListAccessible::childAt(int x, int y) const
{
    // The global point is mapped into the viewport; a point over no item gives nullptr.
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* TListAccessible::focusChild() const
{
    // The focused child follows the current index, not the selection.
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? child(current.row()) : nullptr;
}

void* TListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
#if QT_VERSION < QT_VERSION_CHECK(6, 11, 0)
    // Like QListView's, the list itself offers no actions.
    if (type == QAccessible::ActionInterface)
        return nullptr;
#endif
    return QAccessibleWidget::interface_cast(type);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
// Qt 6.11's QListView offers the focus, as any widget that takes it does. The
// list takes it from the keyboard and from a press, whatever its focus policy
// says, so it offers the same.
QStringList TListAccessible::actionNames() const
{
    // A disabled view offers no action.
    return view()->isEnabled() ? QStringList {setFocusAction()} : QStringList {};
}

void TListAccessible::doAction(const QString& action)
{
    // Any other action, or a disabled view, is ignored.
    if (action != setFocusAction() || !view()->isEnabled())
        return;
    // A control's form keeps the focus itself.
    if (auto* control = dynamic_cast<TWinControl*>(view()))
        control->SetFocus();
    else
        view()->setFocus(Qt::OtherFocusReason);
}
#endif

QAccessibleInterface* TListAccessible::cellAt(int row, int column) const
{
    // Only column 0 exists, so any other column gets nullptr; rows out of range get nullptr from
    // child().
    return column == 0 ? child(row) : nullptr;
}

int TListAccessible::selectedCellCount() const
{
    // With one column, each selected row is one selected cell.
    return int(selectedRows().size());
}

QList<QAccessibleInterface*> TListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // Each child() call may make and register that row's interface.
    for (const int row : selectedRows())
        cells << child(row);
    return cells;
}

int TListAccessible::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int TListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> TListAccessible::selectedColumns() const
{
    QList<int> columns;
    // selectedColumns lists only columns selected in every row, so with several rows this is often
    // empty.
    if (const QItemSelectionModel* selection = view()->selectionModel())
        for (const QModelIndex& index : selection->selectedColumns())
            columns << index.column();
    return columns;
}

QList<int> TListAccessible::selectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel* selection = view()->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            rows << index.row();
    return rows;
}

bool TListAccessible::isColumnSelected(int column) const
{
    const QItemSelectionModel* selection = view()->selectionModel();
    // A view without a selection model has nothing selected.
    return selection && selection->isColumnSelected(column, view()->rootIndex());
}

bool TListAccessible::isRowSelected(int row) const
{
    const QItemSelectionModel* selection = view()->selectionModel();
    return selection && selection->isRowSelected(row, view()->rootIndex());
}

bool TListAccessible::selectRow(int row)
{
    // Selection from assistive technology uses the same view call as a row's toggle action, and
    // returns its result.
    return view()->SelectRowForUser(row, true);
}

bool TListAccessible::unselectRow(int row)
{
    return view()->SelectRowForUser(row, false);
}

void TListAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Whatever the change, every row is dropped and made again on the next request, so no row
    // interface is handed out for a number that may now hold another item or none.
    forgetRows();
}

QAccessibleInterface* ListAccessible(const QString&, QObject* object)
{
    // Any object that is not a TUniformListView gets nullptr, leaving it to the other factories.
    auto* view = qobject_cast<TUniformListView*>(object);
    return view ? new TListAccessible(view) : nullptr;
}
