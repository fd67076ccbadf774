/*
 * Reports a TGroupBox as a grouping named by its title, whose children are only the direct child
 * widgets that are neither windows nor hidden. The list is rebuilt from the widget's children on
 * every query, so showing or hiding a control shifts the indices at once and the three child
 * methods always agree.
 */
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/controls/StdCtrls.h"

#include <QAccessibleWidget>

namespace {

// A group box exposes only the controls it shows: the program keeps data in
// hidden list boxes, which are no part of the user interface.
class TGroupAccessible : public QAccessibleWidget {
public:
    explicit TGroupAccessible(TGroupBox* group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<TGroupBox*>(widget())->title();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A child with no widget object, or one not in the shown list, gives -1 through indexOf.
        return child ? int(shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QWidgetList shown() const
    {
        QWidgetList out;
        for (QObject* object : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(object); w && !w->isWindow() && !w->isHidden())
                out << w;
        return out;
    }
};

} // namespace

QAccessibleInterface* GroupAccessible(const QString&, QObject* object)
{
    auto* group = qobject_cast<TGroupBox*>(object);
    return group ? new TGroupAccessible(group) : nullptr;
}
