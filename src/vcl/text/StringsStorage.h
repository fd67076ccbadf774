#pragma once
// Where TStrings keeps its texts, for the code that reads them without a copy
// or writes a row straight into place: TStrings' own implementation and the
// combination search, the one caller that fills tens of thousands of rows.
// Every other user of TStrings sees it through Classes.h alone.
#include "vcl/text/Classes.h"
#include "vcl/text/PackedTexts.h"
#include "vcl/text/TextWriter.h"

inline void TStrings::checkIndex(int index) const
{
    if (index < 0 || index >= int(m_texts->size()))
        raiseIndexError(index);
}

inline TStringView TStrings::View(int index) const
{
    checkIndex(index);
    return m_texts->at(index);
}

template <typename Write>
int TStrings::AddWritten(qsizetype maxLength, Write write)
{
    const qsizetype room = maxLength + TShortText::Capacity;
    TTextWriter writer(m_texts->hasRoomFor(room) ? m_texts->room(room) : writingRoom(room), maxLength);
    write(writer);
    const TStringView text = writer.Text();
    const int count = int(m_texts->size());
    // Inside a batch update, a text in order needs no more than its end.
    if (m_updateCount == 0 || (m_sorted && count > 0 && compare(text, m_texts->at(count - 1)) < 0))
        return addWritten(text);
    m_texts->appendWritten(text.size());
    return count;
}
