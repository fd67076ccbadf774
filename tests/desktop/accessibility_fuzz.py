"""Asks the running Tunepack, through the accessibility bus, what a screen
reader, a braille driver or a magnifier may ask, and much they should not:
every method of every interface (text, component, selection, table, action,
value, the children and relations) of every object the program shows, at
the edges of its arguments and at random. After each call the program must
answer within a few seconds; at the end it must still take a track typed on
the keyboard and show it in the track list.

Usage: accessibility_fuzz.py SEED CALLS
The edge calls all run, in an order the seed decides; random calls follow
until CALLS calls have run. The same seed asks the same questions.
Run by accessibility.sh, which starts the bus and the program.
"""
import itertools
import random
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

from screenreader import app, fail, find, rows, text, wait_for, walk

SEED = int(sys.argv[1])
CALLS = int(sys.argv[2])
ANSWER_SECONDS = 5
# Every call that gets no answer in this time fails, as does a program that
# no longer answers at all.
Atspi.set_timeout(ANSWER_SECONDS * 1000, ANSWER_SECONDS * 1000)

INT_MIN, INT_MAX = -2**31, 2**31 - 1
BOUNDARIES = range(pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_LINE_END + 1)
GRANULARITIES = range(5)  # character, word, sentence, line, paragraph
COORDS = (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS, 2)  # 2: relative to the parent
VALUES = (float("nan"), float("inf"), float("-inf"), -1.0, 0.0, 0.5, 1.0, 1e308)
# Pressing these ends the program, as the user asked; nothing is left to ask.
CLOSING = {"閉じる", "閉じる(C)"}
# Qt 6.4's bridge (the table part of QSpiAdaptor) takes the cell of these
# calls from the table's cellAt and uses it without checking that there is
# one: a row or column outside the table, which cellAt answers with none,
# ends the program with a null pointer; GetRowColumnExtentsAtIndex does the
# same with the cell of an index. Only cells that exist are asked.
CELL_CALLS = {"getRowExtentAt", "getColumnExtentAt", "isSelected"}
# The same bridge answers GetRangeExtents by asking for the rectangle of
# every character from the start of the range to its end, one at a time,
# also far outside the text: a range of 2^31 offsets takes it many minutes.
# Longer ranges than this are not asked.
LONGEST_RANGE = 4096
random_source = random.Random(SEED)


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def offsets(count):
    """Offsets into a text of count characters: its edges, past them, and
    the extremes of the bus's 32-bit integers."""
    return sorted({INT_MIN, -2, -1, 0, 1, count - 1, count, count + 1, INT_MAX})


def indexes(count):
    return sorted({INT_MIN, -1, 0, count - 1, count, INT_MAX})


def points(node):
    """Points in, at the edges of and around a node, and far off."""
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception:
        return [(0, 0), (INT_MIN, INT_MAX)]
    return [(e.x, e.y), (e.x + e.width // 2, e.y + e.height // 2), (e.x + e.width, e.y + e.height),
            (e.x - 1, e.y - 1), (-1, -1), (INT_MIN, INT_MIN), (INT_MAX, INT_MAX)]


def size(getter):
    try:
        return max(0, min(getter(), 64))
    except Exception:
        return 0


def supported(query):
    """The interface a query gives, or None for an object without it."""
    try:
        return query()
    except NotImplementedError:
        return None


def calls_of(node):
    """Every edge call on one node, as (node, interface, method, arguments)."""
    out = []

    def add(interface, method, *arguments):
        out.append((interface, method, arguments))

    add("accessible", "getRole")
    add("accessible", "getRoleName")
    add("accessible", "getLocalizedRoleName")
    add("accessible", "getState")
    add("accessible", "getAttributes")
    add("accessible", "getIndexInParent")
    add("accessible", "getApplication")
    add("accessible", "get_description")
    add("accessible", "getRelationSet")
    for index in indexes(size(lambda: node.childCount)):
        add("accessible", "getChildAtIndex", index)
    for coord in COORDS:
        add("component", "getExtents", coord)
        add("component", "getPosition", coord)
        for x, y in points(node):
            add("component", "contains", x, y, coord)
            add("component", "getAccessibleAtPoint", x, y, coord)
    for method in ("getSize", "getLayer", "getMDIZOrder", "getAlpha", "grabFocus"):
        add("component", method)
    text_interface = supported(node.queryText)
    if text_interface is not None:
        count = size(lambda: text_interface.characterCount)
        for offset, boundary in itertools.product(offsets(count), BOUNDARIES):
            for method in ("getTextAtOffset", "getTextBeforeOffset", "getTextAfterOffset"):
                add("text", method, offset, boundary)
        for offset, granularity in itertools.product(offsets(count), GRANULARITIES):
            add("text", "getStringAtOffset", offset, granularity)
        for start, end in itertools.product(offsets(count), repeat=2):
            add("text", "getText", start, end)
            add("text", "getRangeExtents", start, end, pyatspi.DESKTOP_COORDS)
        for offset in offsets(count):
            add("text", "getCharacterAtOffset", offset)
            add("text", "getAttributes", offset)
            add("text", "getAttributeRun", offset, True)
            add("text", "getCharacterExtents", offset, pyatspi.DESKTOP_COORDS)
            add("text", "setCaretOffset", offset)
            add("text", "getSelection", offset)
            add("text", "removeSelection", offset)
            add("text", "addSelection", 0, offset)
            add("text", "setSelection", 0, offset, offset)
            add("text", "scrollSubstringTo", offset, offset, 0)
        for x, y in points(node):
            add("text", "getOffsetAtPoint", x, y, pyatspi.DESKTOP_COORDS)
        for method in ("get_caretOffset", "get_characterCount", "getNSelections", "getDefaultAttributes"):
            add("text", method)
    table = supported(node.queryTable)
    if table is not None:
        row_count, column_count = size(lambda: table.nRows), size(lambda: table.nColumns)
        for row, column in itertools.product(indexes(row_count), indexes(column_count)):
            for method in ("getAccessibleAt", "getIndexAt", "getRowExtentAt", "getColumnExtentAt", "isSelected"):
                add("table", method, row, column)
        for row in indexes(row_count):
            for method in ("getRowDescription", "getRowHeader", "isRowSelected", "addRowSelection",
                           "removeRowSelection", "getRowAtIndex", "getColumnAtIndex",
                           "getRowColumnExtentsAtIndex"):
                add("table", method, row)
        for column in indexes(column_count):
            for method in ("getColumnDescription", "getColumnHeader", "isColumnSelected",
                           "addColumnSelection", "removeColumnSelection"):
                add("table", method, column)
        for method in ("get_nRows", "get_nColumns", "get_caption", "get_summary", "get_nSelectedRows",
                       "get_nSelectedColumns", "getSelectedRows", "getSelectedColumns"):
            add("table", method)
    selection = supported(node.querySelection)
    if selection is not None:
        for index in indexes(size(lambda: node.childCount)):
            for method in ("getSelectedChild", "selectChild", "deselectSelectedChild", "isChildSelected",
                           "deselectChild"):
                add("selection", method, index)
        for method in ("get_nSelectedChildren", "selectAll", "clearSelection"):
            add("selection", method)
    action = supported(node.queryAction)
    if action is not None:
        for index in indexes(size(lambda: action.nActions)):
            for method in ("getName", "getDescription", "getKeyBinding", "getLocalizedName", "doAction"):
                add("action", method, index)
    value = supported(node.queryValue)
    if value is not None:
        for method in ("get_currentValue", "get_minimumValue", "get_maximumValue", "get_minimumIncrement"):
            add("value", method)
        for number in VALUES:
            add("value", "set_currentValue", number)
    return [(node, *call) for call in out]


# The arguments of a method that name one of a few kinds (a boundary, a
# granularity, a coordinate system), by position, with the kinds they name.
KINDS = {
    "getTextAtOffset": {1: BOUNDARIES},
    "getTextBeforeOffset": {1: BOUNDARIES},
    "getTextAfterOffset": {1: BOUNDARIES},
    "getStringAtOffset": {1: GRANULARITIES},
    "getExtents": {0: COORDS},
    "getPosition": {0: COORDS},
    "contains": {2: COORDS},
    "getAccessibleAtPoint": {2: COORDS},
    "getRangeExtents": {2: COORDS},
    "getCharacterExtents": {1: COORDS},
    "getOffsetAtPoint": {2: COORDS},
    "scrollSubstringTo": {2: range(7)},
}


def random_call(node):
    """One of the node's calls with other arguments: numbers anywhere in the
    bus's range or near the node's own sizes, kinds chosen among their own."""
    _, interface, method, arguments = random_source.choice(calls_of(node))
    kinds = KINDS.get(method, {})

    def vary(position, argument):
        if position in kinds:
            return random_source.choice(kinds[position])
        if isinstance(argument, bool):
            return argument
        if isinstance(argument, float):
            return random_source.uniform(-1e6, 1e6)
        if random_source.random() < 0.5:
            return random_source.randint(-8, 80)
        return random_source.randint(INT_MIN, INT_MAX)

    return node, interface, method, tuple(vary(p, a) for p, a in enumerate(arguments))


def interface_of(node, interface):
    return {
        "accessible": lambda: node,
        "component": node.queryComponent,
        "text": node.queryText,
        "table": node.queryTable,
        "selection": node.querySelection,
        "action": node.queryAction,
        "value": node.queryValue,
    }[interface]()


def left_out(node, interface, method, arguments):
    """Whether a call is one the program is not asked: the press that closes
    it (it would end as asked), and those Qt 6.4's own bridge does not
    survive, whatever the program answers."""
    try:
        if interface == "action" and method == "doAction":
            return node.name in CLOSING
        if interface == "table" and method in CELL_CALLS:
            table = node.queryTable()
            row, column = arguments
            return not (0 <= row < table.nRows and 0 <= column < table.nColumns)
        if interface == "table" and method == "getRowColumnExtentsAtIndex":
            table = node.queryTable()
            return not 0 <= arguments[0] < table.nRows * table.nColumns
        if interface == "text" and method == "getRangeExtents":
            return arguments[1] - arguments[0] > LONGEST_RANGE
    except Exception:
        return False
    return False


def describe(node, interface, method, arguments):
    try:
        who = f"{node.getRoleName()} {node.name!r}"
    except Exception:
        who = "a gone object"
    return f"{who}: {interface}.{method}{tuple(arguments)!r}"


NOT_ANSWERING = ("Timeout", "timed out", "NoReply", "Did not receive a reply", "ServiceUnknown", "Disconnected")


def unanswered(error):
    return any(words in str(error) for words in NOT_ANSWERING)


def run(call, frame, number):
    node, interface, method, arguments = call
    what = describe(*call)
    started = time.monotonic()
    try:
        result = getattr(interface_of(node, interface), method)
        if callable(result):
            result = result(*arguments)
        if method == "getRelationSet":
            for relation in result:
                relation.getRelationType()
                for target in range(relation.getNTargets()):
                    relation.getTarget(target)
    except (GLib.Error, RuntimeError) as error:
        if unanswered(error):
            fail(f"call {number} (seed {SEED}), {what}: no answer within {ANSWER_SECONDS} s ({error})")
    except (NotImplementedError, LookupError, TypeError, ValueError, OverflowError):
        # Refused as a bad question or an interface the object lacks: an answer.
        pass
    took = time.monotonic() - started
    try:
        frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except Exception as error:
        fail(f"call {number} (seed {SEED}), {what}: the program answers nothing after it ({error})")
    if took > ANSWER_SECONDS:
        fail(f"call {number} (seed {SEED}), {what}: answered after {took:.1f} s")
    return took


def current_nodes(root):
    return [root, *walk(root)]


def type_track(minutes, seconds):
    xdotool("type", "--delay", 30, minutes)
    xdotool("key", "Return")
    xdotool("type", "--delay", 30, seconds)
    xdotool("key", "Return")


# Three tracks, two of one time, and a pick of 2: a chooser whose face has
# one character, and a result list to read.
for minutes, seconds in [(3, 0), (3, 0), (2, 59)]:
    type_track(minutes, seconds)
xdotool("key", "alt+Down")
xdotool("key", "--delay", 100, "Down", "Down", "Return")
chooser = wait_for(lambda: find(pyatspi.ROLE_COMBO_BOX), "no chooser")
wait_for(lambda: text(chooser) == "2", lambda: f"the chooser reads {text(chooser)!r} after picking 2")

root = app()
frame = wait_for(lambda: find(pyatspi.ROLE_FRAME, "Tunepack"), "no frame named Tunepack")
edge_calls = [call for node in current_nodes(root) for call in calls_of(node)]
random_source.shuffle(edge_calls)
slowest = (0.0, "")
number = 0


def ask(call):
    global number, slowest
    if left_out(*call):
        return
    number += 1
    took = run(call, frame, number)
    if took > slowest[0]:
        slowest = (took, describe(*call))


for call in edge_calls:
    ask(call)
for step in itertools.count():
    if number >= CALLS:
        break
    # Actions open and close pop-ups and change the rows: now and then, the
    # objects as they are now.
    if step % 200 == 0:
        nodes = current_nodes(root)
    ask(random_call(random_source.choice(nodes)))

# Still a working program: pop-ups closed, the window back on the screen,
# and a track typed into the minutes field shows in the track list (added,
# or replacing the track a call selected).
window = subprocess.run(["xdotool", "search", "--name", "^Tunepack$"], capture_output=True, text=True).stdout.split()
for w in window:
    xdotool("windowmap", "--sync", w)
xdotool("key", "Escape", "Escape", "Escape")
minutes_field = wait_for(lambda: find(pyatspi.ROLE_TEXT, "分"), "no minutes field after the calls")
extents = minutes_field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2, "click", 1)
xdotool("key", "ctrl+a")
type_track(7, 31)
track_list = find(pyatspi.ROLE_LIST, "曲リスト")
wait_for(lambda: any(row.endswith("07:31") for row in rows(track_list)),
         lambda: f"after the calls, a track typed as 7:31 does not show: the track list reads {rows(track_list)}")
print(f"{number} calls (seed {SEED}, {len(edge_calls)} at the edges) all answered; the slowest took "
      f"{slowest[0]:.2f} s: {slowest[1]}; then a track typed showed in the track list")
