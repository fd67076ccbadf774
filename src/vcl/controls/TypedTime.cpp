#include "vcl/controls/TypedTime.h"
#include "vcl/text/Classes.h"
#include "vcl/text/SysUtils.h"

#include <QApplication>

#include <algorithm>

namespace {

bool allDigits(QStringView field)
{
    return std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The time a row begins with, after its blanks; nothing when it begins with none.
std::optional<int> leadingTime(const QString& row)
{
    const QString first = row.trimmed().section(u' ', 0, 0);
    try {
        return StrToTime(first).Seconds;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<int> ReadTypedTime(const QString& typed)
{
    const QStringList fields = typed.split(u':');
    if (fields.size() > 3 || fields[0].isEmpty() || fields[0].size() > 5 || !allDigits(fields[0]))
        return std::nullopt;
    int value = fields[0].toInt();
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].size() > 2 || !allDigits(fields[i]))
            return std::nullopt;
        const int part = fields[i].isEmpty() ? 0 : fields[i].toInt();
        if (part > 59)
            return std::nullopt;
        value = value * 60 + part;
    }
    // Minutes alone, minutes and seconds, or hours, minutes and seconds.
    return fields.size() == 1 ? value * 60 : value;
}

int FittingRow(const TStrings& rows, int seconds)
{
    // The first row above the time, by halving; the one before it fits.
    int low = 0, high = rows.Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const std::optional<int> time = leadingTime(rows.Strings(middle));
        if (!time)
            return -1;
        if (*time <= seconds)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

bool TTypedTime::ChangesNothing(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    // A Japanese keyboard's input-mode keys: they reach the list as keys,
    // since it takes no input method, and a person may press one between
    // the digits of a time.
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku:
    case Qt::Key_Kanji:
    case Qt::Key_Muhenkan:
    case Qt::Key_Henkan:
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Hiragana:
    case Qt::Key_Katakana:
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Eisu_Shift:
    case Qt::Key_Romaji:
        return true;
    default:
        return false;
    }
}

int TTypedTime::Pause()
{
    return std::max(1000, QApplication::keyboardInputInterval());
}

bool TTypedTime::Type(const QString& text, int key, quint64 timestamp)
{
    if (ChangesNothing(key))
        return true;
    // A key stamped before the last one comes from another clock: a new time.
    const bool pause = !m_lastKeyAt || timestamp < *m_lastKeyAt || timestamp - *m_lastKeyAt > quint64(Pause());
    if (key == Qt::Key_Backspace && !pause && !m_text.isEmpty()) {
        m_text.chop(1);
        m_lastKeyAt = timestamp;
        return true;
    }
    const QChar c = text.size() == 1 ? text[0] : QChar();
    if (!((c >= u'0' && c <= u'9') || c == u':')) {
        m_text.clear();
        return false;
    }
    if (pause)
        m_text.clear();
    m_text += text;
    m_lastKeyAt = timestamp;
    return true;
}
