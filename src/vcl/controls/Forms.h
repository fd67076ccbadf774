#pragma once
// The form and the screen object.
#include "vcl/controls/Controls.h"
#include "vcl/frame/FormFrame.h"
#include "vcl/winapi/Messages.h"

#include <QWidget>
#include <memory>
#include <utility>

class QMenu;
class TAnnouncer;
class TWindowMenu;

// A top-level window whose controls sit in its client area.
//
// The form keeps its active control itself: Qt's own focus does not always
// follow (an inactive window gets no focus events), and the program needs
// OnEnter to run exactly once per move, inside the call that moves the focus.
//
// The form draws its own frame (see TWindowFrame and TFramePointer), since
// desktop window managers keep theirs to themselves: each pointer position
// over it is hit-tested through WMNCHitTest, and double clicks go to
// WMNCLButtonDblClk.
class TForm : public QWidget, public TObject, public TFramedWindow {
    Q_OBJECT
public:
    TForm(int outerWidth, int outerHeight);
    ~TForm() override;

    HWND Handle() { return this; }

    // The parent of the form's controls.
    QWidget* Client() const { return m_client; }
    int ClientHeight() const;
    // Changes the outer height by the same amount.
    void SetClientHeight(int height);

    // Places and sizes the window (its outer rectangle). The size is the
    // program's alone: the window manager is told that it is both the least
    // and the most the window may have, so that it can neither resize nor
    // maximize the window.
    void SetWindowRect(const QRect& outer) override;

    QMenu* WindowMenu() const;
    void ResetWindowMenu();
    void PopupWindowMenu() override;

    void Minimize() override;

    TWinControl* ActiveControl() const { return m_activeControl; }
    // Makes `control` the active control and runs its OnEnter, unless it is
    // the active control already; Qt's focus follows in both cases, for the
    // reason given.
    void FocusControl(TWinControl* control, Qt::FocusReason reason = Qt::OtherFocusReason);

    // F6 moves the focus to the first control of the next pane, Shift+F6 to
    // that of the previous one: the keyboard's way into controls that are no
    // tab stops, as on the usual desktops.
    void SetPanes(QList<QList<TWinControl*>> panes) { m_panes = std::move(panes); }

    // What the form tells a screen reader of its own accord.
    TAnnouncer& Announcer() const { return *m_announcer; }

    TNotifyEvent OnCreate;
    void DoCreate();

    // The hit-test code the form answers for a screen position.
    int NonClientHitTest(QPoint globalPosition) override;
    // A left double click on the frame at a screen position.
    void NonClientDoubleClick(QPoint globalPosition) override;

protected:
    // The default processing: the frame's own answer for the position.
    virtual void WMNCHitTest(TWMNCHitTest& Message);
    // The default processing: a double click on the window's icon closes it.
    virtual void WMNCLButtonDblClk(TWMNCLButtonDblClk& Message);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void followQtFocus(QWidget* now);
    TWinControl* firstTabStop() const;
    void focusPane(int step);

    QWidget* m_client;
    TWinControl* m_activeControl = nullptr;
    QMetaObject::Connection m_focusTracking;
    QAction* m_closeAction;
    TWindowMenu* m_windowMenu;
    TAnnouncer* m_announcer;
    std::unique_ptr<TFramePointer> m_framePointer;
    QList<QList<TWinControl*>> m_panes;
};

constexpr int crDefault = 0;
constexpr int crHourGlass = -11;

class TScreen {
public:
    int Cursor() const { return m_cursor; }
    // Sets the pointer shape for the whole program.
    void SetCursor(int cursor);

private:
    int m_cursor = crDefault;
};

extern TScreen* Screen;

// Shows a cursor for as long as the guard lives, and the default one after
// it, also when an error leaves its scope.
class TScreenCursorGuard {
public:
    explicit TScreenCursorGuard(int cursor) { Screen->SetCursor(cursor); }
    ~TScreenCursorGuard() { Screen->SetCursor(crDefault); }
    TScreenCursorGuard(const TScreenCursorGuard&) = delete;
    TScreenCursorGuard& operator=(const TScreenCursorGuard&) = delete;
};
