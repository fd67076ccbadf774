#pragma once
// Many texts back to back in one buffer, with a table of where each ends: a
// handful of allocations for the whole list however many texts it holds, and
// one byte a character for every text that Latin-1 can hold (two for any
// other).
#include "vcl/text/CopyShort.h"
#include "vcl/text/StringView.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

class TPackedTexts {
public:
    qsizetype size() const { return m_count; }
    // The text at 0 <= index < size(), valid until the next change.
    TStringView at(qsizetype index) const
    {
        const qsizetype from = start(index);
        const char* bytes = m_bytes.constData() + from;
        const qsizetype length = end(index) - from;
        if (wide(index))
            return QStringView(reinterpret_cast<const char16_t*>(bytes), length / 2);
        return QLatin1StringView(bytes, length);
    }

    // Inserts a copy of text before index (0 <= index <= size()); text may be
    // one of these texts. Raises std::bad_alloc when there is no more room.
    void insert(qsizetype index, TStringView text)
    {
        if (index == size() && text.isLatin1() && !holds(text)) {
            const qsizetype length = text.size();
            CopyShort(room(length), text.latin1().data(), length);
            appendWritten(length);
            return;
        }
        insertAnywhere(index, text);
    }
    void remove(qsizetype index);
    // Drops every text but keeps the buffers for the next ones.
    void clear();
    // Orders the texts by compare(), equal texts keeping their order.
    void sort();

    // A Latin-1 text of up to length characters written in place after the
    // last text: room() is where it goes (raising std::bad_alloc when there
    // is no more), and appendWritten() appends the length characters written
    // there.
    char* room(qsizetype length)
    {
        if (!hasRoomFor(length))
            grow(length);
        return m_bytes.data() + m_used;
    }
    void appendWritten(qsizetype length)
    {
        const qsizetype end = m_used + length;
        m_ends[std::size_t(m_count++)] = std::uint32_t(end);
        m_bytes.data()[end] = '\0'; // the padding, when length is odd
        m_used = (end + 1) & ~qsizetype(1);
    }
    // Whether a text of length Latin-1 characters can be written in place and
    // appended without moving a buffer, which would leave views into it
    // behind, and without an allocation.
    bool hasRoomFor(qsizetype length) const
    {
        return m_used + length + 1 <= m_bytes.size() && m_count < qsizetype(m_ends.size());
    }

    // Whether text lies in the buffer of these texts.
    bool holds(TStringView text) const
    {
        const char* data = text.isLatin1() ? text.latin1().data() : reinterpret_cast<const char*>(text.utf16().utf16());
        const std::less<const char*> before;
        return !before(data, m_bytes.constData()) && before(data, m_bytes.constData() + m_bytes.size());
    }

private:
    void insertAnywhere(qsizetype index, TStringView text);
    // Makes room for one more text of length Latin-1 characters.
    void grow(qsizetype length);

    // Where a text begins: every text takes an even number of bytes, so that
    // the two-byte texts stay aligned whatever is inserted or removed before
    // them.
    qsizetype start(qsizetype index) const { return index == 0 ? 0 : paddedEnd(index - 1); }
    qsizetype paddedEnd(qsizetype index) const { return (end(index) + 1) & ~qsizetype(1); }
    qsizetype end(qsizetype index) const { return qsizetype(m_ends[std::size_t(index)] & ~WideFlag); }
    bool wide(qsizetype index) const { return m_ends[std::size_t(index)] & WideFlag; }

    static constexpr std::uint32_t WideFlag = 0x8000'0000;
    // Both sizes are the room: the first m_used bytes hold the texts, and the
    // first m_count ends are theirs. A QByteArray grows in place where it
    // can, where a std::vector would briefly hold the old and the new buffer.
    QByteArray m_bytes;
    qsizetype m_used = 0;
    std::vector<std::uint32_t> m_ends;
    qsizetype m_count = 0;
};
