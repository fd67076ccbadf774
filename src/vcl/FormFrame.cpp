/*
 * Handles the mouse over the frame that a form draws itself. Each event is hit-tested through the
 * form, and the hit-test code chooses the cursor and what a press starts. A press on the title bar
 * or an edge stays pending until the pointer has moved the drag distance; it is then handed to the
 * window manager or, if that refuses, dragged here with the mouse grabbed. Caption-button presses
 * act only when released over the same button, and a press on the icon opens the window menu after
 * the double-click interval.
 */
#include "vcl/FormFrame.h"
#include "vcl/Forms.h"
#include "vcl/WindowFrame.h"
#include "vcl/WindowManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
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
    // Counts on the edge and corner codes forming one contiguous range from HTLEFT to
    // HTBOTTOMRIGHT.
    return hitTest == HTCAPTION || (hitTest >= HTLEFT && hitTest <= HTBOTTOMRIGHT);
}

} // namespace

TFramePointer::TFramePointer(TForm& form)
    : m_form(form)
    , m_windowMenuTimer(new QTimer(&form))
{
    m_windowMenuTimer->setSingleShot(true);
    // The timer is parented to the form, so it is deleted with the form.
    QObject::connect(m_windowMenuTimer, &QTimer::timeout, &form, &TForm::PopupWindowMenu);
}

int TFramePointer::hitTest(const QMouseEvent& event) const
{
    // Through Qt's own mapping, which the form's hit test maps back with.
    return m_form.NonClientHitTest(m_form.mapToGlobal(event.position().toPoint()));
}

void TFramePointer::Press(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // A new press starts with no handover outstanding.
    m_handedOver = false;
    if (m_dragHitTest != HTNOWHERE) {
        // A move begun from the window menu ends with the next press.
        endOwnDrag();
        return;
    }
    const int hit = hitTest(event);
    if (movesOrResizes(hit)) {
        // Nothing moves yet, so a double click on the title bar reaches DoubleClick before any
        // drag starts.
        m_pendingHitTest = hit;
        m_pressPosition = event.globalPosition().toPoint();
    } else if (hit == HTSYSMENU) {
        // Opened once no double click can follow, which the icon answers otherwise.
        m_windowMenuTimer->start(QApplication::doubleClickInterval());
    } else if (hit == HTMINBUTTON || hit == HTCLOSE) {
        m_pressedButton = hit;
        // The form repaints so that it can draw the caption button pressed, as PressedButton
        // reports.
        m_form.update();
    }
}

void TFramePointer::Move(const QMouseEvent& event)
{
    const QPoint position = event.globalPosition().toPoint();
    // During an own drag every move is followed, with or without a button held, because a move
    // from the window menu has no button down.
    if (m_dragHitTest != HTNOWHERE) {
        followOwnDrag(position);
        return;
    }
    if (m_pendingHitTest != HTNOWHERE && (event.buttons() & Qt::LeftButton)) {
        // With a start-drag distance of 10, a move from (100,50) to (104,56) has Manhattan length
        // 10 and hands over; a move to (104,55) has length 9 and does not.
        if ((position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
            handOver(position);
        return;
    }
    m_form.setCursor(cursorFor(hitTest(event)));
}

void TFramePointer::handOver(QPoint position)
{
    // Clears the pending press, so later moves do not hand over again.
    const int hit = std::exchange(m_pendingHitTest, HTNOWHERE);
    // Passes the press position, not the current one, so the window moves by the whole distance
    // already travelled.
    if (WindowManager::StartMoveResize(m_form.windowHandle(), edgesFor(hit), m_pressPosition)) {
        m_handedOver = true;
        return;
    }
    // When the window manager declines, the drag is done here and at once caught up to the current
    // position.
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
        WindowManager::CancelMoveResize(m_form.windowHandle());
        return;
    }
    // A move started from the window menu ignores releases and ends with the next press.
    if (m_dragHitTest != HTNOWHERE && m_dragByPress) {
        endOwnDrag();
        return;
    }
    const int pressed = std::exchange(m_pressedButton, HTNOWHERE);
    if (pressed == HTNOWHERE)
        return;
    m_form.update();
    // Releasing away from the button cancels it.
    if (hitTest(event) != pressed)
        return;
    if (pressed == HTMINBUTTON)
        m_form.Minimize();
    else if (pressed == HTCLOSE)
        m_form.close();
}

void TFramePointer::DoubleClick(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton)
        return;
    // Double clicks in the client area belong to the form's contents, not to the frame.
    if (TWindowFrame(m_form.size()).HitTest(event.position().toPoint()) == HTCLIENT)
        return;
    // Drops a pending drag and the delayed window menu, so the double click's own action takes
    // their place.
    m_pendingHitTest = HTNOWHERE;
    m_windowMenuTimer->stop();
    m_form.NonClientDoubleClick(m_form.mapToGlobal(event.position().toPoint()));
}

void TFramePointer::StartMenuMove()
{
    if (!WindowManager::StartKeyboardMove(m_form.windowHandle()))
        startOwnDrag(HTCAPTION, QCursor::pos(), false);
}

void TFramePointer::startOwnDrag(int hitTest, QPoint start, bool byPress)
{
    m_dragHitTest = hitTest;
    m_dragByPress = byPress;
    m_dragStart = start;
    m_dragGeometry = m_form.geometry();
    // The grab keeps moves and the release coming to the form even when the pointer leaves it.
    m_form.grabMouse();
}

void TFramePointer::followOwnDrag(QPoint position)
{
    const QPoint delta = position - m_dragStart;
    if (m_dragHitTest == HTCAPTION) {
        // A move keeps the size; only the origin follows the pointer's offset from the start.
        m_form.move(m_dragGeometry.topLeft() + delta);
        return;
    }
    QRect r = m_dragGeometry;
    const Qt::Edges edges = edgesFor(m_dragHitTest);
    // Each dragged edge stops at least this far from the opposite edge, so the window never
    // shrinks below two borders and a caption, nor folds over.
    const int minimum = 2 * TWindowFrame::BorderWidth + TWindowFrame::CaptionHeight;
    if (edges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + delta.x(), r.right() - minimum));
    if (edges & Qt::RightEdge)
        r.setRight(std::max(r.right() + delta.x(), r.left() + minimum));
    if (edges & Qt::TopEdge)
        r.setTop(std::min(r.top() + delta.y(), r.bottom() - minimum));
    if (edges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minimum));
    m_form.SetWindowRect(r);
}

void TFramePointer::endOwnDrag()
{
    m_dragHitTest = HTNOWHERE;
    m_form.releaseMouse();
}
