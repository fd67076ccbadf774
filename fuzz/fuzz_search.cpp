// libFuzzer target: the combination search on the real main window
// (offscreen). The input gives the track times and the number k; both result
// lists are emptied, ListCombinations(n, k) runs, and the rows of the sorted
// result store and of the result list must be exactly those of the
// independent computation in support/ReferenceSearch.h.
//
// Input layout (read round and round: a short input repeats, so that a few
// bytes already give many tracks and long times; an empty one is all 0):
//   byte 0   n: with full size (byte 2), byte % 19: 0 to 17 tracks, or 18,
//            one more than the store ever holds, put into it directly (the
//            search must list nothing); otherwise byte % 13
//   byte 1   k: below 240, byte % 21 - 1 (-1 to 19, so 0, 18 and k > n come
//            up often); from 240 on, one of the extremes in farK
//   byte 2   flags: bit 0 coarse times (minutes 0-4, seconds 0 or 30, so that
//            many totals tie); bit 1 the tracks typed into the two fields
//            with Enter, as the user enters them, instead of added to the
//            track store directly; bits 2 and 3 both set: full size. Under
//            the sanitizers a search of 17 tracks takes up to a second or two
//            (24,310 rows), one of 12 at most a tenth (924 rows): without the
//            cap the large ones would take most of the fuzzing time.
//   then     two bytes a track, minutes and seconds: byte % 60, or 59 from
//            240 on, so that 59:59 comes up often
// A difference prints the input's story and traps.
#include "FuzzedForm.h"
#include "support/DialogRecorder.h"
#include "support/Reference.h"
#include "support/ReferenceSearch.h"
#include "units/Unit1.h"
#include "units/Unit2.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Records a box instead of showing it: entering valid tracks and searching
// show none, and a modal box would stall the fuzzer.
DialogRecorder* recorder = nullptr;

std::string story;

// The most tracks an input has unless it asks for full size.
constexpr int smallTracks = 12;

constexpr int farK[] = {INT_MIN, INT_MIN + 1, -1000, -2, 0, 1, 17, 18, 34, 1000, INT_MAX - 1, INT_MAX, -1, 8, 9, 16};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** search check failed: %s\n%s", what.c_str(), story.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

QStringList rows(const TStrings* strings)
{
    QStringList out;
    out.reserve(strings->Count());
    for (int i = 0; i < strings->Count(); ++i)
        out << strings->Strings(i);
    return out;
}

// The first difference between the program's rows and the expected ones.
void compare(const char* what, const QStringList& actual, const QStringList& expected)
{
    const qsizetype common = std::min(actual.size(), expected.size());
    for (qsizetype i = 0; i < common; ++i)
        if (actual[i] != expected[i])
            fail(std::string(what) + " row " + std::to_string(i) + " is \"" + reference::escaped(actual[i])
                 + "\", expected \"" + reference::escaped(expected[i]) + "\"");
    if (actual.size() != expected.size())
        fail(std::string(what) + " has " + std::to_string(actual.size()) + " rows, expected "
             + std::to_string(expected.size()));
}

void typeTrack(const QString& track)
{
    Form1->Memo1->SetText(track.mid(3, 2));
    Form1->Memo2->SetText(track.mid(6, 2));
    Form1->Memo2->SetFocus();
    QTest::keyClick(Form1->Memo2, Qt::Key_Return);
}

int selectCount(std::uint8_t byte)
{
    if (byte < 240)
        return byte % 21 - 1;
    return farK[byte - 240];
}

int timePart(std::uint8_t byte, bool coarse, int coarseValues, int coarseStep)
{
    if (coarse)
        return byte % coarseValues * coarseStep;
    return byte >= 240 ? 59 : byte % 60;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    recorder = StartFuzzedForm(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto at = [&](std::size_t i) -> std::uint8_t { return size ? data[i % size] : 0; };
    const bool fullSize = (at(2) & 12) == 12;
    const int n = at(0) % (fullSize ? MaxTracks + 2 : smallTracks + 1);
    const int k = selectCount(at(1));
    const bool coarse = at(2) & 1;
    const bool typed = (at(2) & 2) && n <= MaxTracks;

    QStringList tracks;
    for (int t = 0; t < n; ++t)
        tracks << QString::asprintf("00:%02d:%02d", timePart(at(3 + 2 * t), coarse, 5, 1),
                                    timePart(at(4 + 2 * t), coarse, 2, 30));
    story = "    " + std::to_string(n) + " tracks " + (typed ? "typed" : "stored directly") + ", k = "
        + std::to_string(k) + "\n    tracks " + tracks.join(u' ').toStdString() + "\n";

    TStrings* store = Form1->ListBox2->Items;
    store->Clear();
    Form1->ListBox1->SetItemIndex(-1);
    recorder->events.clear();
    if (typed) {
        for (const QString& track : tracks)
            typeTrack(track);
        if (!recorder->events.isEmpty())
            fail("entering the tracks showed " + recorder->events.join(u' ').toStdString());
        if (rows(store) != tracks)
            fail("the typed tracks were stored as " + rows(store).join(u' ').toStdString());
    } else {
        for (const QString& track : tracks)
            store->Add(track);
    }

    Form1->ListBox3->Items->Clear();
    Form1->ListBox4->Items->Clear();
    try {
        ListCombinations(n, k);
    } catch (const std::exception& error) {
        fail(std::string("the search raised \"") + error.what() + "\"");
    }

    // The reference forms every mask of n bits, so a count outside the
    // search's range is answered here: nothing is listed.
    const bool lists = k >= 1 && k <= n && n <= MaxTracks;
    const Expected expected = lists ? expectedRows(tracks, n, k) : Expected {};
    compare("the sorted result store", rows(Form1->ListBox3->Items), expected.store);
    compare("the result list", rows(Form1->ListBox4->Items), expected.listing);

    // Let the result list lay out and paint what it now holds.
    QCoreApplication::processEvents();
    if (!recorder->events.isEmpty())
        fail("the search showed " + recorder->events.join(u' ').toStdString());
    return 0;
}
