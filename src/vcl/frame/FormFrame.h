#pragma once
// What the pointer does over the frame that a window draws itself. Every
// position is hit-tested through the window, and the answer decides the
// pointer's shape and what a press does: the title bar and the edges move and resize the window
// once the pointer has moved past the drag distance with the button held (so
// that a double click reaches the window first), the caption buttons act on
// release, the icon opens the window menu.
#include "vcl/winapi/Messages.h"

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QTimer;
class QWidget;

// What the frame asks of the window it frames, beyond what every widget does.
class TFramedWindow {
public:
    // The hit-test code the window answers for a screen position.
    virtual int NonClientHitTest(QPoint globalPosition) = 0;
    // A left double click on the frame at a screen position.
    virtual void NonClientDoubleClick(QPoint globalPosition) = 0;
    virtual void PopupWindowMenu() = 0;
    virtual void Minimize() = 0;
    // Places and sizes the window (its outer rectangle).
    virtual void SetWindowRect(const QRect& outer) = 0;

protected:
    ~TFramedWindow() = default;
};

class TFramePointer {
public:
    // `framed` is `window` itself, seen as what it does for its frame.
    TFramePointer(QWidget& window, TFramedWindow& framed);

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

    QWidget& m_window;
    TFramedWindow& m_framed;
    QTimer* m_windowMenuTimer;
    // A press on the title bar or an edge that has not moved far enough yet.
    int m_pendingHitTest = HTNOWHERE;
    QPoint m_pressPosition;
    // The window manager was asked to take the press over.
    bool m_handedOver = false;
    // A move or resize that the window does itself where nobody else can.
    int m_dragHitTest = HTNOWHERE;
    bool m_dragByPress = false;
    QPoint m_dragStart;
    QRect m_dragGeometry;
    int m_pressedButton = HTNOWHERE;
};
