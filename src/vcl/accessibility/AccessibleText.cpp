/*
 * Answers the text interface from shownText() alone. An item query splits the whole current text
 * into a rising list of item starts ending with the text's length, finds the item holding the held
 * offset by binary search, and steps from it, so no query walks from the offset and every one
 * returns.
 */
#include "vcl/accessibility/AccessibleText.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType boundary)
{
    switch (boundary) {
    case QAccessible::WordBoundary: return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary: return QTextBoundaryFinder::Sentence;
    default: return QTextBoundaryFinder::Grapheme;
    }
}

// Where the items of one kind begin, in order, then the end of the text;
// a text without characters has no items.
QList<int> itemBounds(const QString& text, QAccessible::TextBoundaryType boundary)
{
    // Bounds start at 0, and add keeps them rising, dropping a position equal to or before the
    // last one.
    QList<int> bounds {0};
    const auto add = [&bounds](qsizetype position) {
        if (position > bounds.back())
            bounds << int(position);
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        QTextBoundaryFinder finder(finderType(boundary), text);
        // Every step goes forward; past the end the finder answers -1.
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
            add(at);
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // Each line begins just past a newline. Example: "a\nb" gives {0, 2, 3}; for "a\n" the
        // end, 2, is already there, so only one line results.
        for (qsizetype at = text.indexOf(u'\n'); at >= 0; at = text.indexOf(u'\n', at + 1))
            add(at + 1);
        break;
    case QAccessible::NoBoundary:
        break;
    }
    // For an empty text this adds nothing and leaves {0}, which means no items.
    add(text.size());
    return bounds;
}

} // namespace

QString TAccessibleText::text(int startOffset, int endOffset) const
{
    const int start = heldOffset(startOffset);
    const int end = heldOffset(endOffset);
    // A reversed or empty range gives an empty string.
    return start < end ? shownText().mid(start, end - start) : QString();
}

int TAccessibleText::characterCount() const
{
    return int(shownText().size());
}

int TAccessibleText::heldOffset(int offset) const
{
    const int count = characterCount();
    if (offset == -1)
        return count;
    if (offset == -2)
        return std::clamp(cursorPosition(), 0, count);
    return std::clamp(offset, 0, count);
}

QString TAccessibleText::itemFrom(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                                  int* endOffset) const
{
    const QString shown = shownText();
    const QList<int> bounds = itemBounds(shown, boundary);
    const int items = int(bounds.size()) - 1;
    const int at = heldOffset(offset);
    // upper_bound finds the first start after the offset; the item is the one before it. Example:
    // "ab cd" gives word bounds {0, 2, 3, 5}, and offset 4 lands in item 2, "cd", from 3 to 5.
    int item = int(std::upper_bound(bounds.cbegin(), bounds.cend(), at) - bounds.cbegin()) - 1;
    // No character stands at the end of the text, but the last word, line
    // or sentence ends there, as a cursor after them does.
    if (at == shown.size() && boundary != QAccessible::CharBoundary)
        item = items - 1;
    item += step;
    // Stepping before the first or past the last item, a character query at the end of the text,
    // or any query on an empty text, where items is 0, answers empty at -1 and -1.
    if (item < 0 || item >= items) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = bounds[item];
    *endOffset = bounds[item + 1];
    return shown.mid(*startOffset, *endOffset - *startOffset);
}

QString TAccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                          int* endOffset) const
{
    return itemFrom(offset, boundary, -1, startOffset, endOffset);
}

QString TAccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                      int* endOffset) const
{
    return itemFrom(offset, boundary, 0, startOffset, endOffset);
}

QString TAccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                         int* endOffset) const
{
    return itemFrom(offset, boundary, 1, startOffset, endOffset);
}

QString TAccessibleText::attributes(int, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
