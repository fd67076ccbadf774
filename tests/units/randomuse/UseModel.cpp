/*
 * Models the main window as plain state: the tracks, the two time fields with their selections,
 * the chooser, the result rows with their totals, the focus and an event log. Each action method
 * changes this state in place, and state() copies it out, deriving the track rows, chooser items
 * and client height. Entering seconds checks both fields with the reference conversions, then adds
 * or replaces a track, and rebuild() resets the fields. Picking a chooser item runs search(),
 * which fills the result rows and a sorted list of totals for typed-time lookup. Messages and
 * beeps go to m_events, which beginStep() clears.
 */
#include "UseModel.h"
#include "support/Reference.h"
#include "support/ReferenceSearch.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Only a new track is refused once the list holds this many; replacing a selected track still
// works.
constexpr int maxTracks = 17;
constexpr int shownClientHeight = 313;
// A list shows 17 whole rows; a page is one row less.
constexpr int pageRows = 16;
const QString outOfRange = QStringLiteral("0から59までの数値を入力してください");

QString twoDigits(int value)
{
    // Pads to two digits with zeros: 7 gives "07".
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

QStringList trackRows(const QStringList& tracks)
{
    QStringList rows;
    for (int t = 0; t < tracks.size(); ++t)
        rows << QStringLiteral("%1 _ %2").arg(t + 1, 2).arg(tracks[t].mid(3));
    return rows;
}

QStringList numbersUpTo(qsizetype n)
{
    QStringList numbers;
    for (int k = 1; k <= n; ++k)
        numbers << QString::number(k);
    return numbers;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A typed time, read by the pattern a person follows when typing one:
// minutes alone ("74"), minutes and seconds ("62:15"), or hours, minutes and
// seconds ("1:05:30"); the leading number one to five digits, each later one
// at most two digits and at most 59, an empty one counting as 0. In seconds.
std::optional<int> typedSeconds(const QString& typed)
{
    // Examples: "74" gives 4440 seconds, "62:15" gives 62*60+15 = 3735, and "1:05:30" gives
    // (60+5)*60+30 = 3930. Only the later fields are limited to 59; the leading one can reach
    // 99999.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})(?::([0-9]{0,2}))?(?::([0-9]{0,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const bool hasSeconds = match.hasCaptured(2), hasHours = match.hasCaptured(3);
    const int second = match.captured(2).toInt(), third = match.captured(3).toInt();
    if (second > 59 || third > 59)
        return std::nullopt;
    if (hasHours)
        return (first * 60 + second) * 60 + third;
    return first * 60 + (hasSeconds ? second : 0);
}

void selectAll(FieldState& field)
{
    field.anchor = 0;
    field.position = int(field.text.size());
}

} // namespace

WindowState UseModel::state() const
{
    WindowState s;
    s.tracks = m_tracks;
    s.trackRows = trackRows(m_tracks);
    s.trackSelected = m_trackSelected;
    s.trackCurrent = m_trackCurrent;
    s.chooserItems = numbersUpTo(m_tracks.size());
    s.chooserFace = m_face;
    s.chooserHighlight = m_highlight;
    s.chooserList = m_list;
    s.resultRows = m_results;
    s.resultSelected = m_resultSelected;
    s.resultCurrent = m_resultCurrent;
    s.focus = m_focus;
    s.minutes = m_minutes;
    s.seconds = m_seconds;
    // The client area reports no height while the window is rolled up.
    s.clientHeight = m_rolledUp ? 0 : shownClientHeight;
    s.events = m_events;
    return s;
}

bool UseModel::clickable(Control field) const
{
    const QString& text = this->field(field).text;
    // Every character must lie between space and tilde; an empty text therefore counts as
    // clickable.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

void UseModel::message(const QString& text)
{
    // Each message adds two events, a beep followed by the text.
    m_events << QStringLiteral("beep") << QStringLiteral("message: ") + text;
}

void UseModel::error(const QString& text)
{
    // The error box ends a text that ends in a Japanese character with ".".
    m_events << QStringLiteral("error: ") + text + u'.';
}

void UseModel::focusControl(Control control, bool byMouse)
{
    // Refocusing the control that already has focus changes nothing, so the field's selection and
    // the chooser highlight are kept.
    if (control == m_focus)
        return;
    m_focus = control;
    if (control == Control::Minutes || control == Control::Seconds) {
        selectAll(fieldState(control));
        m_highlight = -1;
    } else if (!byMouse) {
        // Entered from the keyboard, a list starts on its first row.
        int& current = control == Control::TrackList ? m_trackCurrent : m_resultCurrent;
        const int rows = control == Control::TrackList ? trackCount() : resultCount();
        // A current row is set only when there is none yet and the list has rows.
        if (current < 0 && rows > 0)
            current = 0;
    }
}

bool UseModel::closesOpenList()
{
    // Only a list opened by a pointer press closes here; a list opened from the keyboard stays
    // open.
    if (m_list != ChooserList::FromPointer)
        return false;
    m_list = ChooserList::Closed;
    return true;
}

void UseModel::replaceSelection(FieldState& field, const QString& text)
{
    // The anchor may lie on either side of the caret. Example: anchor 2, position 0 in "45",
    // replaced by "7", gives "7" with the caret at 1.
    const int from = std::min(field.anchor, field.position);
    const int to = std::max(field.anchor, field.position);
    field.text.replace(from, to - from, text);
    field.anchor = field.position = from + int(text.size());
}

void UseModel::typeCharacter(QChar c)
{
    FieldState& field = fieldState(m_focus);
    // A digit is let in when the text left after replacing the selection is under two characters.
    // "45" with all of it selected takes a digit; "45" with no selection does not.
    const int selected = std::abs(field.anchor - field.position);
    // Only digits are typed, and only up to two characters.
    if (!isDigit(c) || field.text.size() - selected >= 2)
        return;
    replaceSelection(field, QString(c));
}

void UseModel::backspace(bool afterPause)
{
    if (m_focus == Control::ResultList) {
        // In the result list Backspace shortens the typed time and looks it up again, but after a
        // pause it only clears the typed time.
        if (!afterPause && !m_typed.isEmpty()) {
            m_typed.chop(1);
            jumpToTypedTime();
        } else {
            m_typed.clear();
        }
        return;
    }
    if (m_focus == Control::TrackList)
        return;
    FieldState& field = fieldState(m_focus);
    // With no selection, the anchor moves one place left so that the replacement removes the
    // character before the caret; at position 0 nothing is removed.
    if (field.anchor == field.position && field.position > 0)
        --field.anchor;
    replaceSelection(field, {});
}

void UseModel::deleteKey()
{
    if (m_focus == Control::ResultList)
        m_typed.clear();
    if (m_focus != Control::Minutes && m_focus != Control::Seconds)
        return;
    // Instead of deleting a character, Delete with either field empty removes the selected track,
    // if any, and rebuilds.
    if (m_minutes.text.isEmpty() || m_seconds.text.isEmpty()) {
        if (m_trackSelected >= 0)
            m_tracks.removeAt(m_trackSelected);
        rebuild();
        return;
    }
    FieldState& field = fieldState(m_focus);
    // Like Backspace, but the selection grows one place to the right of the caret.
    if (field.anchor == field.position && field.position < field.text.size())
        ++field.anchor;
    replaceSelection(field, {});
}

void UseModel::escape()
{
    if (closesOpenList())
        return;
    if (m_focus == Control::ResultList)
        m_typed.clear();
}

void UseModel::enter()
{
    if (m_focus == Control::Minutes)
        enterMinutes();
    else if (m_focus == Control::Seconds)
        enterSeconds();
    else if (m_focus == Control::ResultList)
        m_typed.clear();
}

void UseModel::enterMinutes()
{
    const QString& minutes = m_minutes.text;
    // Empty minutes fall through to the out-of-range message and select the field.
    if (!minutes.isEmpty()) {
        const auto value = reference::StrToInt(minutes);
        if (!value)
            return error(QStringLiteral("'%1' は整数ではありません").arg(minutes));
        // A valid value below 60 moves focus to the seconds field; the error and message paths
        // leave focus where it is.
        if (*value < 60)
            return focusControl(Control::Seconds);
    }
    message(outOfRange);
    selectAll(m_minutes);
}

void UseModel::enterSeconds()
{
    const QString& minutes = m_minutes.text;
    const QString& seconds = m_seconds.text;
    // The checks run in order: minutes empty, minutes not an integer, minutes above 59, seconds
    // empty, seconds not an integer, seconds above 59, the composed time, then the track limit.
    // Only the first failure is reported.
    if (minutes.isEmpty()) {
        message(QStringLiteral("分を入力してください"));
        return focusControl(Control::Minutes);
    }
    const auto m = reference::StrToInt(minutes);
    if (!m)
        return error(QStringLiteral("'%1' は整数ではありません").arg(minutes));
    if (*m > 59) {
        message(outOfRange);
        focusControl(Control::Minutes);
        return selectAll(m_minutes);
    }
    if (seconds.isEmpty())
        return message(QStringLiteral("秒を入力してください"));
    const auto s = reference::StrToInt(seconds);
    if (!s)
        return error(QStringLiteral("'%1' は整数ではありません").arg(seconds));
    if (*s > 59) {
        message(outOfRange);
        return selectAll(m_seconds);
    }
    // Example: minutes "3" and seconds "5" compose to "00:3:5", which StrToTime reads as 185
    // seconds.
    const QString composed = QStringLiteral("00:") + minutes + u':' + seconds;
    const auto time = reference::StrToTime(composed);
    if (!time)
        return error(QStringLiteral("'%1' は時刻ではありません").arg(composed));
    if (m_trackSelected == -1 && m_tracks.size() >= maxTracks) {
        message(QStringLiteral("入力できる曲数は17までです"));
        m_minutes = {};
        m_seconds = {};
        return focusControl(Control::Minutes);
    }
    // The stored text is always two-digit: 185 seconds becomes "00:03:05".
    const QString track = QStringLiteral("00:") + twoDigits(*time / 60) + u':' + twoDigits(*time % 60);
    if (m_trackSelected == -1)
        m_tracks << track;
    else
        m_tracks[m_trackSelected] = track;
    rebuild();
}

void UseModel::rebuild()
{
    // The chooser's items are refilled, which drops its highlight.
    m_highlight = -1;
    // The fields are emptied and no track stays selected. focusControl(Minutes) does nothing when
    // the minutes field already has focus.
    m_minutes = {};
    m_seconds = {};
    m_trackSelected = m_trackCurrent = -1;
    focusControl(Control::Minutes);
}

void UseModel::trackListClick()
{
    // This needs m_trackSelected to name an existing track. Example: "00:03:25" fills minutes with
    // "03" and seconds with "25".
    const QString& track = m_tracks[m_trackSelected];
    m_minutes = {track.mid(3, 2), 0, 0};
    m_seconds = {track.mid(6, 2), 0, 0};
    focusControl(Control::Minutes);
    // The text is selected explicitly, because focusControl changes nothing when the minutes field
    // already has focus.
    selectAll(m_minutes);
    m_resultSelected = m_resultCurrent = -1;
}

void UseModel::selectRow(Control list, int row)
{
    if (list == Control::TrackList) {
        // On the track list, the fields are refilled only when the selection moves to another row;
        // on the result list, the row is simply selected.
        const bool changed = row != m_trackSelected;
        m_trackSelected = m_trackCurrent = row;
        if (changed)
            trackListClick();
    } else {
        m_resultSelected = m_resultCurrent = row;
    }
}

void UseModel::tab(bool forward)
{
    // Shift+Tab first delivers the lone Shift press.
    if (!forward)
        modifierAlone();
    // Only the two fields are tab stops, and Tab in a list returns to them.
    if (m_focus == Control::Minutes || m_focus == Control::Seconds)
        focusControl(m_focus == Control::Minutes ? Control::Seconds : Control::Minutes);
    else
        focusControl(forward ? Control::Minutes : Control::Seconds);
}

void UseModel::paneKey(bool forward)
{
    if (!forward)
        modifierAlone();
    static const Control panes[] = {Control::Minutes, Control::TrackList, Control::ResultList};
    const int pane = m_focus == Control::TrackList ? 1 : m_focus == Control::ResultList ? 2 : 0;
    // Panes cycle Minutes, TrackList, ResultList, and the seconds field counts as the first pane.
    // Backward adds 2: from Minutes, (0+2)%3 = 2 gives the result list.
    focusControl(panes[(pane + (forward ? 1 : 2)) % 3]);
}

void UseModel::listKey(ListKey key)
{
    const bool tracks = m_focus == Control::TrackList;
    // Any list key outside the track list ends the typed time.
    if (!tracks)
        m_typed.clear();
    const int rows = tracks ? trackCount() : resultCount();
    const int current = tracks ? m_trackCurrent : m_resultCurrent;
    // Delete, and any key on an empty list, change nothing.
    if (key == ListKey::Delete || rows == 0)
        return;
    if (key == ListKey::Space) {
        if (current >= 0)
            selectRow(m_focus, current);
        return;
    }
    // With no current row every key lands on row 0. Example: PageDown from row 3 of 30 gives
    // min(3+16, 29) = 19.
    int next = 0;
    if (current >= 0) {
        switch (key) {
        case ListKey::Up: next = std::max(current - 1, 0); break;
        case ListKey::Down: next = std::min(current + 1, rows - 1); break;
        case ListKey::Home: next = 0; break;
        case ListKey::End: next = rows - 1; break;
        case ListKey::PageUp: next = std::max(current - pageRows, 0); break;
        case ListKey::PageDown: next = std::min(current + pageRows, rows - 1); break;
        default: break;
        }
    }
    // With no track selected, the first of these keys selects: the arrows
    // the current track, the others where they go.
    const bool arrow = key == ListKey::Up || key == ListKey::Down;
    if (tracks && m_trackSelected < 0)
        selectRow(m_focus, arrow && current >= 0 ? current : next);
    else if (next != current)
        selectRow(m_focus, next);
}

void UseModel::typeIntoResultList(QChar c, bool afterPause)
{
    // A character typed after a pause starts a new typed time.
    if (afterPause)
        m_typed.clear();
    m_typed += c;
    jumpToTypedTime();
}

void UseModel::modifierAlone()
{
    // Shift pressed before the key it modifies changes nothing by itself,
    // also in the result list: it neither ends the typed time nor selects
    // anew.
}

void UseModel::typingPaused()
{
    // The pending beep sounds once: exchange clears the flag as it reads it.
    if (std::exchange(m_beepPending, false))
        m_events << QStringLiteral("beep");
}

void UseModel::jumpToTypedTime()
{
    const std::optional<int> seconds = typedSeconds(m_typed);
    if (!seconds)
        return;
    // The fullest set that fits: the last row at or below the time.
    const auto above = std::upper_bound(m_totals.begin(), m_totals.end(), *seconds);
    // m_totals is ascending because the rows are sorted by total. Example: "4" is 240 seconds;
    // with totals 100, 200, 200, 300, upper_bound stops at index 3, so row 2 is chosen. A time
    // below 100 gives row -1, which selects nothing and leaves a beep pending.
    const int row = int(above - m_totals.begin()) - 1;
    m_beepPending = row < 0;
    if (row >= 0)
        selectRow(Control::ResultList, row);
}

void UseModel::chooserEnter()
{
    m_minutes = {};
    m_seconds = {};
    m_trackSelected = m_trackCurrent = -1;
    // Focus is moved to the chooser first, so the following focusControl(Minutes) is not skipped
    // and always selects the field text.
    m_focus = Control::Chooser;
    focusControl(Control::Minutes);
}

void UseModel::dropDownKey()
{
    // The key toggles the list: any open list closes; otherwise it opens from the keyboard after
    // the same reset as entering the chooser.
    if (m_list != ChooserList::Closed) {
        m_list = ChooserList::Closed;
        return;
    }
    chooserEnter();
    m_list = ChooserList::FromKeyboard;
}

void UseModel::chooserKey(ChooserKey key)
{
    const int items = chooserItemCount();
    switch (key) {
    case ChooserKey::Down:
    case ChooserKey::Up:
        // The first Up or Down highlights item 0; after that the highlight stops at the first and
        // last items.
        if (items > 0)
            m_highlight = m_highlight < 0 ? 0
                : key == ChooserKey::Down ? std::min(m_highlight + 1, items - 1)
                                          : std::max(m_highlight - 1, 0);
        break;
    case ChooserKey::Enter:
        // Enter with nothing highlighted does nothing.
        if (m_highlight >= 0)
            pickItem(m_highlight);
        break;
    case ChooserKey::Escape:
    case ChooserKey::Close:
        m_list = ChooserList::Closed;
        break;
    }
}

void UseModel::pressRow(Control list, int row, Qt::MouseButton button)
{
    // While a pointer-opened list is open, a press only closes it; buttons other than the left one
    // do nothing.
    if (closesOpenList() || button != Qt::LeftButton)
        return;
    focusControl(list, true);
    // A press below the last row only moves the focus.
    if (row < 0)
        return;
    if (list == Control::ResultList) {
        m_resultSelected = m_resultCurrent = row;
        return;
    }
    // A click selects, also the row that was selected already.
    m_trackSelected = m_trackCurrent = row;
    trackListClick();
}

void UseModel::leftClickField(Control field, bool atEnd)
{
    if (closesOpenList())
        return;
    focusControl(field);
    FieldState& state = fieldState(field);
    // The click collapses any selection to the start or end of the text.
    state.anchor = state.position = atEnd ? int(state.text.size()) : 0;
    // A click in a time field clears the result list's selection.
    m_resultSelected = m_resultCurrent = -1;
}

void UseModel::middleClickField(Control field)
{
    if (closesOpenList())
        return;
    focusControl(field);
}

void UseModel::pasteFromContextMenu(Control field, const QString& clipboard)
{
    if (closesOpenList())
        return;
    focusControl(field);
    FieldState& state = fieldState(field);
    // Pasting fills the field up to two characters. Example: "5" with no selection keeps 1
    // character, so only the "3" of "30" goes in.
    const int kept = int(state.text.size()) - std::abs(state.anchor - state.position);
    const QString fits = clipboard.left(std::max(0, 2 - kept));
    if (!fits.isEmpty())
        replaceSelection(state, fits);
}

void UseModel::pressChooser(Qt::MouseButton button)
{
    if (closesOpenList() || button != Qt::LeftButton)
        return;
    chooserEnter();
    m_list = ChooserList::FromPointer;
}

void UseModel::pickItem(int index)
{
    // The face shows the 1-based count: item 0 shows "1" and searches for sets of one track.
    m_face = QString::number(index + 1);
    m_list = ChooserList::Closed;
    m_results.clear();
    m_resultSelected = m_resultCurrent = -1;
    chooserEnter();
    search(index + 1);
}

void UseModel::search(int k)
{
    // Each total is read from the first 8 characters of its store row, so m_totals runs parallel
    // to m_results.
    const Expected expected = expectedRows(m_tracks, trackCount(), k);
    m_results = expected.listing;
    m_totals.clear();
    for (const QString& row : expected.store)
        m_totals.push_back(secondsOf(row.left(8)));
}

void UseModel::doubleClickFrame()
{
    // A double click on the frame closes a pointer-opened list and still toggles the roll-up,
    // unlike the presses above.
    closesOpenList();
    m_rolledUp = !m_rolledUp;
}
