#include "vcl/frame/WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

// On X11 the form speaks the window managers' common protocol (EWMH) itself
// where Qt's own calls fall short: Qt hands a move over at the last pointer
// position rather than the press, and has no keyboard move. Elsewhere Qt's
// calls are all there is.
namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// The connection to the X server, or nullptr on any other window system.
xcb_connection_t* x11()
{
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto* native = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, false, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool windowManagerSupports(xcb_connection_t* c, xcb_atom_t feature)
{
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, false, rootWindow(c), atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, feature) != atoms + count;
}

// A global position in Qt's pixels as the window system counts them. Qt keeps
// each screen's top-left corner in the window system's pixels and scales
// from there.
QPoint nativePosition(const QWindow* window, QPointF position)
{
    const QPointF origin = window->screen()->geometry().topLeft();
    return (origin + (position - origin) * window->devicePixelRatio()).toPoint();
}

// _NET_WM_MOVERESIZE directions.
constexpr std::uint32_t moveDirection = 8;
constexpr std::uint32_t keyboardMoveDirection = 10;
constexpr std::uint32_t cancelDirection = 11;

std::uint32_t resizeDirection(Qt::Edges edges)
{
    const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
    const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
    if (top)
        return left ? 0 : right ? 2 : 1;
    if (bottom)
        return left ? 6 : right ? 4 : 5;
    return left ? 7 : 3;
}

void sendMoveResize(xcb_connection_t* c, QWindow* window, QPoint nativePress, std::uint32_t direction,
                    std::uint32_t button)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom(c, "_NET_WM_MOVERESIZE");
    message.data.data32[0] = std::uint32_t(nativePress.x());
    message.data.data32[1] = std::uint32_t(nativePress.y());
    message.data.data32[2] = direction;
    message.data.data32[3] = button;
    message.data.data32[4] = 1; // from an application
    // The window manager cannot grab the pointer while the press holds it for us.
    if (button != 0)
        xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_send_event(c, false, rootWindow(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

bool canMoveResize(xcb_connection_t* c)
{
    return c && windowManagerSupports(c, atom(c, "_NET_WM_MOVERESIZE"));
}

} // namespace

namespace WindowManager {

bool StartMoveResize(QWindow* window, Qt::Edges edges, QPoint pressPosition)
{
    if (!window)
        return false;
    if (xcb_connection_t* c = x11()) {
        if (!canMoveResize(c))
            return false;
        sendMoveResize(c, window, nativePosition(window, pressPosition),
                       edges ? resizeDirection(edges) : moveDirection, XCB_BUTTON_INDEX_1);
        return true;
    }
    return edges ? window->startSystemResize(edges) : window->startSystemMove();
}

void CancelMoveResize(QWindow* window)
{
    if (xcb_connection_t* c = x11(); c && window)
        sendMoveResize(c, window, {}, cancelDirection, 0);
}

bool StartKeyboardMove(QWindow* window)
{
    xcb_connection_t* c = x11();
    if (!window || !canMoveResize(c))
        return false;
    sendMoveResize(c, window, nativePosition(window, QCursor::pos()), keyboardMoveDirection, 0);
    return true;
}

void SyncPosition(QWindow* window)
{
    xcb_connection_t* c = x11();
    if (!c || !window || !window->handle())
        return;
    const auto id = xcb_window_t(window->winId());
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    if (!geometry)
        return;
    const auto origin = owned(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, geometry->root, 0, 0), nullptr));
    if (!origin)
        return;
    const QPoint believed = nativePosition(window, window->geometry().topLeft());
    const qreal rounding = window->devicePixelRatio() - 0.5;
    if (std::abs(believed.x() - origin->dst_x) <= rounding && std::abs(believed.y() - origin->dst_y) <= rounding)
        return;
    // Told as the window manager would tell it: a synthetic ConfigureNotify
    // carries the position in root coordinates. Sent to no event mask, it
    // reaches only the client that made the window, that is Qt. (Asking for
    // the position instead would ask the window manager to move the window,
    // which may be placing it at this very moment.)
    xcb_configure_notify_event_t notify {};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = id;
    notify.window = id;
    notify.above_sibling = XCB_NONE;
    notify.x = origin->dst_x;
    notify.y = origin->dst_y;
    notify.width = geometry->width;
    notify.height = geometry->height;
    xcb_send_event(c, false, id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

} // namespace WindowManager

namespace {

// Checks a window's position once Qt has handled the event that may have
// moved it: a map, a reparenting, or a configure notification, true or
// synthetic, whose position Qt may have taken at a moment when it was wrong.
class StructureWatch : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t window = XCB_NONE;
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: window = reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window; break;
        case XCB_REPARENT_NOTIFY: window = reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window; break;
        case XCB_MAP_NOTIFY: window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window; break;
        default: return false;
        }
        for (QWindow* watched : std::as_const(windows))
            if (watched && xcb_window_t(watched->winId()) == window)
                QTimer::singleShot(0, watched, [watched] { WindowManager::SyncPosition(watched); });
        return false;
    }

    QList<QPointer<QWindow>> windows;
};

// A pointer event carries its position both in the window and on the screen
// as the window system sees them; their difference is where the window is.
class PointerWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Enter || type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
            auto* window = static_cast<QWindow*>(watched);
            const auto* pointer = static_cast<const QSinglePointEvent*>(event);
            const QPointF origin = pointer->globalPosition() - pointer->position();
            if ((origin - QPointF(window->position())).manhattanLength() >= 1)
                WindowManager::SyncPosition(window);
        }
        return false;
    }
};

// Goes with the application, while its event dispatcher is still there.
StructureWatch& structureWatch()
{
    static QPointer<StructureWatch> watch;
    if (!watch) {
        watch = new StructureWatch(qGuiApp);
        qGuiApp->installNativeEventFilter(watch);
    }
    return *watch;
}

} // namespace

void WindowManager::WatchPositions(QWindow* window)
{
    if (!window || !x11())
        return;
    StructureWatch& watch = structureWatch();
    watch.windows.removeAll(nullptr);
    if (watch.windows.contains(window))
        return;
    watch.windows << window;
    window->installEventFilter(new PointerWatch(window));
}
