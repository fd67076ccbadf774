"""Reads the running Tunepack through the accessibility bus, as a screen
reader does, while the keyboard drives it (xdotool), and fails on the first
thing a screen reader could not read.

Usage: accessibility.py
Run by accessibility.sh, which starts the bus and the program.
"""
import subprocess

import pyatspi

from screenreader import app, fail, find, listing, rows, same_rows, showing, text, wait_for, walk

TRACKS = [(3, 20), (4, 5), (2, 59), (12, 0), (9, 9)]
OUT_OF_RANGE = "0から59までの数値を入力してください"


def xdotool(*arguments):
    subprocess.run(["xdotool", *map(str, arguments)], check=True)


def click_on(node, button=1):
    """A click in the middle of what the bus says a node covers."""
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2, "click", button)


def names_of(node):
    """The entries of a menu, without the shortcuts some carry after a tab."""
    return [child.name.split("\t")[0] for child in node if child.getRole() != pyatspi.ROLE_SEPARATOR]


# Every control shows a role and a name; plain containers (fillers) and the
# parts of a field it scrolls with are no controls.
frame = wait_for(lambda: find(pyatspi.ROLE_FRAME, "Tunepack"), "no frame named Tunepack")
# Roles are compared by their AT-SPI constants: their English names change
# between at-spi2-core releases ("push button" became "button").
for node in walk(frame):
    role = node.getRole()
    if not showing(node) or role in (pyatspi.ROLE_FILLER, pyatspi.ROLE_SCROLL_BAR):
        continue
    if role == pyatspi.ROLE_UNKNOWN or not node.name:
        fail(f"a {node.getRoleName()} without a name")
for role, name in [(pyatspi.ROLE_TEXT, "分"), (pyatspi.ROLE_TEXT, "秒"), (pyatspi.ROLE_LIST, "曲リスト"),
                   (pyatspi.ROLE_LIST, "組み合わせ一覧"), (pyatspi.ROLE_COMBO_BOX, "選曲数"),
                   (pyatspi.ROLE_PANEL, "入力(mm:ss)"), (pyatspi.ROLE_PANEL, "出力"),
                   (pyatspi.ROLE_TABLE_COLUMN_HEADER, "合計ﾀｲﾑ"), (pyatspi.ROLE_PUSH_BUTTON, "最小化"),
                   (pyatspi.ROLE_PUSH_BUTTON, "閉じる")]:
    if not find(role, name):
        fail(f"no {role} named {name}")

# The tracks, typed: the track list reads them back, numbered, each figure
# with the words a screen reader is given around it.
for minutes, seconds in TRACKS:
    xdotool("type", "--delay", 30, minutes)
    xdotool("key", "Return")
    xdotool("type", "--delay", 30, seconds)
    xdotool("key", "Return")
track_list = find(pyatspi.ROLE_LIST, "曲リスト")
expected_rows = [f"{n:2} _ {m:02}:{s:02}" for n, (m, s) in enumerate(TRACKS, 1)]
wait_for(lambda: same_rows(rows(track_list), expected_rows), lambda: f"the track list reads {rows(track_list)}")

# The stores the program keeps its data in are no part of what it shows.
for node in walk(app()):
    if node.name.startswith("00:"):
        fail(f"a hidden store is exposed: {node.getRoleName()} {node.name!r}")

# A message box: its text is read, and its OK button closes it.
xdotool("key", "Return")
box = wait_for(lambda: find(pyatspi.ROLE_ALERT), "no message box on Enter in the empty minutes field")
texts = [node.name for node in walk(box) if node.getRole() == pyatspi.ROLE_LABEL]
if OUT_OF_RANGE not in texts:
    fail(f"the message box reads {texts}")
click_on(find(pyatspi.ROLE_PUSH_BUTTON, "OK", box))
wait_for(lambda: not find(pyatspi.ROLE_ALERT), "the message box did not close")

# Pop-up menus are announced as they show: the window menu and a field's
# context menu, with their entries.
announced = []


def on_showing(event):
    if event.detail1 == 1 and event.source.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU):
        announced.append(names_of(event.source))


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
click_on(find(name="ウィンドウメニュー"))
wait_for(lambda: announced, "the window menu was not announced")
if announced[-1] != ["移動(M)", "最小化(N)", "閉じる(C)"]:
    fail(f"the window menu reads {announced[-1]}")
xdotool("key", "Escape")
wait_for(lambda: not find(pyatspi.ROLE_POPUP_MENU) and not find(pyatspi.ROLE_MENU), "Escape did not close the window menu")
announced.clear()
click_on(find(pyatspi.ROLE_TEXT, "分"), button=3)
wait_for(lambda: announced, "the context menu was not announced")
if announced[-1] != ["元に戻す(U)", "やり直す(R)", "切り取り(T)", "コピー(C)", "貼り付け(P)", "削除", "すべてを選択"]:
    fail(f"the context menu reads {announced[-1]}")
xdotool("key", "Escape")
wait_for(lambda: not find(pyatspi.ROLE_POPUP_MENU) and not find(pyatspi.ROLE_MENU), "Escape did not close the context menu")
pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")

# The search with the keyboard alone: Alt+Down opens the chooser's list, Down
# three times highlights 3, Enter picks it.
chooser = find(pyatspi.ROLE_COMBO_BOX, "選曲数")
click_on(find(pyatspi.ROLE_TEXT, "分"))
xdotool("key", "alt+Down")
items = wait_for(lambda: find(pyatspi.ROLE_LIST, "選曲数", chooser), "Alt+Down did not open the chooser's list")
if rows(items) != ["1", "2", "3", "4", "5"]:
    fail(f"the chooser's list reads {rows(items)}")
xdotool("key", "Down", "Down", "Down")


def highlighted():
    return [row.name for row in items if row.getState().contains(pyatspi.STATE_SELECTED)]


wait_for(lambda: highlighted() == ["3"], lambda: f"the highlighted items are {highlighted()}, not 3")
xdotool("key", "Return")
# The number on the chooser, read as the text of a combo box.
wait_for(lambda: text(chooser) == "3", lambda: f"the chooser reads {text(chooser)!r} after the pick")

expected_results = listing(3, TRACKS)
results = find(pyatspi.ROLE_LIST, "組み合わせ一覧")
wait_for(lambda: same_rows(rows(results), expected_results), lambda: f"the result list reads {rows(results)}")
# A time typed into the result list selects the fullest set that fits, and
# the row it selects is announced as the focus moves to it.
focused = []


def on_focused(event):
    if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_LIST_ITEM:
        focused.append(event.source.name)


pyatspi.Registry.registerEventListener(on_focused, "object:state-changed:focused")
first = results[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
xdotool("mousemove", first.x + 20, first.y + first.height // 2, "click", 1)
wait_for(lambda: focused and same_rows(focused[-1:], expected_results[:1]),
         lambda: f"clicking the first result announced {focused}")
announced_on_click = len(focused)
xdotool("type", "--delay", 30, "20")
fitting = [row for row in expected_results if row[2:10] <= "00:20:00"][-1]
wait_for(lambda: len(focused) > announced_on_click and same_rows(focused[-1:], [fitting]),
         lambda: f"typing 20 announced {focused[announced_on_click:]}, not {fitting!r}")
pyatspi.Registry.deregisterEventListener(on_focused, "object:state-changed:focused")

print("Read through the accessibility bus: every control, the five tracks, the message box, "
      "the window menu and a context menu, the chooser's pick by keyboard, the ten result rows "
      "and the row a typed time selects")
