// Times the largest searches, 17 tracks with k = 8 and k = 9 (24,310 rows
// each), in one process:
//  (a) the whole search as the chooser runs it on the offscreen window: both
//      lists cleared, ListCombinations, the events processed, which paints
//      the window;
//  (b) an allocation-free computation of the same listing rows with no list
//      control;
// in alternating blocks, and reports the median of the per-block ratios a/b.
// It checks first that (b), and a Python script computing the same rows
// (listing.py), give exactly the result list's rows, times that script in the
// same run, and reports how much the first search adds to the peak resident
// memory.
//
//   bench_listcombinations [--benchmark_filter=...]
#include "support/PaintCounter.h"
#include "units/Unit1.h"
#include "units/Unit2.h"
#include "vcl/controls/Application.h"

#include <QApplication>
#include <QProcess>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int TrackCount = 17;
constexpr int Blocks = 15;
constexpr int RunsPerBlock = 20;
constexpr int PythonRepetitions = 7;

// Varied times from 1:05 to 11:58, all different.
std::array<int, TrackCount> trackSeconds()
{
    std::array<int, TrackCount> seconds {};
    for (int t = 1; t <= TrackCount; ++t)
        seconds[std::size_t(t - 1)] = ((t * 7) % 11 + 1) * 60 + (t * 13 + 5) % 60;
    return seconds;
}

void fillTrackStore()
{
    for (const int s : trackSeconds())
        Form1->ListBox2->Items->Add(QString::asprintf("00:%02d:%02d", s / 60, s % 60));
}

// (a) One search as the chooser's handler runs it, up to the painted window.
void search(int k)
{
    Form1->ListBox3->Items->Clear();
    Form1->ListBox4->Items->Clear();
    ListCombinations(TrackCount, k);
    QCoreApplication::processEvents();
}

// (b) The listing rows computed with no list control, allocating nothing once
// its buffers have grown: the combinations in lexicographic order, counted
// into order by total (ties keep that order), and the rows written back to
// back into one text buffer with a table of where each ends.
class Listing {
public:
    void compute(const std::array<int, TrackCount>& seconds, int k)
    {
        enumerate(seconds, k);
        orderByTotal();
        write();
    }
    std::size_t size() const { return m_ends.size(); }
    std::string_view row(std::size_t i) const
    {
        const std::size_t start = i == 0 ? 0 : m_ends[i - 1];
        return {m_text.data() + start, m_ends[i] - start};
    }

private:
    void enumerate(const std::array<int, TrackCount>& seconds, int k)
    {
        m_totals.clear();
        m_tracks.clear();
        std::array<int, TrackCount> t {};
        for (int c = 0; c < k; ++c)
            t[std::size_t(c)] = c;
        for (;;) {
            int total = 0;
            std::uint32_t tracks = 0;
            for (int c = 0; c < k; ++c) {
                total += seconds[std::size_t(t[std::size_t(c)])];
                tracks |= 1u << (t[std::size_t(c)] + 1);
            }
            m_totals.push_back(total);
            m_tracks.push_back(tracks);
            int c = k - 1;
            while (c >= 0 && t[std::size_t(c)] == TrackCount - k + c)
                --c;
            if (c < 0)
                return;
            ++t[std::size_t(c)];
            for (int next = c + 1; next < k; ++next)
                t[std::size_t(next)] = t[std::size_t(next - 1)] + 1;
        }
    }

    void orderByTotal()
    {
        const auto [least, most] = std::minmax_element(m_totals.begin(), m_totals.end());
        m_first = *least;
        m_starts.assign(std::size_t(*most - m_first) + 2, 0);
        for (const int total : m_totals)
            ++m_starts[std::size_t(total - m_first) + 1];
        for (std::size_t i = 1; i < m_starts.size(); ++i)
            m_starts[i] += m_starts[i - 1];
        m_order.resize(m_totals.size());
        for (std::uint32_t i = 0; i < m_totals.size(); ++i)
            m_order[m_starts[std::size_t(m_totals[i] - m_first)]++] = i;
    }

    void write()
    {
        // 2 + 8 + 3 characters, then at most 2 digits and a comma per track.
        m_text.resize(m_order.size() * (13 + 3 * TrackCount));
        m_ends.resize(m_order.size());
        char* const begin = m_text.data();
        char* out = begin;
        const auto two = [&out](int value) {
            *out++ = char('0' + value / 10);
            *out++ = char('0' + value % 10);
        };
        for (std::size_t r = 0; r < m_order.size(); ++r) {
            const int total = m_totals[m_order[r]];
            *out++ = ' ';
            *out++ = ' ';
            two(total / 3600);
            *out++ = ':';
            two(total / 60 % 60);
            *out++ = ':';
            two(total % 60);
            *out++ = ' ';
            *out++ = ' ';
            *out++ = ' ';
            const std::uint32_t tracks = m_tracks[m_order[r]];
            for (std::uint32_t bits = tracks; bits; bits &= bits - 1) {
                if (bits != tracks)
                    *out++ = ',';
                const int track = std::countr_zero(bits);
                if (track >= 10)
                    *out++ = '1';
                *out++ = char('0' + track % 10);
            }
            m_ends[r] = std::uint32_t(out - begin);
        }
    }

    std::vector<int> m_totals;
    std::vector<std::uint32_t> m_tracks;
    int m_first = 0;
    std::vector<std::uint32_t> m_starts;
    std::vector<std::uint32_t> m_order;
    std::vector<char> m_text;
    std::vector<std::uint32_t> m_ends;
};

bool sameAsResultList(const std::vector<std::string_view>& rows)
{
    const TStrings* results = Form1->ListBox4->Items;
    if (int(rows.size()) != results->Count())
        return false;
    for (int i = 0; i < results->Count(); ++i)
        if (results->Strings(i) != QLatin1StringView(rows[std::size_t(i)].data(), qsizetype(rows[std::size_t(i)].size())))
            return false;
    return true;
}

// The Python script's own median time of one computation, in ms, after
// checking that its rows are the result list's; negative when it fails.
double pythonMilliseconds(int k)
{
    QStringList arguments {QStringLiteral(TUNEPACK_LISTING_SCRIPT), QString::number(PythonRepetitions),
                           QString::number(k)};
    for (const int s : trackSeconds())
        arguments << QString::number(s);
    QProcess python;
    python.start(QStringLiteral("python3"), arguments);
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 %s failed: %s\n", TUNEPACK_LISTING_SCRIPT,
                     python.readAllStandardError().constData());
        return -1;
    }
    const QByteArray output = python.readAllStandardOutput();
    std::vector<std::string_view> lines;
    for (std::string_view rest(output.constData(), std::size_t(output.size())); !rest.empty();) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    search(k);
    if (lines.empty() || !sameAsResultList(std::vector(lines.begin() + 1, lines.end()))) {
        std::fprintf(stderr, "the Python rows differ from the result list\n");
        return -1;
    }
    return std::atof(std::string(lines.front()).c_str());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Run>
double millisecondsPerRun(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < RunsPerBlock; ++i)
        run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / RunsPerBlock;
}

struct Medians {
    double search, listing, ratio;
};
std::map<int, Medians> medians;

void BM_SearchAgainstListing(benchmark::State& state)
{
    const int k = int(state.range(0));
    const std::array<int, TrackCount> seconds = trackSeconds();
    Listing listing;
    listing.compute(seconds, k);
    search(k);
    std::vector<std::string_view> rows;
    for (std::size_t i = 0; i < listing.size(); ++i)
        rows.push_back(listing.row(i));
    if (!sameAsResultList(rows)) {
        state.SkipWithError("the allocation-free rows differ from the result list");
        return;
    }

    PaintCounter paints(Form1->ListBox4->viewport());
    std::vector<double> searches, listings, ratios;
    for (auto _ : state) {
        const int paintsBefore = paints.count;
        const double a = millisecondsPerRun([k] { search(k); });
        if (paints.count - paintsBefore != RunsPerBlock) {
            state.SkipWithError("a search did not paint the result list once");
            return;
        }
        const double b = millisecondsPerRun([&] {
            listing.compute(seconds, k);
            benchmark::DoNotOptimize(listing.row(listing.size() - 1).data());
        });
        searches.push_back(a);
        listings.push_back(b);
        ratios.push_back(a / b);
        state.SetIterationTime((a + b) * RunsPerBlock / 1000);
    }
    medians[k] = {median(searches), median(listings), median(ratios)};
    state.counters["search_ms"] = medians[k].search;
    state.counters["listing_ms"] = medians[k].listing;
    state.counters["ratio"] = medians[k].ratio;
    state.counters["rows"] = double(listing.size());
}

// Each iteration is one block of searches followed by one block of
// allocation-free listings.
BENCHMARK(BM_SearchAgainstListing)->Arg(8)->Arg(9)->Iterations(Blocks)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A "VmHWM:" line of /proc/self/status, in kB.
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

const char* verdict(bool met)
{
    return met ? "met" : "missed";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->show();
    while (!Form1->windowHandle() || !Form1->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    fillTrackStore();
    // Memory first, before anything else has grown the heap.
    const long peakBefore = peakKilobytes();
    search(8);
    const long peakAfter = peakKilobytes();
    const int rows = Form1->ListBox4->Items->Count();

    benchmark::RunSpecifiedBenchmarks();

    const double addedMiB = double(peakAfter - peakBefore) / 1024;
    std::printf("\nPeak resident memory (VmHWM): %ld kB with the window alone, %ld kB after the first search "
                "(%d rows): %.1f MiB added (goal <= 3 MiB: %s)\n",
                peakBefore, peakAfter, rows, addedMiB, verdict(addedMiB <= 3));
    bool failed = false;
    for (const auto& [k, m] : medians) {
        const double python = pythonMilliseconds(k);
        failed = failed || python < 0;
        std::printf("k=%d: search %.3f ms, allocation-free listing %.3f ms, median block ratio %.2f (goal <= 2: %s); "
                    "Python %.1f ms, %.1f times the search (goal >= 30: %s)\n",
                    k, m.search, m.listing, m.ratio, verdict(m.ratio <= 2), python, python / m.search,
                    verdict(python >= 30 * m.search));
    }

    Application->DestroyMainForm();
    Form1 = nullptr;
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
