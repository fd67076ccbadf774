#pragma once
// Many texts back to back in one buffer, with a table of where each ends: a
// handful of allocations for the whole list however many texts it holds, and
// one byte a character for every text that Latin-1 can hold (two for any
// other).
#include "vcl/StringView.h"

#include <QByteArray>
#include <QList>
#include <cstdint>

class TPackedTexts {
public:
    qsizetype size() const { return m_ends.size(); }
    // The text at 0 <= index < size(), valid until the next change.
    TStringView at(qsizetype index) const;

    // Inserts a copy of text before index (0 <= index <= size()); text may be
    // one of these texts. Raises std::bad_alloc when there is no more room.
    void insert(qsizetype index, TStringView text);
    void remove(qsizetype index);
    // Drops every text but keeps the buffers for the next ones.
    void clear();
    // Orders the texts by compare(), equal texts keeping their order.
    void sort();

private:
    // Where a text begins: every text takes an even number of bytes, so that
    // the two-byte texts stay aligned whatever is inserted or removed before
    // them.
    qsizetype start(qsizetype index) const { return index == 0 ? 0 : paddedEnd(index - 1); }
    qsizetype paddedEnd(qsizetype index) const { return (end(index) + 1) & ~qsizetype(1); }
    qsizetype end(qsizetype index) const { return qsizetype(m_ends[index] & ~WideFlag); }
    bool wide(qsizetype index) const { return m_ends[index] & WideFlag; }
    qsizetype used() const { return m_ends.isEmpty() ? 0 : paddedEnd(m_ends.size() - 1); }
    bool holds(TStringView text) const;

    static constexpr std::uint32_t WideFlag = 0x8000'0000;
    QByteArray m_bytes; // its size is the room; used() of it holds texts
    QList<std::uint32_t> m_ends;
};
