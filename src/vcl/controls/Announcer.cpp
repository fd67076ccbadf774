#include "vcl/controls/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

// The notification: a text in the active window that only assistive
// technology finds, and only when it shows itself.
class TNotificationAccessible : public QAccessibleInterface {
public:
    QString Text;

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        const QWidget* active = QApplication::activeWindow();
        return active ? active->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        QWidget* active = QApplication::activeWindow();
        return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? Text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

TAnnouncer& TAnnouncer::Instance()
{
    static auto* instance = new TAnnouncer;
    return *instance;
}

TAnnouncer::TAnnouncer()
    : m_notification(new TNotificationAccessible)
{
    setParent(qApp);
    QAccessible::registerAccessibleInterface(m_notification);
}

void TAnnouncer::Announce(const QString& text)
{
    if (text.isEmpty())
        return;
    m_pending << text;
    schedule();
}

void TAnnouncer::AnnounceLater(QObject* source, std::function<void()> settle)
{
    m_settles.append({source, std::move(settle)});
    schedule();
}

void TAnnouncer::schedule()
{
    if (std::exchange(m_scheduled, true))
        return;
    QTimer::singleShot(0, this, &TAnnouncer::present);
}

void TAnnouncer::present()
{
    m_scheduled = false;
    for (const auto& [source, settle] : std::exchange(m_settles, {}))
        if (source)
            settle();
    const QString text = std::exchange(m_pending, {}).join(QStringLiteral("。"));
    if (text.isEmpty())
        return;
    m_last = text;
    m_notification->Text = text;
    // Screen readers keep the names they have read: Orca 48 reads the one
    // it kept when the same notification shows again, unless told first.
    QAccessibleEvent renamed(m_notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(m_notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
