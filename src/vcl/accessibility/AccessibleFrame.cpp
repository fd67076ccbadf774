/*
 * Describes a TForm as a window whose children are, in order, its widgets, the four parts its
 * frame draws, and the announcer's notification when there is one. Each frame part is a
 * TFramePartAccessible made on first request through TAccessibleParts; it keeps the hit-test code
 * that picks its name, role, state, action and rectangle, the rectangle coming from a TWindowFrame
 * built from the form's size at the moment of the query.
 */
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/accessibility/AccessibleParts.h"
#include "vcl/controls/Announcer.h"
#include "vcl/controls/Forms.h"
#include "vcl/frame/WindowFrame.h"

#include <QAccessibleWidget>

namespace {

// One of the parts the frame draws: the window-menu icon and the three buttons.
class TFramePartAccessible : public TAccessiblePart, public QAccessibleActionInterface {
public:
    TFramePartAccessible(TForm* form, int hitTest)
        : TAccessiblePart(form)
        , m_hitTest(hitTest)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        switch (m_hitTest) {
        case HTSYSMENU: return QStringLiteral("ウィンドウメニュー");
        case HTMINBUTTON: return QStringLiteral("最小化");
        case HTMAXBUTTON: return QStringLiteral("最大化");
        // The default case names HTCLOSE, the last of framePartCodes.
        default: return QStringLiteral("閉じる");
        }
    }
    QAccessible::Role role() const override
    {
        return m_hitTest == HTSYSMENU ? QAccessible::ButtonMenu : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = TAccessiblePart::state();
        // The maximize part always reports disabled and offers no action, matching the disabled
        // Maximize entry of the window menu.
        s.disabled = m_hitTest == HTMAXBUTTON;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other type gets nullptr.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return m_hitTest == HTMAXBUTTON ? QStringList() : QStringList {pressAction()};
    }
    void doAction(const QString& action) override
    {
        // owner() comes from a QPointer, so a form already destroyed gives null and the press is
        // ignored.
        TForm* form = static_cast<TForm*>(owner());
        if (!form || action != pressAction())
            return;
        // The window menu pops up just under the icon, as it does from the frame itself.
        if (m_hitTest == HTSYSMENU)
            form->PopupWindowMenu();
        else if (m_hitTest == HTMINBUTTON)
            form->Minimize();
        else if (m_hitTest == HTCLOSE)
            form->close();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QRect localRect() const override
    {
        // Built from the current size on every call, so the rectangles follow a resize.
        const TWindowFrame frame(owner()->size());
        switch (m_hitTest) {
        case HTSYSMENU: return frame.IconRect();
        case HTMINBUTTON: return frame.MinimizeRect();
        case HTMAXBUTTON: return frame.MaximizeRect();
        default: return frame.CloseRect();
        }
    }

private:
    int m_hitTest;
};

// This order fixes the indices: part i made by TAccessibleParts is framePartCodes[i].
constexpr int framePartCodes[] = {HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE};
constexpr int framePartCount = int(std::size(framePartCodes));

// The form: its widgets, the parts its frame draws, then the notification
// of its announcements.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm* form)
        : QAccessibleWidget(form, QAccessible::Window)
        , m_parts([form](int index) { return new TFramePartAccessible(form, framePartCodes[index]); })
    {
    }

    // Example: with 5 widgets and a notification, children 0 to 4 are widgets, 5 to 8 the frame
    // parts and 9 the notification, 10 in all.
    int childCount() const override { return QAccessibleWidget::childCount() + framePartCount + (notification() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        if (index - widgets < framePartCount)
            return m_parts.At(index - widgets);
        return index - widgets == framePartCount ? notification() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        // The null check keeps a null child from matching the notification slot of a form that has
        // no notification.
        if (child && child == notification())
            return widgets + framePartCount;
        // Anything that is neither the notification nor a part is looked up among the widgets.
        const int part = m_parts.IndexOf(child);
        return part >= 0 ? widgets + part : QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface* notification() const { return static_cast<TForm*>(widget())->Announcer().Notification(); }

    TAccessibleParts m_parts;
};

} // namespace

QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    auto* form = qobject_cast<TForm*>(object);
    return form ? new TFormAccessible(form) : nullptr;
}
