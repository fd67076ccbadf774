/*
 * Turns left-button events on a self-drawn frame into window actions, hit-testing each through the
 * framed window. Title-bar and edge presses wait until the pointer passes the drag distance. Then
 * the window manager takes them, or, where it cannot, they are followed here with the mouse
 * grabbed. The icon opens the window menu after the double-click interval. Caption buttons act
 * only when released over the button that was pressed.
 */
#include "vcl/frame/FormFrame.h"
#include "vcl/frame/WindowFrame.h"
#include "vcl/frame/WindowManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

Qt::CursorShape cursorFor(int hitTest)
{
    switch (hitTest) {
    case HTLEFT:
    case HTRIGHT: return Qt::SizeHorCursor;
    case HTTOP:
    case HTBOTTOM: return Qt::SizeVerCursor;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

// Empty for HTCAPTION and every other non-edge code, which WindowManager::StartMoveResize takes as
// a move rather than a resize.
Qt::Edges edgesFor(int hitTest)
{
    switch (hitTest) {
    case HTLEFT: return Qt::LeftEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTTOPLEFT: return Qt::TopEdge | Qt::LeftEdge;
    case HTTOPRIGHT: return Qt::TopEdge | Qt::RightEdge;
    case HTBOTTOMLEFT: return Qt::BottomEdge | Qt::LeftEdge;
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
    }
}

bool movesOrResizes(int hitTest)
{
    return hitTest == HTCAPTION || (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT);
}

} // namespace

TFramePointer::TFramePointer(QWidget& window, TFramedWindow& framed)
    : m_window(window)
    , m_framed(framed)
    , m_windowMenuTimer(new QTimer(&window))
{
    // Owned by the window, so Qt deletes it with the window; single-shot, so one press on the icon
    // opens the menu at most once.
    m_windowMenuTimer->setSingleShot(true);
    QObject::connect(m_windowMenuTimer, &QTimer::timeout, &window, [&framed] { framed.PopupWindowMenu(); });
}

int TFramePointer::hitTest(const QMouseEvent& event) const
{
    // Through Qt's own mapping, which the window's hit test maps back with.
    return m_framed.NonClientHitTest(m_window.mapToGlobal(event.position().toPoint()));
}

void TFramePointer::Press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_handedOver = false;
    if (m_dragHitTest != HTNOWHERE) {
        // A move begun from the window menu ends with the next press.
        endOwnDrag();
        return;
    }
    const int hit = hitTest(event);
    // The press only records the code and position; the drag starts in Move once the pointer has
    // travelled far enough, so a double click on the title bar reaches DoubleClick first.
    if (movesOrResizes(hit)) {
        m_pendingHitTest = hit;
        m_pressPosition = event.globalPosition().toPoint();
    } else if (hit == HTSYSMENU) {
        // Opened once no double click can follow, which the icon answers otherwise.
        m_windowMenuTimer->start(QApplication::doubleClickInterval());
    } else if (hit == HTMINBUTTON || hit == HTCLOSE) {
        m_pressedButton = hit;
        m_window.update();
    }
}

void TFramePointer::Move(const QMouseEvent& event)
{
    const QPoint position = event.globalPosition().toPoint();
    if (m_dragHitTest != HTNOWHERE) {
        followOwnDrag(position);
        return;
    }
    if (m_pendingHitTest != HTNOWHERE && (event.buttons() & Qt::LeftButton)) {
        // Manhattan distance: with a drag distance of 10, a move of (6, 5) from the press starts
        // the drag, while one of (4, 4) does not.
        if ((position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
            handOver(position);
        return;
    }
    m_window.setCursor(cursorFor(hitTest(event)));
}

void TFramePointer::handOver(QPoint position)
{
    const int hit = std::exchange(m_pendingHitTest, HTNOWHERE);
    // The press position is handed over, not the current one, so the distance already travelled
    // still counts.
    if (WindowManager::StartMoveResize(m_window.windowHandle(), edgesFor(hit), m_pressPosition)) {
        m_handedOver = true;
        return;
    }
    // Otherwise the window drags itself from the press position and catches up with the pointer at
    // once; byPress lets the release end it.
    startOwnDrag(hit, m_pressPosition, true);
    followOwnDrag(position);
}

void TFramePointer::Release(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    m_pendingHitTest = HTNOWHERE;
    if (std::exchange(m_handedOver, false)) {
        // The button went up before the window manager took the pointer.
        WindowManager::CancelMoveResize(m_window.windowHandle());
        return;
    }
    // A drag started from the window menu is not ended by release but by the next press.
    if (m_dragHitTest != HTNOWHERE && m_dragByPress) {
        endOwnDrag();
        return;
    }
    const int pressed = std::exchange(m_pressedButton, HTNOWHERE);
    if (pressed == HTNOWHERE)
        return;
    m_window.update();
    if (hitTest(event) != pressed)
        return;
    if (pressed == HTMINBUTTON)
        m_framed.Minimize();
    else if (pressed == HTCLOSE)
        m_window.close();
}

void TFramePointer::DoubleClick(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Tested on the frame's own layout in window coordinates, so a double click in the client area
    // is left alone.
    if (TWindowFrame(m_window.size()).HitTest(event.position().toPoint()) == HTCLIENT)
        return;
    // Drops a pending drag and the icon's menu timer, so the first click of the pair leaves no
    // effect behind.
    m_pendingHitTest = HTNOWHERE;
    m_windowMenuTimer->stop();
    m_framed.NonClientDoubleClick(m_window.mapToGlobal(event.position().toPoint()));
}

void TFramePointer::StartMenuMove()
{
    // Falls back to following the pointer from where it is now; byPress false means only a press
    // ends it.
    if (!WindowManager::StartKeyboardMove(m_window.windowHandle()))
        startOwnDrag(HTCAPTION, QCursor::pos(), false);
}

void TFramePointer::startOwnDrag(int hitTest, QPoint start, bool byPress)
{
    m_dragHitTest = hitTest;
    m_dragByPress = byPress;
    m_dragStart = start;
    m_dragGeometry = m_window.geometry();
    m_window.grabMouse();
}

void TFramePointer::followOwnDrag(QPoint position)
{
    const QPoint delta = position - m_dragStart;
    if (m_dragHitTest == HTCAPTION) {
        m_window.move(m_dragGeometry.topLeft() + delta);
        return;
    }
    QRect r = m_dragGeometry;
    const Qt::Edges edges = edgesFor(m_dragHitTest);
    // Smallest size kept is 2 × 4 + 19 = 27. Dragging the left edge 500 pixels to the right leaves
    // left at right − 27.
    const int minimum = 2 * TWindowFrame::BorderWidth + TWindowFrame::CaptionHeight;
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + delta.x(), r.right() - minimum));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(r.right() + delta.x(), r.left() + minimum));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(r.top() + delta.y(), r.bottom() - minimum));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minimum));
    m_framed.SetWindowRect(r);
}

void TFramePointer::endOwnDrag()
{
    m_dragHitTest = HTNOWHERE;
    m_window.releaseMouse();
}
