#pragma once
// Texts made of many short pieces, written at the speed of a plain pointer:
// a piece of at most eight Latin-1 characters goes in with one copy of a
// fixed size, and the writer's place is a value the compiler keeps in a
// register (no call made while writing takes the writer's address).
#include "vcl/text/CopyShort.h"
#include "vcl/text/StringView.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <cstring>

// At most eight characters, all of them Latin-1, kept in place.
class TShortText {
public:
    static constexpr qsizetype Capacity = 8;

    TShortText() = default;
    // Raises std::length_error for a longer text or one beyond Latin-1.
    explicit TShortText(QStringView text);

private:
    friend class TTextWriter;
    std::array<char, Capacity> m_chars {};
    qsizetype m_size = 0;
};

// One Latin-1 text of at most maxLength characters, written piece by piece
// into room it is given, which must hold TShortText::Capacity bytes more (a
// short text is copied whole). A piece that would make the text longer raises
// std::length_error, a character beyond Latin-1 std::invalid_argument.
class TTextWriter {
public:
    TTextWriter(char* room, qsizetype maxLength)
        : m_begin(room)
        , m_next(room)
        , m_end(room + maxLength)
    {
    }

    TTextWriter& operator<<(const TShortText& piece)
    {
        char* const end = m_next + piece.m_size;
        if (end > m_end)
            overflow();
        // The whole slot is copied; only its text counts.
        std::memcpy(m_next, piece.m_chars.data(), TShortText::Capacity);
        m_next = end;
        return *this;
    }
    TTextWriter& operator<<(TStringView piece)
    {
        char* const end = m_next + piece.size();
        if (end > m_end)
            overflow();
        if (!piece.isLatin1())
            return narrow(piece.utf16());
        CopyShort(m_next, piece.latin1().data(), piece.size());
        m_next = end;
        return *this;
    }

    // Drops the last n characters.
    void Chop(qsizetype n) { m_next -= std::min(n, qsizetype(m_next - m_begin)); }

    // The text written so far.
    TStringView Text() const { return QLatin1StringView(m_begin, m_next - m_begin); }

private:
    [[noreturn]] static void overflow();
    TTextWriter& narrow(QStringView piece);

    char* m_begin;
    char* m_next;
    char* m_end;
};
