/*
 * Samples the main window into a WindowState and reports how two such states differ, for the
 * random-use test's comparison after each step. readWindow reads each list, selection, field, the
 * focus, the chooser's state, the client height and the pointer from Form1, and pairs them with
 * the events recorded for the step. differences walks the items in a fixed order through a
 * Comparison, which keeps one line per unequal item. The helpers in the anonymous namespace map
 * live controls onto the Control and ChooserList enums and print values as short text, so even a
 * list of thousands of rows is reported in one line.
 */
#include "WindowState.h"
#include "support/FormFixture.h"
#include "support/Reference.h"
#include "vcl/controls/DropDownList.h"

namespace {

// Indexes by the enum's underlying value, so the array must follow the order of Control's
// enumerators: Control::Chooser, value 4, gives "chooser".
QString controlName(Control control)
{
    static const char* const names[] = {"minutes field", "seconds field", "track list", "result list", "chooser", "none"};
    return QLatin1String(names[int(control)]);
}

// Same indexing as controlName: ChooserList::FromKeyboard, value 2, gives "open from the
// keyboard".
QString listName(ChooserList list)
{
    static const char* const names[] = {"closed", "open from a press", "open from the keyboard"};
    return QLatin1String(names[int(list)]);
}

// The anchor and the caret are printed with the text, so a line still shows a difference when only
// the selection differs.
QString fieldText(const FieldState& field)
{
    return QStringLiteral("\"%1\" anchor %2 caret %3")
        .arg(QString::fromStdString(reference::escaped(field.text)))
        .arg(field.anchor)
        .arg(field.position);
}

// Lists can hold 24,310 rows: only the size and the first difference are told.
QString rowsText(const QStringList& rows, const QStringList& other)
{
    // first ends at the first index where the two lists differ, or at the shorter list's length.
    // For example, rows {a, b, c} against other {a, x} stops at 1 and reports "3 rows, row 1" with
    // b escaped.
    qsizetype first = 0;
    while (first < rows.size() && first < other.size() && rows[first] == other[first])
        ++first;
    // When rows is a prefix of other, first equals rows.size() and "(end)" is printed in place of
    // a row.
    const QString at = first < rows.size() ? QString::fromStdString(reference::escaped(rows[first])) : QStringLiteral("(end)");
    return QStringLiteral("%1 rows, row %2 \"%3\"").arg(rows.size()).arg(first).arg(at);
}

// Collects one text line per unequal item; result() joins them with newlines, so it is empty when
// every item agrees.
class Comparison {
public:
    // describe is called as (value, other side), so a describer such as rowsText can point both
    // sides at the same first differing row.
    template <class T, class Describe>
    void item(const char* name, const T& expected, const T& seen, Describe describe)
    {
        // Only operator== is used, so T need not define !=.
        if (!(expected == seen))
            m_lines << QStringLiteral("%1: expected %2, seen %3").arg(QLatin1String(name), describe(expected, seen),
                                                                        describe(seen, expected));
    }
    void number(const char* name, int expected, int seen)
    {
        item(name, expected, seen, [](int value, int) { return QString::number(value); });
    }
    void rows(const char* name, const QStringList& expected, const QStringList& seen)
    {
        item(name, expected, seen, rowsText);
    }
    QString result() const { return m_lines.join(u'\n'); }

private:
    QStringList m_lines;
};

// An invalid index becomes -1, the same value WindowState uses by default for "no row", so "no
// current row" compares equal on both sides.
int rowOf(const QModelIndex& index)
{
    return index.isValid() ? index.row() : -1;
}

// Compares pointers with the five Form1 controls; any other active control, and a null one,
// becomes Control::None.
Control controlOf(const TWinControl* control)
{
    if (control == Form1->Memo1)
        return Control::Minutes;
    if (control == Form1->Memo2)
        return Control::Seconds;
    if (control == Form1->ListBox1)
        return Control::TrackList;
    if (control == Form1->ListBox4)
        return Control::ResultList;
    if (control == Form1->FlatComboBox1)
        return Control::Chooser;
    return Control::None;
}

FieldState fieldOf(const TMemo* memo)
{
    const QTextCursor cursor = memo->textCursor();
    return {memo->Text(), cursor.anchor(), cursor.position()};
}

// A closed chooser is Closed; an open one asks its drop-down list how it was opened, and any input
// other than the keyboard counts as FromPointer.
ChooserList chooserListOf(const TFlatComboBox* chooser)
{
    if (!chooser->DroppedDown())
        return ChooserList::Closed;
    const auto* list = static_cast<const TDropDownList*>(chooser->DropDownWindow());
    return list->Input() == TDropDownInput::Keyboard ? ChooserList::FromKeyboard : ChooserList::FromPointer;
}

} // namespace

// The order of these calls is the order of the lines in the report.
QString differences(const WindowState& expected, const WindowState& seen)
{
    Comparison c;
    c.rows("tracks", expected.tracks, seen.tracks);
    c.rows("track rows", expected.trackRows, seen.trackRows);
    c.number("selected track row", expected.trackSelected, seen.trackSelected);
    c.number("current track row", expected.trackCurrent, seen.trackCurrent);
    c.rows("chooser items", expected.chooserItems, seen.chooserItems);
    // The face is quoted, so an empty face prints as "" rather than as nothing.
    c.item("chooser face", expected.chooserFace, seen.chooserFace, [](const QString& face, const QString&) { return '"' + face + '"'; });
    c.number("chooser highlight", expected.chooserHighlight, seen.chooserHighlight);
    c.item("chooser list", expected.chooserList, seen.chooserList, [](ChooserList list, ChooserList) { return listName(list); });
    c.rows("result rows", expected.resultRows, seen.resultRows);
    c.number("selected result row", expected.resultSelected, seen.resultSelected);
    c.number("current result row", expected.resultCurrent, seen.resultCurrent);
    c.item("focus", expected.focus, seen.focus, [](Control control, Control) { return controlName(control); });
    c.item("minutes field", expected.minutes, seen.minutes, [](const FieldState& field, const FieldState&) { return fieldText(field); });
    c.item("seconds field", expected.seconds, seen.seconds, [](const FieldState& field, const FieldState&) { return fieldText(field); });
    c.number("client height", expected.clientHeight, seen.clientHeight);
    // The events are joined with " | " and escaped as one string, then bracketed; an empty list
    // prints as [].
    c.item("beeps and boxes", expected.events, seen.events, [](const QStringList& events, const QStringList&) {
        return '[' + QString::fromStdString(reference::escaped(events.join(QStringLiteral(" | ")))) + ']';
    });
    c.item("hourglass", expected.hourglass, seen.hourglass, [](bool on, bool) { return QLatin1String(on ? "shown" : "not shown"); });
    return c.result();
}

WindowState readWindow(const QStringList& events)
{
    WindowState seen;
    // tracks are the store's strings in ListBox2, while trackRows are the rows ListBox1 shows.
    seen.tracks = FormFixture::items(Form1->ListBox2->Items);
    seen.trackRows = FormFixture::items(Form1->ListBox1->Items);
    seen.trackSelected = Form1->ListBox1->ItemIndex();
    // The current index is kept apart from ItemIndex, since the two are compared separately.
    seen.trackCurrent = rowOf(Form1->ListBox1->currentIndex());
    seen.chooserItems = FormFixture::items(Form1->FlatComboBox1->Items);
    seen.chooserFace = Form1->FlatComboBox1->Text();
    seen.chooserHighlight = Form1->FlatComboBox1->ItemIndex();
    seen.chooserList = chooserListOf(Form1->FlatComboBox1);
    seen.resultRows = FormFixture::items(Form1->ListBox4->Items);
    seen.resultSelected = Form1->ListBox4->ItemIndex();
    seen.resultCurrent = rowOf(Form1->ListBox4->currentIndex());
    seen.focus = controlOf(Form1->ActiveControl());
    seen.minutes = fieldOf(Form1->Memo1);
    seen.seconds = fieldOf(Form1->Memo2);
    seen.clientHeight = Form1->ClientHeight();
    seen.events = events;
    // Any cursor other than crDefault counts as the hourglass.
    seen.hourglass = Screen->Cursor() != crDefault;
    return seen;
}
