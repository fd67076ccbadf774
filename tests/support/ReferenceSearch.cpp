/*
 * Works out by brute force the rows a search for k of n tracks must show. expectedRows tries every
 * bit mask over the n tracks, keeps those with exactly k bits set, and adds up their times with
 * secondsOf. It sorts them by total and then by track numbers, and writes each one in two forms.
 * The store form joins the total text, two-digit track numbers and the comma list; the listing
 * form is the line the user reads.
 */
#include "support/ReferenceSearch.h"

#include <QtGlobal>
#include <algorithm>
#include <bit>
#include <vector>

int secondsOf(const QString& track)
{
    bool hoursOk = false, minutesOk = false, secondsOk = false;
    const int seconds = track.mid(0, 2).toInt(&hoursOk) * 3600 + track.mid(3, 2).toInt(&minutesOk) * 60
        + track.mid(6, 2).toInt(&secondsOk);
    // The length is checked after parsing: a text that is too short gives an empty piece for
    // mid(), and toInt fails on it. Example: "00:03:25" gives 0 + 180 + 25 = 205.
    if (track.size() != 8 || !hoursOk || !minutesOk || !secondsOk)
        qFatal("not a track time text: %s", qPrintable(track));
    return seconds;
}

QString totalText(int seconds)
{
    // Example: 3725 seconds gives "01:02:05".
    return QString::asprintf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

Expected expectedRows(const QStringList& tracks, int n, int k)
{
    struct Choice {
        int total;
        std::vector<int> numbers;
    };
    std::vector<Choice> choices;
    // Bit t-1 of the mask stands for track t, so n must stay below the width of unsigned.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (std::popcount(mask) != k)
            continue;
        Choice choice {0, {}};
        for (int t = 1; t <= n; ++t) {
            if (mask & (1u << (t - 1))) {
                choice.total += secondsOf(tracks.at(t - 1));
                choice.numbers.push_back(t);
            }
        }
        choices.push_back(choice);
    }
    // Equal totals are ordered by their track numbers: {1,3} comes before {2,3}.
    std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        if (a.total != b.total)
            return a.total < b.total;
        return std::lexicographical_compare(a.numbers.begin(), a.numbers.end(), b.numbers.begin(), b.numbers.end());
    });

    Expected out;
    for (const Choice& choice : choices) {
        QString key;
        QStringList selection;
        for (const int t : choice.numbers) {
            key += QString::asprintf("%02d", t);
            selection << QString::number(t);
        }
        const QString total = totalText(choice.total);
        // Example for tracks 1 and 3 totalling 330 seconds: the store row is "00:05:300103"
        // followed by "1,3", and the listing is "  00:05:30   1,3".
        out.store << total + key + selection.join(u',');
        out.listing << QStringLiteral("  ") + total + QStringLiteral("   ") + selection.join(u',');
    }
    return out;
}

