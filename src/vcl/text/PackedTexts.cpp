/*
 * Each insert or removal slides the bytes after its place with one memmove and shifts the later
 * ends by the same even amount; sort builds a new ordered list and swaps it in.
 */
#include "vcl/text/PackedTexts.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

namespace {

// Ends are kept in 31 bits, next to the flag of two-byte texts.
constexpr qsizetype MaxBytes = 0x7fff'fffe;

// Or-ing the code units reaches 0x100 just when one of them does; an empty text fits.
bool fitsLatin1(QStringView text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x100;
}

} // namespace

void TPackedTexts::grow(qsizetype length)
{
    const qsizetype bytes = m_used + length + 1;
    if (bytes > MaxBytes)
        throw std::bad_alloc();
    if (bytes > m_bytes.size())
        m_bytes.resize(std::max({bytes, 2 * m_bytes.size(), qsizetype(256)}));
    if (m_count == qsizetype(m_ends.size()))
        m_ends.resize(std::max(2 * m_ends.size(), std::size_t(64)));
}

void TPackedTexts::insertAnywhere(qsizetype index, TStringView text)
{
    // A text from this buffer would be moved by the memmove or freed by grow, so it goes in as a
    // copy.
    if (holds(text)) {
        const QString copy = text.toString();
        insert(index, QStringView(copy));
        return;
    }
    const bool isWide = !text.isLatin1() && !fitsLatin1(text.utf16());
    const qsizetype bytes = isWide ? 2 * text.size() : text.size();
    // Even room: 3 Latin-1 characters take 3 bytes in 4, 2 wide ones 4 in 4, an empty text none.
    const qsizetype room = (bytes + 1) & ~qsizetype(1);
    const qsizetype at = start(index);
    grow(room);

    // The texts from index on move up by room, an even number of bytes.
    char* const base = m_bytes.data();
    std::memmove(base + at + room, base + at, std::size_t(m_used - at));
    // Later ends stay below the flag bit, as grow keeps every end within MaxBytes.
    const auto entry = m_ends.begin() + index;
    const auto last = m_ends.begin() + m_count;
    std::copy_backward(entry, last, last + 1);
    std::for_each(entry + 1, last + 1, [room](std::uint32_t& end) { end += std::uint32_t(room); });

    char* const out = base + at;
    if (room > 0) {
        // Set first: for an odd byte count it is the padding, for an even one the copy overwrites
        // it.
        out[room - 1] = '\0';
        if (isWide)
            std::memcpy(out, text.utf16().utf16(), std::size_t(bytes));
        else if (text.isLatin1())
            std::memcpy(out, text.latin1().data(), std::size_t(bytes));
        else
            std::transform(text.utf16().begin(), text.utf16().end(), out, [](QChar c) { return char(c.unicode()); });
    }
    *entry = std::uint32_t(at + bytes) | (isWide ? WideFlag : 0);
    ++m_count;
    m_used += room;
}

void TPackedTexts::remove(qsizetype index)
{
    const qsizetype from = start(index);
    const qsizetype to = paddedEnd(index);
    char* const base = m_bytes.data();
    std::memmove(base + from, base + to, std::size_t(m_used - to));
    const auto entry = m_ends.begin() + index;
    const auto last = m_ends.begin() + m_count;
    std::transform(entry + 1, last, entry, [to, from](std::uint32_t end) { return end - std::uint32_t(to - from); });
    --m_count;
    m_used -= to - from;
}

void TPackedTexts::clear()
{
    m_count = 0;
    m_used = 0;
}

void TPackedTexts::sort()
{
    std::vector<qsizetype> order(static_cast<std::size_t>(size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Sorting indices leaves the texts in place until they are appended in order to an empty list.
    std::stable_sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return compare(at(a), at(b)) < 0; });
    TPackedTexts sorted;
    for (const qsizetype index : order)
        sorted.insert(sorted.size(), at(index));
    std::swap(*this, sorted);
}
