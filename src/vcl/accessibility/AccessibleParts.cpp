/*
 * Parts keep their owner through a QPointer: once it goes they report invalid, invisible and an
 * empty rectangle. TAccessibleParts registers each part with Qt when first asked for and deletes
 * them all by id when it is destroyed.
 */
#include "vcl/accessibility/AccessibleParts.h"

TAccessiblePart::TAccessiblePart(QWidget* owner)
    : m_owner(owner)
{
}

QWindow* TAccessiblePart::window() const
{
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TAccessiblePart::parent() const
{
    return QAccessible::queryAccessibleInterface(m_owner.data());
}

QAccessible::State TAccessiblePart::state() const
{
    QAccessible::State s;
    // Only invisibility is set here; subclasses add their own flags.
    s.invisible = !m_owner || !m_owner->isVisible();
    return s;
}

QRect TAccessiblePart::rect() const
{
    if (!m_owner)
        return {};
    const QRect local = localRect();
    // Only the top-left corner is mapped to global coordinates; the size is kept.
    return QRect(m_owner->mapToGlobal(local.topLeft()), local.size());
}

TAccessibleParts::TAccessibleParts(Make make)
    : m_make(std::move(make))
{
}

TAccessibleParts::~TAccessibleParts()
{
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* TAccessibleParts::At(int index) const
{
    if (index < 0)
        return nullptr;
    // Asking first for index 3 makes parts 0 to 3, so ids stay in index order and IndexOf can
    // return a vector position.
    while (int(m_ids.size()) <= index)
        m_ids.push_back(QAccessible::registerAccessibleInterface(m_make(int(m_ids.size()))));
    return QAccessible::accessibleInterface(m_ids[size_t(index)]);
}

int TAccessibleParts::IndexOf(const QAccessibleInterface* child) const
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (QAccessible::accessibleInterface(m_ids[i]) == child)
            return int(i);
    return -1;
}
