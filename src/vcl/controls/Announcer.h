#pragma once
// What a screen reader should say after an action whose result shows only on
// the screen: a track added, a search run. Qt 6.4 has no announcement call,
// and the property changes it reports reach screen readers without their new
// text; what screen readers do speak at once is a notification that shows
// itself. So the texts gathered while the program handles an action are
// shown, once it is idle again, as a notification that only assistive
// technology sees: nothing is added to the window.
//
// It belongs to the controls, which call it; it reaches screen readers
// through Qt alone and needs none of the accessibility library's factories.
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class TNotificationAccessible;

class TAnnouncer : public QObject {
    Q_OBJECT
public:
    static TAnnouncer& Instance();

    // Adds a text to what is said once the program is idle.
    void Announce(const QString& text);
    // Runs `settle` first when the program is idle, before the texts are
    // joined: for controls that announce the net result of many changes.
    void AnnounceLater(QObject* source, std::function<void()> settle);

    // The text presented last.
    QString LastAnnouncement() const { return m_last; }

private:
    TAnnouncer();
    void schedule();
    void present();

    QStringList m_pending;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_settles;
    TNotificationAccessible* m_notification;
    QString m_last;
    bool m_scheduled = false;
};
