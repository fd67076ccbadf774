/*
 * Gives Qt's accessibility layer interfaces for the program's own controls through one factory,
 * which InstallAccessibility installs. The factory picks by type. Uniform list views get
 * TListAccessible, and group boxes expose only their shown children. The flat chooser reports its
 * face text as its value and has its drop-down list as its one child. A form lists four frame
 * parts after its widgets. The frame parts have no QObject, so the form's interface registers them
 * for ids when it is made and deletes them when it goes.
 */
#include "vcl/Accessibility.h"
#include "vcl/FlatComboBox.h"
#include "vcl/Forms.h"
#include "vcl/ListAccessible.h"
#include "vcl/StdCtrls.h"
#include "vcl/UniformListView.h"
#include "vcl/WindowFrame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QListView>
#include <QPointer>

namespace {

// The chooser: a combo box whose value is the number on its face and whose
// one child is its drop-down list.
class TComboBoxAccessible : public QAccessibleWidget {
public:
    explicit TComboBoxAccessible(TFlatComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    TFlatComboBox* combo() const { return static_cast<TFlatComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // The value is the text on the chooser's face, the same text FlatComboBox1Click reads as
        // the count to search.
        if (t == QAccessible::Value)
            return combo()->Text();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The list is looked up in the drop-down window on each call, and indexOfChild compares
        // against the same lookup, so the two agree on index 0.
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->DropDownWindow()->findChild<QListView*>())
                          : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == combo()->DropDownWindow()->findChild<QListView*>() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override
    {
        // The show-menu action opens the list through DropDown.
        if (action == showMenuAction())
            combo()->DropDown();
    }
};

// One of the parts the frame draws: the window-menu icon and the three buttons.
class TFramePartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TFramePartAccessible(TForm* form, int hitTest)
        : m_form(form)
        , m_hitTest(hitTest)
    {
    }

    // The form is held by QPointer: once it is destroyed, the part is invalid, has no window,
    // gives an empty rect and reads as invisible.
    bool isValid() const override { return m_form; }
    // With no object, Qt reaches a part only through the id TFormAccessible registers for it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_form ? m_form->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_form.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        // Only the name is given; the default case covers HTCLOSE, the last of the four parts
        // made.
        if (t != QAccessible::Name)
            return {};
        switch (m_hitTest) {
        case HTSYSMENU: return QStringLiteral("ウィンドウメニュー");
        case HTMINBUTTON: return QStringLiteral("最小化");
        case HTMAXBUTTON: return QStringLiteral("最大化");
        default: return QStringLiteral("閉じる");
        }
    }
    QAccessible::Role role() const override
    {
        return m_hitTest == HTSYSMENU ? QAccessible::ButtonMenu : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // The maximize part reads as disabled, offers no action, and doAction ignores it.
        s.disabled = m_hitTest == HTMAXBUTTON;
        s.invisible = !m_form || !m_form->isVisible();
        return s;
    }
    QRect rect() const override
    {
        if (!m_form)
            return {};
        // The frame's rectangles are computed from the form's size in form coordinates, then
        // mapped to the screen, since rect() is in global coordinates.
        const TWindowFrame frame(m_form->size());
        const QRect local = m_hitTest == HTSYSMENU ? frame.IconRect()
            : m_hitTest == HTMINBUTTON             ? frame.MinimizeRect()
            : m_hitTest == HTMAXBUTTON             ? frame.MaximizeRect()
                                                   : frame.CloseRect();
        return QRect(m_form->mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; any other type asked for gets null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return m_hitTest == HTMAXBUTTON ? QStringList() : QStringList {pressAction()};
    }
    void doAction(const QString& action) override
    {
        if (!m_form || action != pressAction())
            return;
        if (m_hitTest == HTSYSMENU)
            m_form->PopupWindowMenu();
        else if (m_hitTest == HTMINBUTTON)
            m_form->showMinimized();
        else if (m_hitTest == HTCLOSE)
            m_form->close();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TForm> m_form;
    int m_hitTest;
};

// The form: its widgets, then the parts its frame draws.
class TFormAccessible : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
        // This order of registering sets the parts' child order after the widgets; the ids are
        // owned here and released in the destructor.
        for (int part : {HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE})
            m_parts.push_back(QAccessible::registerAccessibleInterface(new TFramePartAccessible(form, part)));
    }
    ~TFormAccessible() override
    {
        for (QAccessible::Id id : m_parts)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(m_parts.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Widgets come first, then the parts: with 2 widgets, index 2 is the window-menu part, 5
        // the close part, and 6 or more gives null.
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        return index - widgets < int(m_parts.size()) ? QAccessible::accessibleInterface(m_parts[size_t(index - widgets)])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        // Parts are matched by interface identity, since their object() is null; any other child
        // is left to the base class.
        for (size_t i = 0; i < m_parts.size(); ++i)
            if (QAccessible::accessibleInterface(m_parts[i]) == child)
                return widgets + int(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::vector<QAccessible::Id> m_parts;
};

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
    // Counted from shown() on every call, so count, child and index follow visibility as it
    // changes, and the hidden store lists never appear.
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = shown();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A child whose object is no widget, or not a shown one, gets -1 from indexOf.
        return child ? int(shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QWidgetList shown() const
    {
        QWidgetList out;
        // isHidden is the widget's own hidden flag, so children of a group not yet on screen still
        // count, while children that are separate windows are left out.
        for (QObject* object : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(object); w && !w->isWindow() && !w->isHidden())
                out << w;
        return out;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object)
{
    // Types are tried in this order; nullptr for any other object leaves it to Qt's default
    // interfaces.
    if (auto* list = dynamic_cast<TUniformListView*>(object))
        return new TListAccessible(list);
    if (auto* group = dynamic_cast<TGroupBox*>(object))
        return new TGroupAccessible(group);
    if (auto* combo = dynamic_cast<TFlatComboBox*>(object))
        return new TComboBoxAccessible(combo);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new TFormAccessible(form);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    // std::exchange sets the flag and returns its old value, so only the first call installs the
    // factory.
    if (!std::exchange(installed, true))
        QAccessible::installFactory(factory);
}
