#pragma once
// Everything of the main window that the random-use test compares after
// each step, as the model expects it or as the window shows it.
#include <QString>
#include <QStringList>

enum class Control { Minutes, Seconds, TrackList, ResultList, Chooser, None };
enum class ChooserList { Closed, FromPointer, FromKeyboard };

// A field's text and its selection: the anchor and the caret, equal when
// nothing is selected.
struct FieldState {
    QString text;
    int anchor = 0;
    int position = 0;
    bool operator==(const FieldState&) const = default;
};

struct WindowState {
    QStringList tracks;
    QStringList trackRows;
    int trackSelected = -1;
    int trackCurrent = -1;
    QStringList chooserItems;
    QString chooserFace;
    int chooserHighlight = -1;
    ChooserList chooserList = ChooserList::Closed;
    QStringList resultRows;
    int resultSelected = -1;
    int resultCurrent = -1;
    Control focus = Control::Minutes;
    FieldState minutes;
    FieldState seconds;
    int clientHeight = 0;
    // The beeps and boxes of the step: "beep", "message: ...", "error: ...".
    QStringList events;
    bool hourglass = false;
};

// One line per item that differs, each naming the item and both values;
// empty when the two agree.
QString differences(const WindowState& expected, const WindowState& seen);

// The window as it is now; its events are the ones recorded in the step.
WindowState readWindow(const QStringList& events);
