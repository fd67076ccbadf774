/*
 * Gives a TFlatComboBox a combo-box interface. The number on its face serves as the Value and,
 * through TAccessibleText's shownText(), as read-only text whose cursor and selection stay at 0.
 * Its one child is the QListView inside the drop-down window, looked up again on every query, and
 * the show-menu action drops the list as the keyboard does.
 */
#include "vcl/accessibility/AccessibleFactories.h"
#include "vcl/accessibility/AccessibleText.h"
#include "vcl/controls/FlatComboBox.h"

#include <QAccessibleWidget>
#include <QListView>

namespace {

// The chooser: a combo box named by its label, whose value and text are the
// number on its face (a screen reader reads it as the text of a combo box),
// and whose one child is its drop-down list.
class TComboBoxAccessible : public QAccessibleWidget, public TAccessibleText {
public:
    explicit TComboBoxAccessible(TFlatComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    TFlatComboBox* combo() const { return static_cast<TFlatComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The text interface is this object through TAccessibleText; every other interface is the
        // widget's ordinary answer.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->Text();
        if (t == QAccessible::Name)
            return combo()->AccessibleCaption();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // Read from the combo on each call, so a client sees the list open and shut as it happens.
        s.expanded = combo()->DroppedDown();
        return s;
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // Index 0 is the drop-down list and any other index gets nullptr; indexOfChild answers 0
        // for that list and -1 for anything else.
        return index == 0 ? QAccessible::queryAccessibleInterface(list()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override
    {
        // Any other action name is ignored.
        if (action == showMenuAction())
            combo()->DropDownFromKeyboard();
    }

    // The face as read-only text.
    using TAccessibleText::text;
    // The face is read-only, so the cursor stays at 0, there is never a selection, and calls that
    // would change either do nothing.
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

protected:
    QString shownText() const override { return combo()->Text(); }

private:
    // findChild gives nullptr when the drop-down window holds no QListView.
    QListView* list() const { return combo()->DropDownWindow()->findChild<QListView*>(); }
};

} // namespace

QAccessibleInterface* ChooserAccessible(const QString&, QObject* object)
{
    auto* combo = qobject_cast<TFlatComboBox*>(object);
    return combo ? new TComboBoxAccessible(combo) : nullptr;
}
