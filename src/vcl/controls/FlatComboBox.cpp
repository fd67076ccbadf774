/*
 * Implements the chooser on a TDropDownList created with the chooser as its anchor and sharing its
 * Items. The list's highlight serves as ItemIndex, and its Picked signal comes back to pick, which
 * puts the item's text on the face, closes the list and tells assistive technology. A left press
 * gives the focus and then opens the list for the pointer; the keyboard path opens it for keys or
 * closes it. DroppedDown is the list's visibility, which also decides whether the arrow is drawn
 * sunken.
 */
#include "vcl/controls/FlatComboBox.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/DropDownList.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOption>

TFlatComboBox::TFlatComboBox(QWidget* parent)
    : QWidget(parent)
    , TWinControl(static_cast<QWidget&>(*this))
    , Items(new TStrings)
    , m_list(nullptr)
{
    // Gives Items a QObject parent, so Qt deletes it with the chooser.
    Items->setParent(this);
    // The chooser takes the focus only through its own press handling, so
    // that OnEnter runs once per press, whether or not the window is active.
    setFocusPolicy(Qt::NoFocus);
    m_list = new TDropDownList(this, Items);
    // Picked leaves the list open; pick is what closes it.
    connect(m_list, &TDropDownList::Picked, this, &TFlatComboBox::pick);
}

TFlatComboBox::~TFlatComboBox() = default;

int TFlatComboBox::ItemIndex() const
{
    // This can differ from Text: SetItemIndex moves the highlight but leaves the face as it is.
    return m_list->Highlighted();
}

void TFlatComboBox::SetItemIndex(int index)
{
    m_list->Highlight(index);
}

bool TFlatComboBox::DroppedDown() const
{
    return m_list->isVisible();
}

QWidget* TFlatComboBox::DropDownWindow() const
{
    return m_list;
}

void TFlatComboBox::mousePressEvent(QMouseEvent* event)
{
    // Other buttons neither focus the chooser nor open the list.
    if (event->button() != Qt::LeftButton)
        return;
    FocusOnPress();
    // Runs after FocusOnPress, so the list opens even if OnEnter has moved the focus elsewhere.
    DropDown();
}

void TFlatComboBox::DropDown()
{
    if (!DroppedDown())
        m_list->Open(TDropDownInput::Pointer, DropDownWidth, DropDownCount, AccessibleCaption());
}

void TFlatComboBox::DropDownFromKeyboard()
{
    // A second Alt+Down or F4 closes the list instead of reopening it.
    if (DroppedDown()) {
        m_list->hide();
        return;
    }
    FocusOnPress();
    m_list->Open(TDropDownInput::Keyboard, DropDownWidth, DropDownCount, AccessibleCaption());
}

void TFlatComboBox::AddDropDownKeys(TWinControl* control)
{
    for (const QKeySequence& keys : {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F4)}) {
        // WidgetShortcut fires only while the control's own widget has the focus, and the
        // control's widget is the shortcut's parent.
        auto* shortcut = new QShortcut(keys, &control->Widget(), nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, &TFlatComboBox::DropDownFromKeyboard);
    }
}

void TFlatComboBox::pick(int index)
{
    // The highlight is set before hiding, so ItemIndex matches the pick.
    m_list->Highlight(index);
    // This is the only place m_text changes.
    m_text = Items->Strings(index);
    m_list->hide();
    repaint();
    QAccessibleValueChangeEvent changed(this, m_text);
    QAccessible::updateAccessibility(&changed);
    // OnClick runs on every pick, including a pick of the item already shown.
    if (OnClick)
        Application->Dispatch([this] { OnClick(this); });
}

QString TFlatComboBox::AccessibleCaption() const
{
    // A name of "Count" with "8" on the face gives "Count 8"; before the first pick it is the name
    // alone.
    return m_text.isEmpty() ? accessibleName() : accessibleName() + u' ' + m_text;
}

void TFlatComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // A 13-pixel strip on the right holds the arrow, and the text is clipped before it.
    const int arrowWidth = 13;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(3, 0, -arrowWidth, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    QStyleOption arrow;
    arrow.initFrom(this);
    // The arrow stays inside the 1-pixel border: on a 42-pixel chooser it spans x 29 to 40, and
    // the border is at 41.
    arrow.rect = QRect(width() - arrowWidth, 1, arrowWidth - 1, height() - 2);
    if (DroppedDown())
        arrow.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
}
