/*
 * Stores a list of texts in one byte buffer. Each text is kept as Latin-1 bytes, or as UTF-16
 * units when any character is above 0xFF, and its entry is padded to an even length. m_ends holds
 * one word per text, with its end offset and WideFlag marking two-byte texts, so inserting or
 * removing a text shifts every later byte and entry by the padded size. at returns a view into the
 * buffer, so the view stays usable only until the next change moves the bytes.
 */
#include "vcl/PackedTexts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <numeric>
#include <vector>

namespace {

// Ends are kept in 31 bits, next to the flag of two-byte texts.
constexpr qsizetype MaxBytes = 0x7fff'fffe;

bool fitsLatin1(QStringView text)
{
    // ORs all code units together: the result is below 0x100 only if every unit is, so 'é' (0xE9)
    // fits and '€' (0x20AC) does not.
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x100;
}

} // namespace

TStringView TPackedTexts::at(qsizetype index) const
{
    const qsizetype from = start(index);
    const char* bytes = m_bytes.constData() + from;
    const qsizetype length = end(index) - from;
    if (wide(index))
        return QStringView(reinterpret_cast<const char16_t*>(bytes), length / 2);
    return QLatin1StringView(bytes, length);
}

bool TPackedTexts::holds(TStringView text) const
{
    const char* data = text.isLatin1() ? text.latin1().data() : reinterpret_cast<const char*>(text.utf16().utf16());
    const std::less<const char*> before;
    // std::less gives a total order even for pointers into different arrays, where a plain < need
    // not.
    return !before(data, m_bytes.constData()) && before(data, m_bytes.constData() + m_bytes.size());
}

void TPackedTexts::insert(qsizetype index, TStringView text)
{
    // The resize and memmove below would move or overwrite a view into this buffer, so the text is
    // copied first.
    if (holds(text)) {
        const QString copy = text.toString();
        insert(index, QStringView(copy));
        return;
    }
    const bool isWide = !text.isLatin1() && !fitsLatin1(text.utf16());
    const qsizetype bytes = isWide ? 2 * text.size() : text.size();
    // Rounds up to even so two-byte texts stay aligned: a 5-byte Latin-1 text takes 6 bytes, and a
    // 3-character wide text takes 6.
    const qsizetype room = (bytes + 1) & ~qsizetype(1);
    const qsizetype oldUsed = used();
    const qsizetype at = index == size() ? oldUsed : start(index);
    if (oldUsed + room > MaxBytes)
        throw std::bad_alloc();
    // Room first, then the entry: either may fail, and neither changes a text.
    if (oldUsed + room > m_bytes.size())
        m_bytes.resize(std::max({oldUsed + room, 2 * m_bytes.size(), qsizetype(256)}));
    // The entry holds the insert position for now; the real end is written once the text has been
    // copied.
    m_ends.insert(index, std::uint32_t(at));

    char* const base = m_bytes.data();
    std::uint32_t* const ends = m_ends.data();
    if (index + 1 < m_ends.size()) {
        // Later ends rise by room; since every offset stays below MaxBytes, the sum never carries
        // into the flag bit.
        std::memmove(base + at + room, base + at, std::size_t(oldUsed - at));
        for (qsizetype i = index + 1; i < m_ends.size(); ++i)
            ends[i] += std::uint32_t(room);
    }
    char* const out = base + at;
    if (room > 0)
        out[room - 1] = '\0';
    if (isWide)
        std::memcpy(out, text.utf16().utf16(), std::size_t(bytes));
    else if (text.isLatin1())
        std::memcpy(out, text.latin1().data(), std::size_t(bytes));
    else
        std::transform(text.utf16().begin(), text.utf16().end(), out, [](QChar c) { return char(c.unicode()); });
    ends[index] = std::uint32_t(at + bytes) | (isWide ? WideFlag : 0);
}

void TPackedTexts::remove(qsizetype index)
{
    const qsizetype from = start(index);
    const qsizetype to = paddedEnd(index);
    char* const base = m_bytes.data();
    // Closes the gap left by the padded entry, and later ends drop by the same amount.
    std::memmove(base + from, base + to, std::size_t(used() - to));
    std::uint32_t* const ends = m_ends.data();
    for (qsizetype i = index + 1; i < m_ends.size(); ++i)
        ends[i] -= std::uint32_t(to - from);
    m_ends.remove(index);
}

void TPackedTexts::clear()
{
    // The byte buffer keeps its size and is reused by later inserts.
    m_ends.clear();
}

void TPackedTexts::sort()
{
    std::vector<qsizetype> order(static_cast<std::size_t>(size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorts indices instead of moving bytes, then rebuilds a fresh buffer in that order; the sort
    // is stable, so equal texts keep their order.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return compare(at(a), at(b)) < 0; });
    TPackedTexts sorted;
    for (const qsizetype index : order)
        sorted.insert(sorted.size(), at(index));
    m_bytes.swap(sorted.m_bytes);
    m_ends.swap(sorted.m_ends);
}
