#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/controls/Memo.h"

#include <QAccessibleWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// A time field as editable text. Screen readers ask for offsets they learnt
// before the field was emptied; every offset is held to the text as it is
// now, where Qt's own text interface would set a cursor past the end.
class TMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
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
        s.editable = !memo()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override
    {
        const int start = clamped(startOffset);
        return memo()->Text().mid(start, clamped(endOffset) - start);
    }
    int characterCount() const override { return int(memo()->Text().size()); }
    int cursorPosition() const override { return memo()->textCursor().position(); }
    void setCursorPosition(int position) override { select(position, position); }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        const QTextCursor cursor = memo()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
    void addSelection(int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void setSelection(int, int startOffset, int endOffset) override { select(startOffset, endOffset); }
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(clamped(offset));
        QRect rect = memo()->cursorRect(cursor);
        const QString text = memo()->Text();
        if (offset >= 0 && offset < text.size())
            rect.setWidth(memo()->fontMetrics().horizontalAdvance(text.at(offset)));
        return rect.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = memo()->viewport()->mapFromGlobal(point);
        if (!memo()->viewport()->rect().contains(inViewport))
            return -1;
        return memo()->cursorForPosition(inViewport).position();
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(clamped(startIndex));
        memo()->setTextCursor(cursor);
        memo()->ensureCursorVisible();
    }
    // A time field holds one word on one line, so any boundary but a
    // character's takes in the whole text. Qt's own walk from an offset at
    // the end of the text never returns for some boundaries.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        const int at = clamped(offset);
        return boundary == QAccessible::CharBoundary && at > 0 ? range(at - 1, at, startOffset, endOffset)
                                                                : range(-1, -1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        const int at = clamped(offset);
        if (boundary != QAccessible::CharBoundary)
            return range(0, characterCount(), startOffset, endOffset);
        return at < characterCount() ? range(at, at + 1, startOffset, endOffset) : range(-1, -1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        const int at = clamped(offset);
        return boundary == QAccessible::CharBoundary && at + 1 < characterCount()
            ? range(at + 1, at + 2, startOffset, endOffset)
            : range(-1, -1, startOffset, endOffset);
    }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The text from start to end, which are -1 where there is none.
    QString range(int start, int end, int* startOffset, int* endOffset) const
    {
        *startOffset = start;
        *endOffset = end;
        return start < 0 ? QString() : text(start, end);
    }

    void select(int startOffset, int endOffset)
    {
        QTextCursor cursor = memo()->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }
};

} // namespace

QAccessibleInterface* MemoAccessible(const QString&, QObject* object)
{
    auto* memo = qobject_cast<TMemo*>(object);
    return memo ? new TMemoAccessible(memo) : nullptr;
}
