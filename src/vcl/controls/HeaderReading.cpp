/*
 * Splits a row at blanks and keeps each word that contains a letter or digit. A section's trimmed
 * caption goes before a word whenever that word lies under another section than the word before
 * it.
 */
#include "vcl/controls/HeaderReading.h"

#include <algorithm>

namespace {

bool meaningful(QStringView word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

int sectionAt(int x, const QVector<THeaderSection>& sections)
{
    int right = 0;
    for (int i = 0; i < sections.size(); ++i) {
        // Sections lie edge to edge from x 0. With widths 30 and 50, x 29 is in section 0, x 30 in
        // section 1, and x 90 is past the end and goes to the last section.
        right += sections[i].Width;
        if (x < right)
            return i;
    }
    return int(sections.size()) - 1;
}

} // namespace

QString ReadUnderHeader(const QString& row, const QFontMetrics& metrics, int textLeft,
                        const QVector<THeaderSection>& sections)
{
    // With no sections, the row comes back whole, punctuation included.
    if (sections.isEmpty())
        return row;
    QStringList spoken;
    int lastSection = -1;
    for (qsizetype start = 0; start < row.size();) {
        if (row[start] == u' ') {
            ++start;
            continue;
        }
        qsizetype end = row.indexOf(u' ', start);
        if (end < 0)
            end = row.size();
        const QStringView word = QStringView(row).sliced(start, end - start);
        if (meaningful(word)) {
            // The word's left edge is textLeft plus the advance of everything before it, blanks
            // included, measured in the font the row is drawn in.
            const int section = sectionAt(textLeft + metrics.horizontalAdvance(row.left(start)), sections);
            if (section != lastSection)
                spoken << sections[section].Text.trimmed();
            lastSection = section;
            spoken << word.toString();
        }
        start = end;
    }
    return spoken.join(u' ');
}
