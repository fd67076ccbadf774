#pragma once
// The text interface of a control that shows a short text of its own (the
// chooser's face, a time field): its characters, and its words, sentences,
// lines and paragraphs at any offset a client names. Qt's own answers walk
// from the offset and never return for some boundaries at the end of the
// text, which is where a screen reader asks after each typed character.
#include <QAccessible>

class TAccessibleText : public QAccessibleTextInterface {
public:
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

protected:
    // The text as the control shows it now.
    virtual QString shownText() const = 0;

    // An offset as clients give it, held to the text: -1 stands for its end
    // and -2 for the cursor, as Qt's interface has it; an offset learnt
    // before the text got shorter stands for the end.
    int heldOffset(int offset) const;

private:
    // The item of that kind `step` items after the one at the offset, with
    // where it begins and ends; empty, at -1 and -1, where there is none.
    QString itemFrom(int offset, QAccessible::TextBoundaryType boundary, int step, int* startOffset,
                     int* endOffset) const;
};
