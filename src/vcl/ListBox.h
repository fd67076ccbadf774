#pragma once
// A list of text rows with one selected row or none, as a desktop list box
// keeps it: the user selects a row with the left button or the keys, and
// nothing the user does deselects it; only the program clears the selection.
#include "vcl/Controls.h"
#include "vcl/TypedTime.h"
#include "vcl/UniformListView.h"

class TListBox : public TUniformListView, public TWinControl, private TStringsOwner {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent);

    TStrings* const Items;

    // Every row has this height in pixels.
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);

    // The selected row, or -1 for none. Setting it raises no OnClick.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void SetSorted(bool sorted) { Items->SetSorted(sorted); }

    // The user selected a row, with the mouse or the keyboard.
    TNotifyEvent OnClick;

    // Rows that begin with a time, in ascending order: a time typed while the
    // list has the focus selects the last row at or below it (see TypedTime.h).
    bool JumpToTypedTime = false;

    bool SelectRowForUser(int row, bool select) override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void StringsUpdating(bool updating) override;
    void click();
    void selectByUser(int row);

    TTypedTime m_typedTime;
    int m_itemHeight = 12;
    int m_indexBeforeUpdate = -1;
    bool m_pressedOnRow = false;
};
