/*
 * Keeps a list of texts in packed storage and serves it as a flat Qt list model. Each addition
 * passes through viewOf, which hands storage a Latin-1 or UTF-16 view. It then passes through
 * inserting, which brackets it with row signals and turns allocation failure into EOutOfResources.
 * A sorted list puts each text after its equals. BeginUpdate and EndUpdate nest by count and
 * replace row signals with one model reset for the whole batch.
 */
#include "vcl/text/Classes.h"
#include "vcl/text/StringsStorage.h"
#include "vcl/text/SysUtils.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace {

const QString insertLineError = QStringLiteral("行を挿入できません");

// The text as the list keeps it: Latin-1 and UTF-16 as they are, UTF-8 as
// Latin-1 when it is ASCII and decoded into holder when it is not.
TStringView viewOf(QAnyStringView text, QString& holder)
{
    return text.visit([&holder](auto view) -> TStringView {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView> || std::is_same_v<View, QLatin1StringView>) {
            return view;
        } else {
            // ASCII bytes read the same as Latin-1, so such UTF-8 is kept without decoding; any
            // byte of 0x80 or more forces a UTF-16 copy.
            if (std::all_of(view.begin(), view.end(), [](char c) { return uchar(c) < 0x80; }))
                return QLatin1StringView(view.data(), view.size());
            // The view points into holder, so the caller's holder must outlive it.
            holder = view.toString();
            return QStringView(holder);
        }
    });
}

} // namespace

TStrings::TStrings(TStringsOwner* owner)
    : m_owner(owner)
    , m_texts(std::make_unique<TPackedTexts>())
{
}

TStrings::~TStrings() = default;

int TStrings::Count() const
{
    return int(m_texts->size());
}

void TStrings::raiseIndexError(int index)
{
    throw EStringListError(Format(QStringLiteral("リストのインデックスが範囲を超えています (%d)"), {index}));
}

QString TStrings::Strings(int index) const
{
    checkIndex(index);
    return m_texts->at(index).toString();
}

template <typename Change>
void TStrings::inserting(int index, Change insert)
{
    // Within BeginUpdate the open model reset covers the change, so no row signals go out.
    const bool signal = m_updateCount == 0;
    if (signal)
        beginInsertRows({}, index, index);
    try {
        insert();
    } catch (const std::bad_alloc&) {
        if (signal)
            endInsertRows();
        throw EOutOfResources(insertLineError);
    }
    if (signal)
        endInsertRows();
}

int TStrings::Add(QAnyStringView text)
{
    QString holder;
    const TStringView view = viewOf(text, holder);
    int index = Count();
    // Texts that arrive in order need one comparison each.
    if (m_sorted && index > 0 && compare(view, m_texts->at(index - 1)) < 0)
        index = upperBound(view);
    inserting(index, [&] { m_texts->insert(index, view); });
    return index;
}

char* TStrings::writingRoom(qsizetype bytes)
{
    try {
        return m_texts->room(bytes);
    } catch (const std::bad_alloc&) {
        throw EOutOfResources(insertLineError);
    }
}

int TStrings::addWritten(TStringView text)
{
    const int index = Count();
    if (m_sorted && index > 0 && compare(text, m_texts->at(index - 1)) < 0)
        return Add(text.toString());
    inserting(index, [&] { m_texts->appendWritten(text.size()); });
    return index;
}

int TStrings::upperBound(TStringView text) const
{
    // The first row that sorts after text.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Equal texts go right, so a text lands after its equals: b in a, b, b, c gives 3.
        if (compare(text, m_texts->at(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void TStrings::Insert(int index, QAnyStringView text)
{
    // An index outside 0 to Count() raises the same error as a failed allocation.
    if (index < 0 || index > Count())
        throw EOutOfResources(insertLineError);
    QString holder;
    const TStringView view = viewOf(text, holder);
    inserting(index, [&] { m_texts->insert(index, view); });
}

void TStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    const bool signal = m_updateCount == 0;
    if (signal)
        beginRemoveRows({}, index, index);
    m_texts->remove(index);
    if (signal)
        endRemoveRows();
}

void TStrings::Clear()
{
    if (Count() == 0)
        return;
    const bool signal = m_updateCount == 0;
    if (signal)
        beginResetModel();
    m_texts->clear();
    if (signal)
        endResetModel();
}

void TStrings::BeginUpdate()
{
    // Only the outermost call tells the owner and opens the reset; nested calls just count.
    if (m_updateCount++ > 0)
        return;
    if (m_owner)
        m_owner->StringsUpdating(true);
    beginResetModel();
}

void TStrings::EndUpdate()
{
    // An EndUpdate with none open is ignored, and the reset closes only with the last open update.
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
    // Turning sorting off keeps the current order; turning it on sorts all rows once under a
    // reset.
    if (!m_sorted)
        return;
    beginResetModel();
    m_texts->sort();
    endResetModel();
}

int TStrings::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TStrings::data(const QModelIndex& index, int role) const
{
    // Rows past the end give an empty value.
    if (!index.isValid() || index.row() >= Count())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_texts->at(index.row()).toString();
    return {};
}
