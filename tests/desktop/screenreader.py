"""Reads the running Tunepack through the accessibility bus, as a screen
reader does. accessibility.py imports it; the shell tests run it:

  screenreader.py layout
      where the controls are, in the window's own coordinates, as shell
      assignments: name=(x y width height)
  screenreader.py rows LIST [ROW...]
      waits until the list named LIST reads these rows (none: empty),
      compared by their figures: the numbers and times, whatever words a
      screen reader is given around them
  screenreader.py bands LIST
      where the rows of the list named LIST lie, one line each, as
      x y width height in the window's own coordinates
  screenreader.py selected LIST ROW
      waits until the row selected in the list named LIST reads ROW,
      compared by its figures
  screenreader.py text NAME TEXT
      waits until the field named NAME, or the chooser's face ("chooser"),
      reads TEXT
  screenreader.py item CHOOSER_ITEM
      the screen position of the middle of an item of the chooser's open list
  screenreader.py listing K TRACK...
      the rows a search for K of these tracks (minutes:seconds) lists

Each of them fails, telling what it read, after five seconds or as soon as
a message box shows. They read Tunepack, or the program that SCREENREADER_APP
names.
"""
import itertools
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

CHOOSER = pyatspi.ROLE_COMBO_BOX
# The controls whose place the tests need, by their accessible names.
LAYOUT = {
    "icon": "ウィンドウメニュー",
    "minimize_button": "最小化",
    "close_button": "閉じる",
    "minutes_field": "分",
    "seconds_field": "秒",
    "track_list": "曲リスト",
    "result_list": "組み合わせ一覧",
}


def fail(what):
    print(f"FAIL: {what}", file=sys.stderr)
    sys.exit(1)


def pump(seconds):
    """Lets the bus deliver events for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, what, seconds=5):
    """The first true result of predicate; a failure telling what (a text, or
    a function that tells what it read) if none comes in time."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        pump(0.05)
    fail(what() if callable(what) else what)


def expect(predicate, what):
    """Waits for predicate as wait_for does, failing at once when a message
    box shows meanwhile."""
    wait_for(lambda: alert() is not None or predicate(), what)
    box = alert()
    if box is not None:
        fail(f"a message box shows {box_texts(box)}; {what()}")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    for child in node:
        if child is not None:
            yield child
            yield from walk(child)


APPLICATION = os.environ.get("SCREENREADER_APP", "Tunepack")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APPLICATION:
            return app
    return None


def app():
    return wait_for(application, f"{APPLICATION} is not on the accessibility bus", seconds=10)


def find(role=None, name=None, root=None):
    for node in walk(root or app()):
        if (role is None or node.getRole() == role) and (name is None or node.name == name) and showing(node):
            return node
    return None


def alert():
    application_node = application()
    return find(pyatspi.ROLE_ALERT, root=application_node) if application_node else None


def box_texts(box):
    return [node.name for node in walk(box) if node.getRole() == pyatspi.ROLE_LABEL]


def rows(list_node):
    return [row.name for row in list_node]


def selected_rows(list_node):
    return [row.name for row in list_node if row.getState().contains(pyatspi.STATE_SELECTED)]


def figures(row):
    """The numbers and times of a row, in order ("1,3" and "00:06:19" are one each)."""
    return re.findall(r"[0-9][0-9:,]*[0-9]|[0-9]", row)


def same_rows(read, expected):
    return list(map(figures, read)) == list(map(figures, expected))


def text(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def chooser():
    return wait_for(lambda: find(CHOOSER), "no chooser")


def named(name):
    if name == "chooser":
        return chooser()
    return wait_for(lambda: find(name=name), f"nothing named {name}")


def listing(k, tracks):
    """The result rows for every choice of k of the tracks, given as
    (minutes, seconds): shortest total first, equal totals by track numbers."""
    seconds = [m * 60 + s for m, s in tracks]
    choices = sorted(itertools.combinations(range(1, len(tracks) + 1), k),
                     key=lambda c: (sum(seconds[t - 1] for t in c), c))
    out = []
    for choice in choices:
        total = sum(seconds[t - 1] for t in choice)
        out.append(f"  {total // 3600:02}:{total // 60 % 60:02}:{total % 60:02}   " + ",".join(map(str, choice)))
    return out


def window_origin():
    frame = extents(wait_for(lambda: find(pyatspi.ROLE_FRAME, "Tunepack"), "no frame named Tunepack"))
    return frame.x, frame.y


def print_layout():
    x0, y0 = window_origin()
    for variable, name in [*LAYOUT.items(), ("chooser", None)]:
        node = chooser() if name is None else named(name)
        e = extents(node)
        print(f"{variable}=({e.x - x0} {e.y - y0} {e.width} {e.height})")


def print_bands(name):
    x0, y0 = window_origin()
    for row in named(name):
        e = extents(row)
        print(e.x - x0, e.y - y0, e.width, e.height)


def main(command, *arguments):
    if command == "layout":
        print_layout()
    elif command == "rows":
        name, expected = arguments[0], list(arguments[1:])
        node = named(name)
        expect(lambda: same_rows(rows(node), expected),
               lambda: f"the list {name} reads {rows(node)}; expected {expected}")
    elif command == "selected":
        name, expected = arguments
        node = named(name)
        expect(lambda: same_rows(selected_rows(node), [expected]),
               lambda: f"the list {name} has {selected_rows(node)} selected; expected {expected!r}")
    elif command == "bands":
        print_bands(arguments[0])
    elif command == "text":
        name, expected = arguments
        node = named(name)
        expect(lambda: text(node) == expected, lambda: f"{name} reads {text(node)!r}; expected {expected!r}")
    elif command == "item":
        combo = chooser()
        items = wait_for(lambda: find(pyatspi.ROLE_LIST, root=combo), "the chooser's list is not open")
        item = wait_for(lambda: next((row for row in items if row.name == arguments[0]), None),
                        lambda: f"the chooser's list reads {rows(items)}, without {arguments[0]}")
        e = extents(item)
        print(e.x + e.width // 2, e.y + e.height // 2)
    elif command == "listing":
        tracks = [tuple(map(int, track.split(":"))) for track in arguments[1:]]
        print("\n".join(listing(int(arguments[0]), tracks)))
    else:
        fail(f"unknown command {command}")


if __name__ == "__main__":
    main(*sys.argv[1:])
