"""A whole keyboard-only session with Tunepack while Orca listens, checking
after each step what Orca spoke (its debug log's SPEECH OUTPUT lines).

Usage: orca_session.py <orca debug log>
Run by orca.sh, which starts the desktop, Orca and the program.
"""
import itertools
import re
import subprocess
import sys
import time

LOG = sys.argv[1]
TRACKS = [(3, 20), (4, 5), (2, 59), (12, 0), (9, 9)]
OUT_OF_RANGE = "0から59までの数値を入力してください"


def fail(what):
    print(f"FAIL: {what}", file=sys.stderr)
    sys.exit(1)


class Speech:
    """What Orca has spoken since the last mark."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def spoken(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = re.findall(r"SPEECH OUTPUT: '(.*)' ?\{'established'", log.read())
        except FileNotFoundError:
            return []
        return lines

    def mark(self):
        self.seen = len(self.spoken())

    def expect(self, step, *texts, seconds=30):
        """Waits until every text was spoken, in this order, after the mark."""
        end = time.monotonic() + seconds
        while True:
            heard = self.spoken()[self.seen:]
            position = 0
            for line_number, line in enumerate(heard):
                if position < len(texts) and texts[position] in line:
                    position += 1
            if position == len(texts):
                self.seen += len(heard)
                return heard
            if time.monotonic() > end:
                fail(f"{step}: Orca did not say {texts[position]!r}; it said {heard!r}")
            time.sleep(0.1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def keys(*names):
    for name in names:
        xdotool("key", "--delay", 60, name)
        time.sleep(0.25)


def type_text(text):
    xdotool("type", "--delay", 120, text)


def mmss(m, s):
    return f"{m:02d}:{s:02d}"


def track_reading(number, m, s):
    return f"№ {number} ﾀｲﾑ {mmss(m, s)}"


def result_rows(tracks, k):
    rows = []
    for chosen in itertools.combinations(range(1, len(tracks) + 1), k):
        total = sum(tracks[t - 1][0] * 60 + tracks[t - 1][1] for t in chosen)
        rows.append((total, chosen))
    rows.sort()
    return rows


def result_reading(total, chosen):
    h, rest = divmod(total, 3600)
    return f"合計ﾀｲﾑ {h:02d}:{rest // 60:02d}:{rest % 60:02d} 選曲№ {','.join(map(str, chosen))}"


speech = Speech(LOG)
speech.expect("start", "分", seconds=90)

for number, (m, s) in enumerate(TRACKS, 1):
    speech.mark()
    type_text(str(m))
    keys("Return")
    type_text(str(s))
    keys("Return")
    speech.expect(f"track {number} entered", "追加、" + track_reading(number, m, s))

# The box's text, said once: as the alert's name or as one of its labels,
# not as both.
speech.mark()
keys("Return")
heard = speech.expect("Enter in the empty minutes field", OUT_OF_RANGE, "OK")
said = [line for line in heard if OUT_OF_RANGE in line]
if len(said) != 1:
    fail(f"the message box's text was said {len(said)} times: {heard!r}")
keys("Return")
speech.expect("message box closed", "分")

# A pick from the keyboard: Alt+Down, Down three times, Enter.
rows = result_rows(TRACKS, 3)
speech.mark()
keys("alt+Down")
speech.expect("chooser opened", "選曲数")
keys("Down", "Down", "Down")
speech.expect("chooser at 3", "3")
speech.mark()
keys("Return")
speech.expect("pick of 3", f"選曲数 3。{len(rows)} 件、1 件目 {result_reading(*rows[0])}")

# The chooser read again: with its number now.
speech.mark()
keys("alt+Down")
speech.expect("chooser opened again", "選曲数 3")
keys("Escape")

# F6 into the track list: its current row; Down selects that track, which
# is loaded into the fields.
speech.mark()
keys("F6")
speech.expect("F6 into the track list", "曲リスト", track_reading(1, *TRACKS[0]))
speech.mark()
keys("Down")
speech.expect("track 1 selected", "選択、" + track_reading(1, *TRACKS[0]))

# Replaced: 6:30 typed over its time.
speech.mark()
type_text("6")
keys("Return")
type_text("30")
keys("Return")
speech.expect("track 1 replaced", "変更、" + track_reading(1, 6, 30))
TRACKS[0] = (6, 30)

# F6 twice: the result list, read from its first row; the arrow keys read
# each row they reach.
speech.mark()
keys("F6", "F6")
speech.expect("F6 into the result list", "組み合わせ一覧", result_reading(*rows[0]))
speech.mark()
keys("Down")
speech.expect("Down in the result list", result_reading(*rows[1]))
speech.mark()
keys("End")
speech.expect("End in the result list", result_reading(*rows[-1]))

# A time typed at a relaxed pace, with ":" (Shift on this keyboard): one time.
speech.mark()
target = 10 * 60 + 30
fitting = [row for row in rows if row[0] <= target][-1]
for key in "10:30":
    type_text(key)
    time.sleep(0.6)
speech.expect("10:30 typed", result_reading(*fitting))

# Back to the minutes field with F6. In the track list, each selection loads
# the track and sends the focus to the minutes field: F6, Down selects track
# 1; F6 again starts from it, and Down selects track 2, which Delete twice
# removes.
speech.mark()
keys("F6")
speech.expect("F6 back to the minutes field", "分")
speech.mark()
keys("F6", "Down")
speech.expect("track 1 selected again", "選択、" + track_reading(1, *TRACKS[0]))
speech.mark()
keys("F6")
speech.expect("F6 into the track list at track 1", "曲リスト", track_reading(1, *TRACKS[0]))
speech.mark()
keys("Down")
speech.expect("track 2 selected", "選択、" + track_reading(2, *TRACKS[1]))
speech.mark()
keys("Delete", "Delete")
speech.expect("track 2 removed", "削除、" + track_reading(2, *TRACKS[1]))

# Shift+F6 goes the other way: from the minutes field to the result list.
speech.mark()
keys("shift+F6")
speech.expect("Shift+F6 from the minutes field", "組み合わせ一覧")
print("Orca spoke every step")
