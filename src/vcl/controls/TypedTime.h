#pragma once
// A time typed into a list whose rows each begin with a time (h:mm:ss after
// blanks) in ascending order, such as totals: the list can jump to the last
// row at or below it, the fullest one that still fits.
#include <QString>

#include <optional>

class TStrings;

// A time as typed: minutes ("74"), minutes and seconds ("62:15"), or hours,
// minutes and seconds ("1:05:30"). The leading field may exceed 59; the
// others have at most two digits and are at most 59, and count as 0 while
// still empty. In seconds; nothing for any other text.
std::optional<int> ReadTypedTime(const QString& typed);

// The last row whose leading time is at or below `seconds`; -1 when none is,
// for an empty list, or for one whose rows do not begin with a time.
int FittingRow(const TStrings& rows, int seconds);

// The characters of a typed time, gathered as a list gathers a typed search,
// but at the pace of a person reading the digits off a sheet: a pause of more
// than about a second between two keys starts a new time. The pause is
// measured between the key events' own timestamps (milliseconds), which say
// when the person pressed the keys, however late the program sees them.
class TTypedTime {
public:
    // The longest pause within one time, in milliseconds.
    static int Pause();

    // A digit or ":" adds to the time; Backspace takes the last character
    // back; a modifier pressed on its own (Shift, which ":" needs on many
    // keyboards) or an input-mode key (Hankaku/Zenkaku) changes nothing.
    // False for any other key, which also ends the time.
    bool Type(const QString& text, int key, quint64 timestamp);
    static bool ChangesNothing(int key);
    const QString& Text() const { return m_text; }

private:
    QString m_text;
    std::optional<quint64> m_lastKeyAt;
};
