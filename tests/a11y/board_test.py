# The board as a screen reader reads and plays it: the table of named cells, a rotor's
# "Turn forward" and "Turn back" actions with the change they make predicted from its
# ring, the announcements of turns, undo, hint and pause, the labelled status panels,
# the keyboard cursor as the focus, and the names in every language the game speaks.
import re
import sys

from atspi import (Atspi, Events, Failure, Game, check, data_get, do_action, find, find_all, log, pump, run,
                   table_names, wait_for, actions)


def ring_of(rotor):
    """The (row, column) cells of a rotor's ring in ring order, from its description."""
    cells = re.findall(r"(\d+)\D+?(\d+)", rotor.get_description().split(":", 1)[1])
    return [(int(r), int(c)) for r, c in cells]


def turned_forward(names, ring):
    """The table after one forward turn: every piece one place further along the ring."""
    after = [row[:] for row in names]
    for i, (r, c) in enumerate(ring):
        nr, nc = ring[(i + 1) % len(ring)]
        after[nr - 1][nc - 1] = names[r - 1][c - 1]
    return after


def live_line(window):
    return find(window, "status bar", test=lambda a: a.get_description() in LIVE_DESCRIPTIONS)


def announcement(window):
    line = live_line(window)
    return line.get_name() if line is not None else ""


def wait_announcement(window, start, seconds=20):
    return wait_for(lambda: announcement(window) if announcement(window).startswith(start) else None, seconds,
                    f"no announcement starting {start!r} (last: {announcement(window)!r})")


def dump(acc, depth=0, lines=None):
    lines = [] if lines is None else lines
    desc = acc.get_description()
    lines.append("  " * depth + f"[{acc.get_role_name()}] {acc.get_name()!r}" + (f" ({desc})" if desc else ""))
    for i in range(acc.get_child_count()):
        dump(acc.get_child_at_index(i), depth + 1, lines)
    return lines


def texts(game):
    keys = ["BOARDNAME", "TURNBACKACT", "TURNFWDACT", "PIECENAME", "ROWCOLOURS1", "ROWCOLOURS2", "ROWCOLOURS3",
            "ROWMARKS", "STBTURNSLBL", "STBTIMELBL", "STBHINTLBL", "LIVELINEDSC", "ROTORNAME", "TARGETNAME"]
    return {key: data_get(game.folder, key) for key in keys}


def piece_names(t, row):
    """The names a piece of `row` may have, one per colour set."""
    marks = t["ROWMARKS"].split(",")
    names = set()
    for key in ("ROWCOLOURS1", "ROWCOLOURS2", "ROWCOLOURS3"):
        colour = t[key].split(",")[row - 1].strip()
        names.add(t["PIECENAME"].replace("%1", colour).replace("%2", marks[row - 1].strip())
                  .replace("%3", str(row)))
    return names


LIVE_DESCRIPTIONS = set()


def names_follow_the_language(language):
    game = Game(language)
    try:
        t = texts(game)
        LIVE_DESCRIPTIONS.add(t["LIVELINEDSC"])
        window = game.window()
        board = find(window, "table")
        check(board is not None, "no board table")
        check(board.get_name() == t["BOARDNAME"], f"{language}: board named {board.get_name()!r}")
        names = table_names(board)
        for r, row in enumerate(names, 1):
            for name in row:
                check(name in piece_names(t, r), f"{language}: cell of row {r} named {name!r}")
        rotor = find(board, "push button")
        check(actions(rotor) == [t["TURNBACKACT"], t["TURNFWDACT"]], f"{language}: rotor actions {actions(rotor)}")
        check(re.fullmatch(t["ROTORNAME"].replace("%1", r"\d").replace("%2", r"\d").replace("%3", r"\d+"),
                           rotor.get_name()), f"{language}: rotor named {rotor.get_name()!r}")
        targets = find_all(window, "label", name=lambda n: n.startswith(t["TARGETNAME"].split("%1")[0]))
        check(len(targets) == 8, f"{language}: {len(targets)} row targets at the board's sides")
        labels = [a.get_name() for a in find_all(find(window, "status bar"), "label")]
        panel = data_get(game.folder, "STBPANELTXT")
        for key in ("STBHINTLBL", "STBTURNSLBL", "STBTIMELBL"):
            label = panel.replace("%1", t[key]).split("%2")[0]
            check(any(n.startswith(label) for n in labels), f"{language}: no {label!r} in status panels {labels}")
        log(f"{language}: board {board.get_name()!r}, first cell {names[0][0]!r}, rotor {rotor.get_name()!r}, "
            f"actions {actions(rotor)}, status {labels}")
    finally:
        game.close()


def new_game(game):
    item = find(game.window(), "menu item", name=data_get(game.folder, "NEWGAMEITM").replace("&", ""))
    check(item is not None, "no New game menu item")
    do_action(item, actions(item)[0])


def play_by_actions():
    game = Game()
    try:
        window = game.window()
        board = find(window, "table")
        rotor = find(board, "push button", name=lambda n: n.startswith("Rotor row 2, column 3,"))
        check(not rotor.get_state_set().contains(Atspi.StateType.SENSITIVE),
              "a rotor of the ordered board at rest can be turned")
        new_game(game)
        wait_announcement(window, "New game: Squares 4x6, 4 rows and 6 columns")
        # A new board has new rotor buttons.
        rotor = find(board, "push button", name=lambda n: n.startswith("Rotor row 2, column 3,"))
        check(rotor.get_state_set().contains(Atspi.StateType.SENSITIVE), "the shuffled board's rotor is dead")

        before = table_names(board)
        log("The board before the turn:")
        log("\n".join(dump(find(window, "table"))))
        ring = ring_of(rotor)
        check(ring == [(2, 3), (2, 4), (3, 4), (3, 3)], f"ring of rotor 2,3 read as {ring}")
        names_heard = Events("object:property-change:accessible-name")
        do_action(rotor, "Turn forward")
        predicted = turned_forward(before, ring)
        check(pump(10, lambda: table_names(board) == predicted),
              f"after Turn forward the board reads {table_names(board)}, predicted {predicted}")
        log("The board after Turn forward on rotor row 2, column 3:")
        log("\n".join(dump(find(window, "table"))))

        def at_home(names, r):
            return sum(1 for n in names[r - 1] if n.endswith(f"row {r}"))

        expected = (f"Turn 1: row 2 now holds {at_home(predicted, 2)} of 6 of its pieces; "
                    f"row 3 now holds {at_home(predicted, 3)} of 6 of its pieces")
        check(announcement(window) == expected, f"announced {announcement(window)!r}, expected {expected!r}")
        changed = {(src.get_name(), kind) for kind, src in names_heard.seen}
        check(any(kind.endswith("accessible-name") for _, kind in changed), "no name change was heard")
        labels = [a.get_name() for a in find_all(find(window, "status bar"), "label")]
        check("Turns: 1" in labels, f"status panels read {labels}")
        log("announced:", announcement(window))
        log("status panels:", labels)

        do_action(rotor, "Turn back")
        check(pump(10, lambda: table_names(board) == before), "Turn back did not undo Turn forward")
        wait_announcement(window, "Turn 2: row 2 now holds")

        game.key("ctrl+z")
        wait_announcement(window, "Undone, back to turn 1: row 2 now holds")
        check(table_names(board) == predicted, "Undo did not bring back the board after the first turn")
        game.key("ctrl+y")
        wait_announcement(window, "Redone, turn 2: row 2 now holds")

        # The keyboard cursor is the focus: the first arrow key puts it on the rotor nearest
        # the centre, the next moves it on; each time a focus event names the rotor.
        focus = Events("object:state-changed:focused", "focus:")
        game.key("Right")
        first = wait_for(lambda: next((s for k, s in focus.seen if s.get_role_name() == "push button"), None),
                         10, "no focus event for the keyboard cursor")
        check(first.get_name().startswith("Rotor row 2, column 3,"), f"the cursor came to {first.get_name()!r}")
        check(first.get_state_set().contains(Atspi.StateType.FOCUSED), "the cursor's rotor is not focused")
        focus.clear()
        game.key("Right")
        second = wait_for(lambda: next((s for k, s in focus.seen if s.get_role_name() == "push button"
                                        and s.get_name() != first.get_name()), None), 10, "the cursor's move was not heard")
        check(second.get_name().startswith("Rotor row 2, column 4,"), f"the cursor moved to {second.get_name()!r}")
        log("focus:", first.get_name(), "->", second.get_name())
        game.key("x")
        wait_announcement(window, "Turn 3: row 2 now holds")

        game.key("h")
        hint = wait_announcement(window, "Hint: turn ")
        check(re.fullmatch(r"Hint: turn (back|forward) the rotor at row \d, column \d", hint), f"hint {hint!r}")
        log("announced:", hint)
        game.key("p")
        wait_announcement(window, "The game is paused.")
        game.key("p")
        wait_announcement(window, "The game goes on.")
    finally:
        game.close()


def picture_pieces():
    """A picture game's cells name each piece by its number and home cell: every piece once,
    and after the shuffle most of them away from home."""
    game = Game(args=["Pictures.dat"])
    try:
        window = game.window()
        new_game(game)
        wait_announcement(window, "New game: ")
        board = find(window, "table")
        names = table_names(board)
        pieces = {}
        for r, row in enumerate(names, 1):
            for c, name in enumerate(row, 1):
                m = re.fullmatch(r"piece (\d+), home row (\d+), column (\d+)", name)
                check(m is not None, f"picture cell {r},{c} named {name!r}")
                number, home_row, home_col = map(int, m.groups())
                check(number == (home_row - 1) * len(row) + home_col, f"piece {name!r} misnumbered")
                pieces[number] = (r, c) == (home_row, home_col)
        check(sorted(pieces) == list(range(1, len(names) * len(names[0]) + 1)), "the pieces are not all there once")
        check(sum(pieces.values()) < len(pieces) // 2, "the shuffled picture is mostly at home")
        check(not find_all(window, "label", name=lambda n: "target" in n), "a picture game has row targets")
        log("picture cells:", names[0][:3], "...")
    finally:
        game.close()


def main():
    for language in ("en", "de", "fr"):
        names_follow_the_language(language)
    play_by_actions()
    picture_pieces()


if __name__ == "__main__":
    sys.exit(run(main))
