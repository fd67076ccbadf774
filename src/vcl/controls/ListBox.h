#pragma once
// A list of text rows with one selected row or none, as a desktop list box
// keeps it: the user selects a row with the left button or the keys, and
// nothing the user does deselects it; only the program clears the selection.
#include "vcl/controls/ComCtrls.h"
#include "vcl/controls/Controls.h"
#include "vcl/controls/TypedTime.h"
#include "vcl/controls/UniformListView.h"

#include <QTimer>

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
    // A typed time that fits no row, told as typing pauses, beside the beep.
    using TTypedTimeEvent = std::function<void(TObject* Sender, const QString& Typed)>;
    TTypedTimeEvent OnTypedTimeFitsNothing;

    // With no row selected, the first key that moves selects a row: Up and
    // Down the current one, where the list stands and which a screen reader
    // read as it got the focus; Home, End, Page Up and Page Down the row they
    // go to, also when they stay where they are.
    bool FirstMoveSelects = false;

    bool SelectRowForUser(int row, bool select) override;

    // Rows read with the captions of the header bar above them.
    void ReadRowsUnder(const THeaderControl* header) { m_header = header; }
    QString AccessibleRowText(int row) const override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void StringsUpdating(bool updating) override;
    void click();
    void selectByUser(int row);
    void jumpToTypedTime();
    QString reading(const QString& row) const;

    TTypedTime m_typedTime;
    // A typed time that fits no row is told with a beep once typing pauses.
    QTimer m_typedTimeEnd;
    bool m_typedTimeFits = true;

    const THeaderControl* m_header = nullptr;
    int m_itemHeight = 12;
    int m_indexBeforeUpdate = -1;
    bool m_pressedOnRow = false;
};
