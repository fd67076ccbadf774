/*
 * Keeps every character stored a byte each within Latin-1, and raises the writer's errors outside
 * its inline paths.
 */
#include "vcl/text/TextWriter.h"

#include <algorithm>
#include <stdexcept>

TShortText::TShortText(QStringView text)
{
    if (text.size() > Capacity || std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xff; }))
        throw std::length_error("not a short Latin-1 text");
    std::transform(text.begin(), text.end(), m_chars.begin(), [](QChar c) { return char(c.unicode()); });
    m_size = text.size();
}

TTextWriter& TTextWriter::narrow(QStringView piece)
{
    // The length was checked by the caller; a character beyond Latin-1 throws after those before
    // it are written.
    for (const QChar c : piece) {
        if (c.unicode() > 0xff)
            throw std::invalid_argument("a text beyond Latin-1");
        *m_next++ = char(c.unicode());
    }
    return *this;
}

void TTextWriter::overflow()
{
    throw std::length_error("text longer than its writer takes");
}
