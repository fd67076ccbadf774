/*
 * Keeps a list of strings and presents it as a one-column Qt item model, so views show it
 * directly. Each change goes through insertAt, Delete or Clear, which announce row insertions,
 * removals or resets to views unless a BeginUpdate batch is open. The outermost BeginUpdate starts
 * one model reset and tells the owner, and the matching EndUpdate ends it. Sorted lists keep
 * ascending order on Add and when sorting is switched on.
 */
#include "vcl/Classes.h"
#include "vcl/SysUtils.h"

#include <algorithm>
#include <new>

namespace {
const QString insertLineError = QStringLiteral("行を挿入できません");
}

TStrings::TStrings(TStringsOwner* owner)
    : m_owner(owner)
{
}

QString TStrings::Strings(int index) const
{
    // Out-of-range reads throw rather than return an empty string; with three items, index 3
    // throws.
    if (index < 0 || index >= Count())
        throw EStringListError(Format(QStringLiteral("リストのインデックスが範囲を超えています (%d)"), {index}));
    return m_items[index];
}

int TStrings::Add(const QString& text)
{
    int index = Count();
    // Texts that arrive in order need one comparison each.
    if (m_sorted && !m_items.isEmpty() && text < m_items.constLast())
        index = int(std::upper_bound(m_items.cbegin(), m_items.cend(), text) - m_items.cbegin());
    insertAt(index, text);
    return index;
}

void TStrings::Insert(int index, const QString& text)
{
    if (index < 0 || index > Count())
        throw EOutOfResources(insertLineError);
    insertAt(index, text);
}

void TStrings::insertAt(int index, const QString& text)
{
    // Inside a batch the outer reset already covers the change, so no per-row signals go out.
    const bool signal = m_updateCount == 0;
    if (signal)
        beginInsertRows({}, index, index);
    try {
        m_items.insert(index, text);
    } catch (const std::bad_alloc&) {
        // The begin call has already gone out, so it is closed before the error leaves, keeping
        // begin and end paired for views.
        if (signal)
            endInsertRows();
        throw EOutOfResources(insertLineError);
    }
    if (signal)
        endInsertRows();
}

void TStrings::Delete(int index)
{
    // Unlike Strings, an out-of-range delete is ignored.
    if (index < 0 || index >= Count())
        return;
    const bool signal = m_updateCount == 0;
    if (signal)
        beginRemoveRows({}, index, index);
    m_items.removeAt(index);
    if (signal)
        endRemoveRows();
}

void TStrings::Clear()
{
    if (m_items.isEmpty())
        return;
    const bool signal = m_updateCount == 0;
    if (signal)
        beginResetModel();
    m_items.clear();
    if (signal)
        endResetModel();
}

void TStrings::BeginUpdate()
{
    // Only the outermost call starts the reset; nested calls only count.
    if (m_updateCount++ > 0)
        return;
    if (m_owner)
        m_owner->StringsUpdating(true);
    beginResetModel();
}

void TStrings::EndUpdate()
{
    // An unmatched EndUpdate at zero does nothing, so the count never goes below zero.
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    endResetModel();
    if (m_owner)
        m_owner->StringsUpdating(false);
}

void TStrings::SetSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    if (!m_sorted)
        return;
    beginResetModel();
    // Stable, so equal texts keep their present order, as Add keeps them.
    std::stable_sort(m_items.begin(), m_items.end());
    endResetModel();
}

int TStrings::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TStrings::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_items[index.row()];
    return {};
}
