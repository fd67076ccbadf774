#include "vcl/controls/DropDownList.h"
#include "vcl/text/Classes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TDropDownList::TDropDownList(QWidget* anchor, TStrings* items)
    : QFrame(anchor, Qt::ToolTip)
    , m_anchor(anchor)
    , m_items(items)
    , m_view(new QListView(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_view);
    m_view->setMinimumSize(1, 1);
    m_view->setModel(items);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setUniformItemSizes(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    setFocusProxy(m_view);
    connect(m_view, &QListView::entered, this, [this](const QModelIndex& index) { Highlight(index.row()); });
}

void TDropDownList::Open(TDropDownInput input, int width, int rows, const QString& name)
{
    m_input = input;
    // A pop-up takes the keyboard and the pointer; a tool-tip window takes
    // neither, so that keys go on to the field that has the focus.
    const Qt::WindowType type = input == TDropDownInput::Keyboard ? Qt::Popup : Qt::ToolTip;
    if (windowType() != type)
        setWindowFlags(type);
    m_view->setFont(m_anchor->font());
    m_view->setAccessibleName(name);
    const int rowHeight = m_items->Count() > 0 ? m_view->sizeHintForRow(0) : m_view->fontMetrics().height();
    const int shown = std::clamp(m_items->Count(), 1, rows);
    setGeometry(placement(QSize(width, shown * rowHeight + 2)));
    show();
    if (input == TDropDownInput::Keyboard)
        m_view->setFocus(Qt::PopupFocusReason);
    // The view makes its first row current as it takes the focus; the
    // highlight alone decides where Down goes.
    Highlight(Highlighted());
}

QRect TDropDownList::placement(QSize size) const
{
    // Below the anchor, or above it when the screen ends too soon below.
    const QPoint below = m_anchor->mapToGlobal(QPoint(0, m_anchor->height()));
    QRect rect(below, size);
    const QScreen* screen = m_anchor->screen();
    if (screen && rect.bottom() > screen->availableGeometry().bottom()) {
        const QPoint above = m_anchor->mapToGlobal(QPoint(0, 0));
        if (above.y() - size.height() >= screen->availableGeometry().top())
            rect.moveBottomLeft(above - QPoint(0, 1));
    }
    return rect;
}

void TDropDownList::Highlight(int row)
{
    if (row < 0 || row >= m_items->Count()) {
        m_view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_items->index(row);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(index);
}

int TDropDownList::Highlighted() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

bool TDropDownList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid()) {
            emit Picked(index.row());
            return true;
        }
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Highlighted() >= 0) {
            emit Picked(Highlighted());
            return true;
        }
        // The keys that open the list close it again, as on the usual combo boxes.
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))) {
            hide();
            return true;
        }
    }
    if (m_input == TDropDownInput::Pointer && isVisible())
        return closesOnApplicationEvent(watched, event);
    return QFrame::eventFilter(watched, event);
}

// While the list is open after a press, it watches the whole application:
// the pointer and the keyboard are not its own.
bool TDropDownList::closesOnApplicationEvent(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press outside the list only closes it, as one on the chooser
        // does, which must not open it again. Taken where it reaches a
        // window, before Qt gives a field the focus or opens a menu for it;
        // Qt passes no release on without its press.
        if (!watched->isWindowType() || watched == windowHandle())
            return false;
        hide();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        hide();
        return true;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::WindowDeactivate:
        if (watched == m_anchor->window())
            hide();
        return false;
    default:
        return false;
    }
}

void TDropDownList::mousePressEvent(QMouseEvent* event)
{
    // As a pop-up, it gets the presses outside it first: one on the anchor
    // closes the list without opening it again; one anywhere else just
    // closes it.
    const QPoint global = event->globalPosition().toPoint();
    if (m_anchor->rect().contains(m_anchor->mapFromGlobal(global)))
        setAttribute(Qt::WA_NoMouseReplay);
    QFrame::mousePressEvent(event);
}

void TDropDownList::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (m_input == TDropDownInput::Pointer)
        qApp->installEventFilter(this);
}

void TDropDownList::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    qApp->removeEventFilter(this);
    // The anchor draws whether the list is open.
    m_anchor->update();
}
