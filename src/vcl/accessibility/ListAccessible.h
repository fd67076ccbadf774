#pragma once
// What assistive technology sees of a TUniformListView: what Qt shows of a
// QListView, a list whose children are its rows, with a table interface of
// one column, rows that can be selected, and their text, place and state.
#include <QAccessibleWidget>
#include <QHash>

class TUniformListView;

class TListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TListAccessible(TUniformListView* view);
    ~TListAccessible() override;

    TUniformListView* view() const;

    // QAccessibleInterface: the rows are the children.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    // QAccessibleActionInterface: the focus, as Qt's own list offers it.
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
#endif

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override { return 1; }
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    void forgetRows();

    // The interfaces of the rows asked for so far, by row.
    mutable QHash<int, QAccessible::Id> m_rows;
};
