"""The listing rows of the largest search, computed the plain Python way.

    python3 listing.py REPETITIONS K SECONDS...

SECONDS are the playing times of the tracks in seconds, in track order.
Prints the median time of one computation in milliseconds (time.perf_counter
around the computation only, over REPETITIONS runs) on the first line, then
the rows of the last run, one a line.
"""
import itertools
import statistics
import sys
import time


def listing(seconds, k):
    choices = []
    for tracks in itertools.combinations(range(1, len(seconds) + 1), k):
        choices.append((sum(seconds[t - 1] for t in tracks), tracks))
    rows = []
    for total, tracks in sorted(choices):
        rows.append("  %02d:%02d:%02d   %s" % (total // 3600, total // 60 % 60, total % 60,
                                               ",".join("%d" % t for t in tracks)))
    return rows


def main():
    repetitions = int(sys.argv[1])
    k = int(sys.argv[2])
    seconds = [int(s) for s in sys.argv[3:]]
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        rows = listing(seconds, k)
        times.append((time.perf_counter() - start) * 1000)
    print("%.3f" % statistics.median(times))
    print("\n".join(rows))


main()
