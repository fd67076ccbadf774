#include "units/Unit2.h"

#include "units/Unit1.h"
#include "vcl/text/StringsStorage.h"
#include "vcl/text/SysUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// Total text, a selection key of two digits a track, and a selection text of
// at most two digits and a comma a track.
constexpr qsizetype MaxResultRow = 8 + 2 * MaxTracks + 3 * MaxTracks;

// One combination: its total in seconds and its track numbers as bits
// (bit t for track t).
struct Combination {
    int total;
    std::uint32_t tracks;
};

// The track numbers of a combination, ascending.
class TrackNumbers {
public:
    explicit TrackNumbers(std::uint32_t tracks)
        : m_tracks(tracks)
    {
    }

    struct Iterator {
        std::uint32_t bits;
        int operator*() const { return std::countr_zero(bits); }
        Iterator& operator++()
        {
            bits &= bits - 1;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return bits != other.bits; }
    };
    Iterator begin() const { return {m_tracks}; }
    Iterator end() const { return {0}; }

private:
    std::uint32_t m_tracks;
};

// The texts of a track number that the result rows are made of.
struct TrackTexts {
    std::array<TShortText, MaxTracks + 1> key;         // "%.2d" of the track number
    std::array<TShortText, MaxTracks + 1> decimalThen; // the track number in decimal, then ","
};

const TrackTexts& trackTexts()
{
    static const TrackTexts texts = [] {
        TrackTexts t;
        for (int number = 1; number <= MaxTracks; ++number) {
            t.key[number] = TShortText(Format(QStringLiteral("%.2d"), {number}));
            t.decimalThen[number] = TShortText(IntToStr(number) + u',');
        }
        return t;
    }();
    return texts;
}

// Every k-element subset of the tracks 1..n once, in ascending lexicographic
// order of the track numbers, the last position changing fastest.
std::vector<Combination> enumerate(const std::array<int, MaxTracks + 1>& seconds, int n, int k)
{
    std::vector<Combination> combinations;
    std::uint64_t count = 1;
    for (int i = 0; i < k; ++i)
        count = count * std::uint64_t(n - i) / std::uint64_t(i + 1);
    combinations.reserve(count);
    std::array<int, MaxTracks> t {};
    for (int c = 0; c < k; ++c)
        t[c] = c + 1;
    for (;;) {
        Combination combination {0, 0};
        for (int c = 0; c < k; ++c) {
            combination.total += seconds[t[c]];
            combination.tracks |= 1u << t[c];
        }
        combinations.push_back(combination);
        // The rightmost position that can still move up, then the positions
        // after it restart just above it.
        int c = k - 1;
        while (c >= 0 && t[c] == n - k + c + 1)
            --c;
        if (c < 0)
            return combinations;
        ++t[c];
        for (int next = c + 1; next < k; ++next)
            t[next] = t[next - 1] + 1;
    }
}

// The combinations by ascending total, those of equal totals in the order
// given: a counting sort on the total.
std::vector<Combination> byTotal(const std::vector<Combination>& combinations)
{
    const auto [least, most] = std::minmax_element(combinations.begin(), combinations.end(),
        [](const Combination& a, const Combination& b) { return a.total < b.total; });
    const int first = least->total;
    // starts[total - first]: where the combinations of that total begin.
    std::vector<std::size_t> starts(std::size_t(most->total - first) + 2);
    for (const Combination& combination : combinations)
        ++starts[std::size_t(combination.total - first) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<Combination> ordered(combinations.size());
    for (const Combination& combination : combinations)
        ordered[starts[std::size_t(combination.total - first)]++] = combination;
    return ordered;
}

void enumerationStage(int n, int k)
{
    if (k < 1 || k > MaxTracks || n > MaxTracks || n - k + 1 <= 0)
        return;

    // Each track is read once; every combination reuses its time.
    std::array<int, MaxTracks + 1> seconds {};
    for (int t = 1; t <= n; ++t)
        seconds[t] = StrToTime(Form1->ListBox2->Items->Strings(t - 1)).Seconds;

    // Enumeration order is selection-key order, so ordering by the total and
    // keeping that order among equal totals is the sorted store's own order:
    // every row is appended at the store's end.
    const std::vector<Combination> combinations = byTotal(enumerate(seconds, n, k));

    const TrackTexts& texts = trackTexts();
    TStrings* store = Form1->ListBox3->Items;
    TStringsUpdate batch(*store);
    TShortText totalText;
    int formattedTotal = -1;
    for (const Combination& combination : combinations) {
        // Combinations of one total come one after another.
        if (combination.total != formattedTotal) {
            totalText = TShortText(FormatDateTime(QStringLiteral("hh:mm:ss"), TTime {combination.total}));
            formattedTotal = combination.total;
        }
        // Total text + selection key + selection text, the decimal texts
        // joined by commas.
        store->AddWritten(MaxResultRow, [&](TTextWriter& row) {
            row << totalText;
            for (const int t : TrackNumbers(combination.tracks))
                row << texts.key[t];
            for (const int t : TrackNumbers(combination.tracks))
                row << texts.decimalThen[t];
            row.Chop(1);
        });
    }
}

void listingStage(int k)
{
    TStrings* store = Form1->ListBox3->Items;
    TStrings* results = Form1->ListBox4->Items;
    const TShortText twoBlanks(u"  ");
    const TShortText threeBlanks(u"   ");
    TStringsUpdate batch(*results);
    const int m = store->Count();
    for (int i = 0; i < m; ++i) {
        const TStringView row = store->View(i);
        const TStringView total = row.left(8);
        const TStringView selection = row.mid(2 * k + 8);
        results->AddWritten(2 + total.size() + 3 + selection.size(), [&](TTextWriter& listing) {
            listing << twoBlanks << total << threeBlanks << selection;
        });
    }
}

} // namespace

void ListCombinations(int TrackCount, int SelectCount)
{
    enumerationStage(TrackCount, SelectCount);
    listingStage(SelectCount);
}
