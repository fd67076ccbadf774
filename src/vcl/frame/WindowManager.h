#pragma once
// What a form asks of the desktop's window manager, and what it must find out
// from it, with the window system's differences kept here.
#include <QPoint>
#include <Qt>

class QWindow;

namespace WindowManager {

// Hands a move (no edges) or a resize to the window manager while the left
// button is still held from a press at `pressPosition` (global). False where
// nobody can take it: then the form moves or resizes itself.
bool StartMoveResize(QWindow* window, Qt::Edges edges, QPoint pressPosition);

// Ends a hand-over that the window manager never took: the button went up
// before it could grab the pointer.
void CancelMoveResize(QWindow* window);

// A move that the user steers with the arrow keys or the pointer and ends
// with Enter or a click, as the window menu's Move starts it. False where the
// window manager offers none.
bool StartKeyboardMove(QWindow* window);

// Makes Qt's idea of where the window is the window system's: on X11 a
// reparenting window manager can move the frame without telling the window.
void SyncPosition(QWindow* window);

// Keeps the window's position in sync from now on: whenever the window system
// reports a change, and whenever a pointer event shows Qt's idea to be wrong.
void WatchPositions(QWindow* window);

} // namespace WindowManager
