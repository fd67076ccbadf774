#pragma once
// What a screen reader should say after an action whose result shows only on
// the screen: a track added, a search run. Qt 6.4 has no announcement call,
// and the property changes it reports reach screen readers without their new
// text; what screen readers do speak at once is a notification that shows
// itself. So the texts gathered while the program handles an action are
// shown, once it is idle again, as a notification that only assistive
// technology sees: nothing is added to the window.
//
// Each form has one, whose notification is a child of the form's accessible
// tree; the program says what to announce, the announcer only delivers it.
#include <QAccessible>
#include <QObject>
#include <QStringList>

class QWidget;

class TAnnouncer : public QObject {
    Q_OBJECT
public:
    // The notification lives in `window`, which owns the announcer.
    explicit TAnnouncer(QWidget* window);
    ~TAnnouncer() override;
    TAnnouncer(const TAnnouncer&) = delete;
    TAnnouncer& operator=(const TAnnouncer&) = delete;

    // Adds a text to what is said once the program is idle.
    void Announce(const QString& text);

    // The notification's interface, for the window's own to list among its
    // children; none once Qt has let its interfaces go.
    QAccessibleInterface* Notification() const;

private:
    void schedule();
    void present();

    QStringList m_pending;
    // Qt keeps the interface; the announcer knows it by its id alone.
    QAccessible::Id m_notification;
    bool m_scheduled = false;
};
