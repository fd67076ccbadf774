/*
 * Gives a TMemo an editable-text interface. Reading comes from TAccessibleText over the memo's
 * Text(); cursor, selection, character rectangles and scrolling work on the memo's QTextCursor,
 * and every offset a client sets first passes through heldOffset, so -1, -2 and offsets left from
 * a longer text land inside the current text.
 */
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/accessibility/AccessibleText.h"
#include "vcl/controls/Memo.h"

#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// A time field as editable text. Screen readers ask for offsets they learnt
// before the field was emptied; the cursor and the selection, too, are set
// at offsets held to the text as it is now, where Qt's own text interface
// would set a cursor past the end.
class TMemoAccessible : public QAccessibleWidget, public TAccessibleText {
public:
    explicit TMemoAccessible(TMemo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    TMemo* memo() const { return static_cast<TMemo*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return memo()->Text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Editable follows the read-only flag; multi-line and selectable text are always set.
        s.editable = !memo()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    using TAccessibleText::text;
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { select(position, position); }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = memo()->textCursor();
        // Only selection 0 can exist; any other index, or no selection, answers 0 and 0.
        if (selectionIndex != 0 || !cursor.hasSelection()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void setSelection(int, int startOffset, int endOffset) override { select(startOffset, endOffset); }
    // Setting the cursor to its own position collapses the selection onto it.
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(heldOffset(offset));
        QRect rect = memo()->cursorRect(cursor);
        const QString text = memo()->Text();
        // A cursor rectangle is a thin line; over a character it is widened to that character's
        // advance. Example: with text "ab", offset 5 is held to 2, the end, so only the cursor
        // line comes back.
        if (const int at = heldOffset(offset); at < text.size())
            rect.setWidth(memo()->fontMetrics().horizontalAdvance(text.at(at)));
        // cursorRect is in viewport coordinates, so it is moved by the viewport's global origin.
        return rect.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = memo()->viewport()->mapFromGlobal(point);
        // A point outside the visible viewport gives -1 rather than the nearest position.
        if (!memo()->viewport()->rect().contains(inViewport))
            return -1;
        return memo()->cursorForPosition(inViewport).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor = memo()->textCursor();
        // Only the start is used: the memo's cursor moves there, which drops any selection, and
        // the memo scrolls to show it.
        cursor.setPosition(heldOffset(startIndex));
        memo()->setTextCursor(cursor);
        memo()->ensureCursorVisible();
    }

protected:
    QString shownText() const override { return memo()->Text(); }

private:
    void select(int startOffset, int endOffset)
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(heldOffset(startOffset));
        // KeepAnchor leaves the start as the anchor, so a start after the end gives a backward
        // selection.
        cursor.setPosition(heldOffset(endOffset), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
};

} // namespace

QAccessibleInterface* MemoAccessible(const QString&, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    return memo ? new TMemoAccessible(memo) : nullptr;
}
