/*
 * Texts given to Announce are gathered in m_pending, and schedule arms at most one zero-delay
 * timer at a time through m_scheduled. When the event loop is idle again, present joins the
 * gathered texts and puts them on one notification interface. That interface is registered with Qt
 * at construction and known only by its id until the destructor deletes it. present then sends
 * NameChanged before ObjectShow, in that order.
 */
#include "vcl/controls/Announcer.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

// The notification: a text in its window that only assistive technology
// finds, and only when it shows itself.
class TNotificationAccessible : public QAccessibleInterface {
public:
    explicit TNotificationAccessible(QWidget* window)
        : m_window(window)
    {
    }

    QString Text;

    // The QPointer empties when the window is destroyed, so the interface reports itself invalid
    // from then on rather than reaching a deleted window.
    bool isValid() const override { return m_window; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_window.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        // Nothing to find before the first announcement.
        QAccessible::State s;
        // An empty Text keeps the notification invisible; present never stores an empty text, so
        // it stays visible after the first announcement.
        s.invisible = Text.isEmpty();
        return s;
    }

private:
    QPointer<QWidget> m_window;
};

TAnnouncer::TAnnouncer(QWidget* window)
    : QObject(window)
    , m_notification(QAccessible::registerAccessibleInterface(new TNotificationAccessible(window)))
{
}

TAnnouncer::~TAnnouncer()
{
    QAccessible::deleteAccessibleInterface(m_notification);
}

QAccessibleInterface* TAnnouncer::Notification() const
{
    return QAccessible::accessibleInterface(m_notification);
}

void TAnnouncer::Announce(const QString& text)
{
    if (text.isEmpty())
        return;
    m_pending << text;
    schedule();
}

void TAnnouncer::schedule()
{
    // std::exchange returns the old flag, so a second Announce before the timer fires only appends
    // its text to the same batch.
    if (std::exchange(m_scheduled, true))
        return;
    QTimer::singleShot(0, this, &TAnnouncer::present);
}

void TAnnouncer::present()
{
    // Cleared before the early return so that a later Announce arms a new timer even when nothing
    // could be shown.
    m_scheduled = false;
    // Taking the list empties it for the next batch; "A" and "B" become "A。B".
    const QString text = std::exchange(m_pending, {}).join(QStringLiteral("。"));
    // The cast holds because the id was registered with a TNotificationAccessible; a null result,
    // once Qt has deleted its interfaces, drops the text.
    auto* notification = static_cast<TNotificationAccessible*>(Notification());
    if (text.isEmpty() || !notification)
        return;
    notification->Text = text;
    // Screen readers keep the names they have read: Orca 48 reads the one
    // it kept when the same notification shows again, unless told first.
    QAccessibleEvent renamed(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
