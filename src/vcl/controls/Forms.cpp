/*
 * Builds the frameless top-level form. The constructor sets the outer size, adds the window
 * shortcuts Alt+F4, Alt+Space, F6 and Shift+F6, and listens to the application's focusChanged
 * signal. The form's own active control changes only in FocusControl, which runs OnEnter once per
 * change. Qt focus moves, pane keys and the first show all reach FocusControl through
 * Application->Dispatch. Painting, hit-testing and pointer handling go through TWindowFrame and
 * TFramePointer. The non-client messages are built from screen positions and passed to the virtual
 * WMNC handlers, so a subclass can answer them.
 */
#include "vcl/controls/Forms.h"
#include "vcl/controls/Announcer.h"
#include "vcl/controls/Application.h"
#include "vcl/frame/WindowFrame.h"
#include "vcl/frame/WindowManager.h"
#include "vcl/frame/WindowMenu.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

TForm::TForm(int outerWidth, int outerHeight)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_client(new QWidget(this))
    , m_closeAction(new QAction(QStringLiteral("閉じる(&C)"), this))
    , m_windowMenu(new TWindowMenu(this, m_closeAction, [this] { m_framePointer->StartMenuMove(); }, [this] { Minimize(); }))
    , m_announcer(new TAnnouncer(this))
    , m_framePointer(std::make_unique<TFramePointer>(*this, *this))
{
    // This pins the minimum and maximum size to the outer size from the start.
    SetWindowRect(QRect(0, 0, outerWidth, outerHeight));
    setMouseTracking(true);
    m_closeAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // WindowShortcut makes Alt+F4 work wherever the focus is inside this window.
    m_closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(m_closeAction);
    auto* openMenu = new QAction(this);
    openMenu->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Space));
    openMenu->setShortcutContext(Qt::WindowShortcut);
    connect(openMenu, &QAction::triggered, this, &TForm::PopupWindowMenu);
    addAction(openMenu);
    for (const auto& [keys, step] : {std::pair {QKeySequence(Qt::Key_F6), 1}, std::pair {QKeySequence(Qt::SHIFT | Qt::Key_F6), -1}}) {
        auto* pane = new QAction(this);
        pane->setShortcut(keys);
        pane->setShortcutContext(Qt::WindowShortcut);
        // The step is copied into the lambda, since the pair it comes from dies with the loop.
        connect(pane, &QAction::triggered, this, [this, step = step] { focusPane(step); });
        addAction(pane);
    }
    // The connection is kept so that the destructor can cut it.
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followQtFocus(now); });
}

TForm::~TForm()
{
    // Qt moves the focus while it takes the widgets down, after this form has
    // stopped being a TForm.
    disconnect(m_focusTracking);
}

void TForm::FocusControl(TWinControl* control, Qt::FocusReason reason)
{
    // This is decided before the assignment. Calling again with the active control still moves
    // Qt's focus but runs no OnEnter.
    const bool entering = control != m_activeControl;
    m_activeControl = control;
    // An inactive visible window is activated first, so that setFocus can take effect; a hidden
    // window is left alone.
    if (!isActiveWindow() && isVisible())
        activateWindow();
    // m_activeControl is already set here, so the focusChanged this raises finds the control
    // active and followQtFocus does not enter it twice.
    control->Widget().setFocus(reason);
    if (entering && control->OnEnter)
        control->OnEnter(control);
}

void TForm::followQtFocus(QWidget* now)
{
    // Tab, a click or the window's activation moved Qt's focus. Only a move to
    // another control than the active one is a move for the program.
    if (!now || now->window() != this)
        return;
    // A widget that is no TWinControl leaves the active control as it is.
    TWinControl* control = TWinControl::FromWidget(now);
    if (control && control != m_activeControl)
        Application->Dispatch([&] { FocusControl(control); });
}

void TForm::focusPane(int step)
{
    // With no panes set, F6 and Shift+F6 do nothing.
    if (m_panes.isEmpty())
        return;
    const int count = int(m_panes.size());
    // An active control that is in no pane counts as being in pane 0. If it is in several panes,
    // the last of them wins.
    int current = 0;
    for (int i = 0; i < count; ++i)
        if (m_panes[i].contains(m_activeControl))
            current = i;
    // The double modulo wraps both ways. With 3 panes, Shift+F6 from pane 0 gives ((0 - 1) % 3 +
    // 3) % 3 = 2, the last pane. Each pane needs at least one control for front().
    TWinControl* next = m_panes[((current + step) % count + count) % count].front();
    Application->Dispatch([&] { FocusControl(next, Qt::ShortcutFocusReason); });
}

TWinControl* TForm::firstTabStop() const
{
    // The walk follows Tab order from the form and ends when it comes back to the form. The first
    // widget that takes Tab focus, is visible within the form, is enabled and is a TWinControl
    // wins.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled())
            if (TWinControl* control = TWinControl::FromWidget(w))
                return control;
    }
    return nullptr;
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for while no control is active centres the window and gives the
    // first focus. A window-manager restore skips both.
    if (event->spontaneous() || m_activeControl)
        return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // The outer frame, not just the client area, is centred on its screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    WindowManager::WatchPositions(windowHandle());
    if (TWinControl* first = firstTabStop())
        Application->Dispatch([&] { FocusControl(first); });
}

int TForm::ClientHeight() const
{
    return m_client->height();
}

void TForm::SetClientHeight(int height)
{
    // The frame's share is kept. With an outer height of 300 and a client height of 270,
    // SetClientHeight(200) gives an outer height of 230.
    SetWindowRect(QRect(pos(), QSize(width(), height + (this->height() - ClientHeight()))));
}

void TForm::SetWindowRect(const QRect& outer)
{
    // Room for the new size first, so that no step asks for a size outside
    // the limits in force; then the limits close on it.
    setMinimumSize(minimumSize().boundedTo(outer.size()));
    // Suppose the size is fixed at 300×200 and the new size is 400×150. The minimum has just
    // become 300×150, and this makes the maximum 400×200, so every size asked for lies within the
    // limits.
    setMaximumSize(maximumSize().expandedTo(outer.size()));
    // When the position is unchanged, only the size is set and the window is not moved.
    if (outer.topLeft() == pos())
        resize(outer.size());
    else
        setGeometry(outer);
    setFixedSize(outer.size());
}

QMenu* TForm::WindowMenu() const
{
    return m_windowMenu;
}

void TForm::ResetWindowMenu()
{
    m_windowMenu->Reset();
}

void TForm::PopupWindowMenu()
{
    m_windowMenu->PopupBelowIcon();
}

void TForm::Minimize()
{
    // A window manager that restores the window without saying so leaves Qt
    // believing it is still minimized, and asking again would do nothing.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    showMinimized();
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The client widget gets the client rectangle the frame computes for the new size.
    m_client->setGeometry(TWindowFrame(size()).ClientRect());
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TWindowFrame::Look look;
    look.caption = windowTitle();
    look.icon = windowIcon();
    look.active = isActiveWindow();
    // The frame button held down is drawn pressed.
    look.pressedButton = m_framePointer->PressedButton();
    TWindowFrame(size()).Paint(painter, palette(), look);
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The form paints its caption and its active look itself, so changes to either need a repaint.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
        update();
    // Window managers offer full screen (and some maximize) whatever the size
    // limits say; the form keeps its size.
    constexpr Qt::WindowStates resized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & resized))
        setWindowState(windowState() & ~resized);
}

void TForm::WMNCHitTest(TWMNCHitTest& Message)
{
    // Screen coordinates become form coordinates before the frame tests them.
    Message.Result = TWindowFrame(size()).HitTest(mapFromGlobal(QPoint(Message.XPos, Message.YPos)));
}

void TForm::WMNCLButtonDblClk(TWMNCLButtonDblClk& Message)
{
    if (Message.HitTest == HTSYSMENU)
        close();
}

int TForm::NonClientHitTest(QPoint globalPosition)
{
    TWMNCHitTest message;
    message.XPos = globalPosition.x();
    message.YPos = globalPosition.y();
    // The handler is virtual, so a subclass's override gives the answer, which is read back from
    // the message.
    Application->Dispatch([&] { WMNCHitTest(message); });
    return message.Result;
}

void TForm::NonClientDoubleClick(QPoint globalPosition)
{
    TWMNCLButtonDblClk message;
    // The hit code comes through NonClientHitTest, so an overridden WMNCHitTest also decides what
    // a double click hits.
    message.HitTest = NonClientHitTest(globalPosition);
    message.XCursor = globalPosition.x();
    message.YCursor = globalPosition.y();
    Application->Dispatch([&] { WMNCLButtonDblClk(message); });
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    // The frame pointer sees every press that reaches the form, and paintEvent draws the button it
    // reports as pressed.
    m_framePointer->Press(*event);
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    m_framePointer->Move(*event);
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    m_framePointer->Release(*event);
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_framePointer->DoubleClick(*event);
}
