/*
 * Holds the one screen object, whose cursor setting keeps at most one application override cursor
 * pushed: the wait cursor for the hourglass, the arrow otherwise.
 */
#include "vcl/controls/Forms.h"

#include <QApplication>
#include <QCursor>

namespace {

TScreen screenInstance;

} // namespace

TScreen* Screen = &screenInstance;

void TScreen::SetCursor(int cursor)
{
    if (cursor == m_cursor)
        return;
    // Pops the override pushed for the old non-default cursor first.
    if (m_cursor != crDefault)
        QApplication::restoreOverrideCursor();
    m_cursor = cursor;
    if (m_cursor == crHourGlass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (m_cursor != crDefault)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}
