# Every dialog from the keyboard: each is opened with its keys, walked with Tab until the
# focus comes back to where it started, and every focus stop must have a name and the role
# of what it is (no unnamed panel, no radio button passing for a check box). Esc (or the
# dialog's own button) closes it again. Prints the table of the walk.
import subprocess
import sys

from atspi import Atspi, Events, Game, check, data_get, do_action, find, find_all, log, pump, run, wait_for

# The roles a focus stop may have: things a player works with.
CONTROLS = {"push button", "check box", "radio button", "slider", "combo box", "text", "list", "list item",
            "table", "table cell", "tree table", "tree", "tree item", "spin button", "toggle button", "entry",
            "menu item", "page tab", "link", "editbar", "document text", "document frame", "password text",
            "scroll pane"}

TABLE = []


def dialogs_of(game):
    """The game's windows but its main window (the first), which it keeps all along."""
    return [w for w in game.windows()[1:] if w is not None and w.get_role_name() in
            ("dialog", "alert", "file chooser", "frame")]


def stop_of(acc):
    """A stop's name and role. A combo box is named by what it shows, on Linux as in Qt: its
    label reaches the screen reader as the label it is labelled by."""
    name = acc.get_name() or ""
    if acc.get_role_name() == "combo box":
        for relation in acc.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
                name = relation.get_target(0).get_name() or ""
    return (name, acc.get_role_name())


def place_of(acc):
    """Where a stop is on the screen: two stops of one name and role are still two."""
    box = acc.get_extents(Atspi.CoordType.SCREEN)
    return (box.x, box.y, box.width, box.height)


def walk(game, title, open_keys, close=None, expect=None, click=False):
    """Opens a dialog with open_keys (or a click where the pointer is), tabs through it
    and closes it; expect(stops) checks the stops further."""
    focus = Events("object:state-changed:focused")
    if click:
        subprocess.run(["xdotool", "click", "1"], check=True)
    else:
        game.key(*open_keys)
    dialog = wait_for(lambda: next(iter(dialogs_of(game)), None), 20, f"{title}: no dialog opened")
    pump(0.5)
    first = focus.focused[-1] if focus.focused else find(dialog, test=lambda a: a.get_state_set().contains(
        Atspi.StateType.FOCUSED))
    check(first is not None, f"{title}: nothing has the focus when it opens")
    stops = [stop_of(first)]
    start = (stops[0], place_of(first))
    for _ in range(40):
        focus.clear()
        game.key("Tab")
        if not pump(3, lambda: focus.focused):
            # A dialog of one focus stop: Tab leaves the focus where it is.
            here = find(dialog, test=lambda a: a.get_state_set().contains(Atspi.StateType.FOCUSED))
            check(here is not None and (stop_of(here), place_of(here)) == start,
                  f"{title}: Tab after {stops[-1]} moved no focus")
            break
        acc = focus.focused[-1]
        if (stop_of(acc), place_of(acc)) == start:
            break
        stops.append(stop_of(acc))
    else:
        raise AssertionError(f"{title}: Tab never came back to {stops[0]}")
    log(f"{title} ({dialog.get_name()!r}): {len(stops)} focus stops")
    problems = []
    for name, role in stops:
        log(f"    {role:14} {name!r}")
        TABLE.append((title, name, role))
        if not name.strip():
            problems.append(f"a {role} without a name")
        if role not in CONTROLS:
            problems.append(f"{name!r} has the role {role!r}")
    check(not problems, f"{title}: " + "; ".join(problems))
    if expect:
        expect(stops)
    if close:
        close(dialog)
    else:
        game.key("Escape")
    check(pump(10, lambda: not dialogs_of(game)), f"{title}: the dialog did not close")
    return stops


def has(stops, role, name):
    check((name, role) in stops, f"no {role} {name!r} among {stops}")


def press(dialog, name):
    button = find(dialog, "push button", name=name)
    check(button is not None, f"no button {name!r}")
    do_action(button, "Press")


def numbered_dialogs():
    game = Game()
    try:
        t = lambda key: data_get(game.folder, key)  # noqa: E731

        def options(stops):
            has(stops, "slider", t("STEPTTL"))
            has(stops, "slider", t("DELAYTTL"))
            for item in t("WINPOSITMS").split(","):
                if ("radio button", item.strip()) in [(r, n) for n, r in stops]:
                    break
            else:
                raise AssertionError(f"no window position radio button among {stops}")

        walk(game, "Options", ["F9"], expect=options)
        walk(game, "About", ["alt+h", "a"])
        walk(game, "Best results", ["alt+g", "b"])
        walk(game, "Enter game code", ["ctrl+v"])
        walk(game, "Puzzle properties", ["F3"])
        walk(game, "Help", ["F1"], close=lambda d: press(d, t("OKTTL")))
        # The builder is worked with the pointer; its command menu then goes by keyboard too.
        game.key("F3")
        wait_for(lambda: dialogs_of(game), 20, "no puzzle properties dialog")
        pump(0.5)
        subprocess.run(["xdotool", "type", "--delay", "40", "Tests"], check=True)
        game.key("Tab")
        subprocess.run(["xdotool", "type", "--delay", "40", "Mine"], check=True)
        # The board size: the first one.
        game.key("Tab", "Home", "Return")
        check(pump(10, lambda: not dialogs_of(game)), "the puzzle properties dialog stayed open: " + repr(
            [(d.get_name(), [a.get_name() for a in find_all(d, "label")],
              [stop_of(a) for a in find_all(d, "combo box")]) for d in dialogs_of(game)]))
        rotor = wait_for(lambda: find(find(game.window(), "table"), "push button"), 10, "no rotor in the builder")
        box = rotor.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)],
                       check=True)
        pump(0.3)

        def command(stops):
            check(all(role == "menu item" for _, role in stops), f"builder commands read as {stops}")

        walk(game, "Builder menu", ["--clearmodifiers"], expect=command, click=True)
        game.key("Escape")
        pump(1)
        # A question: a game in play, a turn, and New game again.
        game.key("F5")
        pump(1)
        game.key("Right", "x")
        pump(1)
        walk(game, "Message", ["F5"])
    finally:
        game.close()


def picture_dialogs():
    game = Game(args=["Pictures.dat"])
    try:
        walk(game, "Select game", ["alt+g", "s"])
        walk(game, "Add picture", ["F7"])
    finally:
        game.close()


def main():
    numbered_dialogs()
    picture_dialogs()
    log("dialog | focus stop | role")
    for title, name, role in TABLE:
        log(f"{title} | {name} | {role}")


if __name__ == "__main__":
    sys.exit(run(main))
