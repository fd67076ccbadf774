/*
 * TControl forwards bounds, visibility and painting to the widget it refers to. TWinControl routes
 * the keyboard focus through the TForm that is its widget's top-level window.
 */
#include "vcl/controls/Controls.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Forms.h"

TControl::TControl(QWidget& widget)
    : m_widget(widget)
{
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    m_widget.setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible)
{
    m_widget.setVisible(visible);
}

void TControl::Repaint()
{
    m_widget.repaint();
}

TForm* TWinControl::Form() const
{
    // Null when the top-level window is not a TForm; SetFocus then does nothing and Focused is
    // false.
    return qobject_cast<TForm*>(Widget().window());
}

void TWinControl::SetFocus()
{
    if (TForm* form = Form())
        form->FocusControl(this);
}

bool TWinControl::Focused() const
{
    const TForm* form = Form();
    return form && form->ActiveControl() == this;
}

void TWinControl::FocusOnPress()
{
    TForm* form = Form();
    // Skipped when the form already counts this control as active, so a press after Qt's own focus
    // change enters it only once.
    if (form && !Focused())
        Application->Dispatch([&] { form->FocusControl(this, Qt::MouseFocusReason); });
}

TWinControl* TWinControl::FromWidget(QWidget* widget)
{
    // Walks up from an inner widget but stops at its top-level window, so a control in another
    // window is never returned.
    for (; widget; widget = widget->parentWidget()) {
        if (auto* control = dynamic_cast<TWinControl*>(widget))
            return control;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}
