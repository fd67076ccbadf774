#pragma once
// A text seen where it is kept, without a copy: one byte a character
// (Latin-1) or two (UTF-16). It stays valid as long as what it looks at is
// left unchanged.
#include <QAnyStringView>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>

class TStringView {
public:
    constexpr TStringView() = default;
    constexpr TStringView(QLatin1StringView text)
        : m_latin1(text.data())
        , m_size(text.size())
    {
    }
    constexpr TStringView(QStringView text)
        : m_utf16(text.utf16())
        , m_size(text.size())
        , m_wide(true)
    {
    }

    constexpr qsizetype size() const { return m_size; }
    constexpr bool isLatin1() const { return !m_wide; }
    constexpr QLatin1StringView latin1() const { return {m_latin1, m_size}; }
    constexpr QStringView utf16() const { return {m_utf16, m_size}; }

    // The first n characters, all of them when there are fewer.
    constexpr TStringView left(qsizetype n) const { return slice(0, n < 0 || n > m_size ? m_size : n); }
    // The characters from position on, none when position is past the end.
    constexpr TStringView mid(qsizetype position) const
    {
        const qsizetype from = position < 0 ? 0 : position > m_size ? m_size : position;
        return slice(from, m_size - from);
    }

    QString toString() const { return m_wide ? utf16().toString() : QString(latin1()); }
    operator QAnyStringView() const
    {
        return m_wide ? QAnyStringView(utf16()) : QAnyStringView(latin1());
    }

    // Negative, zero or positive as a sorts before, with or after b: by
    // UTF-16 code units, the order of QString.
    friend int compare(TStringView a, TStringView b);

private:
    constexpr TStringView slice(qsizetype from, qsizetype n) const
    {
        return m_wide ? TStringView(QStringView(m_utf16 + from, n)) : TStringView(QLatin1StringView(m_latin1 + from, n));
    }

    union {
        const char* m_latin1 = nullptr;
        const char16_t* m_utf16;
    };
    qsizetype m_size = 0;
    bool m_wide = false;
};

inline int compare(TStringView a, TStringView b)
{
    if (a.isLatin1() && b.isLatin1()) {
        // Byte order is code unit order in Latin-1.
        const qsizetype common = std::min(a.size(), b.size());
        const int first = common > 0 ? std::memcmp(a.latin1().data(), b.latin1().data(), std::size_t(common)) : 0;
        return first != 0 ? first : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    if (a.isLatin1())
        return -b.utf16().compare(a.latin1());
    return b.isLatin1() ? a.utf16().compare(b.latin1()) : a.utf16().compare(b.utf16());
}
