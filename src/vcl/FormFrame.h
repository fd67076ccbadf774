#pragma once
// What the pointer does over the frame that a form draws. Every position is
// hit-tested through the form, and the answer decides the pointer's shape and
// what a press does: the title bar and the edges move and resize the window
// once the pointer has moved past the drag distance with the button held (so
// that a double click reaches the form first), the caption buttons act on
// release, the icon opens the window menu.
#include "vcl/Messages.h"

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QTimer;
class TForm;

class TFramePointer {
public:
    explicit TFramePointer(TForm& form);

    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);
    void DoubleClick(const QMouseEvent& event);

    // The window menu's Move: the window manager's own move, steered with the
    // keyboard, where it has one; otherwise the window follows the pointer
    // until the next press.
    void StartMenuMove();

    // The caption button held down (a hit-test code), or HTNOWHERE.
    int PressedButton() const { return m_pressedButton; }

private:
    int hitTest(const QMouseEvent& event) const;
    void handOver(QPoint position);
    void startOwnDrag(int hitTest, QPoint start, bool byPress);
    void followOwnDrag(QPoint position);
    void endOwnDrag();

    TForm& m_form;
    QTimer* m_windowMenuTimer;
    // A press on the title bar or an edge that has not moved far enough yet.
    int m_pendingHitTest = HTNOWHERE;
    QPoint m_pressPosition;
    // The window manager was asked to take the press over.
    bool m_handedOver = false;
    // A move or resize that the form does itself where nobody else can.
    int m_dragHitTest = HTNOWHERE;
    bool m_dragByPress = false;
    QPoint m_dragStart;
    QRect m_dragGeometry;
    int m_pressedButton = HTNOWHERE;
};
