"""A whole keyboard-only session with Tunepack while Orca listens, checking
after each step what Orca spoke (its debug log's SPEECH OUTPUT lines).

Usage: orca_session.py <orca debug log>
Run by orca.sh, which starts the desktop, Orca and the program.
"""
import ctypes
import itertools
import re
import subprocess
import sys
import time

LOG = sys.argv[1]
# The first track is typed as 3:20 and replaced by 3:00, the time of the
# second: two tracks of one time.
TRACKS = [(3, 0), (3, 0), (2, 59), (12, 0), (9, 9)]
OUT_OF_RANGE = "0から59までの数値を入力してください"
TOO_MANY = "入力できる曲数は17までです"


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


class Keyboard:
    """Presses keys through the XTest extension, each by the keycode the
    server maps its symbol to, holding only the modifiers named. xdotool,
    given a symbol, also holds the modifiers of the first level its key's type
    maps to that symbol: for the function keys that is Alt in the keyboard
    data of Debian testing (xkeyboard-config 2.48), and F6 became Alt+F6."""

    MODIFIERS = {"alt": "Alt_L", "shift": "Shift_L", "ctrl": "Control_L"}

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("the display cannot be opened")

    def keycode(self, name):
        symbol = self.x11.XStringToKeysym(self.MODIFIERS.get(name.lower(), name).encode())
        code = self.x11.XKeysymToKeycode(self.display, symbol) if symbol else 0
        if not code:
            fail(f"no key for {name!r}")
        return code

    def press(self, combination):
        """A combination such as "shift+F6": the modifiers, then the key."""
        codes = [self.keycode(name) for name in combination.split("+")]
        for down, order in ((1, codes), (0, reversed(codes))):
            for code in order:
                self.xtest.XTestFakeKeyEvent(self.display, code, down, 0)
                self.x11.XFlush(self.display)
                time.sleep(0.06)


keyboard = Keyboard()


def keys(*names):
    for name in names:
        keyboard.press(name)
        time.sleep(0.25)


def type_text(text):
    xdotool("type", "--delay", 120, text)


def enter_track(m, s):
    type_text(str(m))
    keys("Return")
    type_text(str(s))
    keys("Return")


def pick(number):
    """Picks a number from the keyboard: Alt+Down opens the chooser's list,
    whose first Down goes to 1, and Enter picks. Said: the number, how many
    sets were found and the first. Gives the sets."""
    rows = result_rows(TRACKS, number)
    speech.mark()
    keys("alt+Down")
    speech.expect("chooser opened", "選曲数")
    keys(*["Down"] * number)
    speech.expect(f"chooser at {number}", str(number))
    speech.mark()
    keys("Return")
    speech.expect(f"pick of {number}", f"選曲数 {number}。{len(rows)} 件、1 件目 {result_reading(*rows[0])}")
    return rows


def message_box(step, text, after):
    """A message box shows, its text said once: as the alert's name or as
    one of its labels, not as both. Enter closes it, and Orca says `after`
    of the window it returns to."""
    heard = speech.expect(step, text, "OK")
    said = [line for line in heard if text in line]
    if len(said) != 1:
        fail(f"{step}: the message box's text was said {len(said)} times: {heard!r}")
    keys("Return")
    speech.expect(f"{step}: message box closed", after)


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

# A one-track list, reached with F6: its row is read, and Down selects it.
speech.mark()
enter_track(3, 20)
speech.expect("track 1 entered", "追加、" + track_reading(1, 3, 20))
speech.mark()
keys("F6")
speech.expect("F6 into a one-track list", "曲リスト", track_reading(1, 3, 20))
speech.mark()
keys("Down")
speech.expect("the one track selected with Down", "選択、" + track_reading(1, 3, 20))

# Replaced: 3:00 typed over its time.
speech.mark()
enter_track(*TRACKS[0])
speech.expect("track 1 replaced", "変更、" + track_reading(1, *TRACKS[0]))

for number, (m, s) in enumerate(TRACKS[1:], 2):
    speech.mark()
    enter_track(m, s)
    speech.expect(f"track {number} entered", "追加、" + track_reading(number, m, s))

speech.mark()
keys("Return")
message_box("Enter in the empty minutes field", OUT_OF_RANGE, "分")

# A pick from the keyboard: Alt+Down, Down three times, Enter.
rows = pick(3)

# The chooser read again: with its number now.
speech.mark()
keys("alt+Down")
speech.expect("chooser opened again", "選曲数 3")
keys("Escape")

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

# Escape ends that time; 5 minutes, below every total, is said to fit
# nothing, and the set selected stays.
speech.mark()
keys("Escape")
type_text("5")
speech.expect("5 typed, below every total", "5 以内の組み合わせはありません")

# Back to the minutes field with F6. F6 and Down select track 1, the first
# of two of one time, which Delete twice removes.
speech.mark()
keys("F6")
speech.expect("F6 back to the minutes field", "分")
speech.mark()
keys("F6", "Down")
speech.expect("track 1 selected", "選択、" + track_reading(1, *TRACKS[0]))
speech.mark()
keys("Delete", "Delete")
speech.expect("track 1 of two equal ones removed", "削除、" + track_reading(1, *TRACKS[0]))
del TRACKS[0]

# A pick of 1: every track alone, the shortest first.
pick(1)

# Up to 17 tracks; the 18th is refused with a message.
while len(TRACKS) < 17:
    number = len(TRACKS) + 1
    speech.mark()
    enter_track(1, number)
    speech.expect(f"track {number} entered", "追加、" + track_reading(number, 1, number))
    TRACKS.append((1, number))
speech.mark()
enter_track(5, 0)
# The handler empties the fields and sends the focus from the seconds field
# to the minutes field while the window is not yet active again: Orca 43
# says the window ("Tunepack frame"), and not always the field; Orca 48 says
# the window's name alone, then the field.
message_box("an 18th track", TOO_MANY, "Tunepack")

# A pick of 17: the one set of all the tracks.
pick(17)

# Shift+F6 goes the other way: from the minutes field to the result list.
speech.mark()
keys("shift+F6")
speech.expect("Shift+F6 from the minutes field", "組み合わせ一覧")
print("Orca spoke every step")
