# A whole game won by a screen reader's means alone: a puzzle of one ring through all 24
# tiles is started from the menu, read from the board's table, turned home by the rotor's
# actions, and the win is read from the announcement and from the win message, whose OK
# button is pressed through its action too.
import sys

from atspi import Atspi, Game, check, do_action, find, find_all, log, pump, run, table_names, wait_for, actions
from board_test import LIVE_DESCRIPTIONS, announcement, new_game, ring_of, turned_forward, wait_announcement

SNAKE = ["11", "12", "13", "14", "15", "16", "26", "25", "24", "23", "22", "21",
         "31", "32", "33", "34", "35", "36", "46", "45", "44", "43", "42", "41"]


def solved(names):
    return all(name.endswith(f"belongs to row {r}") for r, row in enumerate(names, 1) for name in row)


def win_one_ring():
    game = Game(settings={"9_1": "Tests~One ring", "9_1_11": ",".join(SNAKE), "LASTPUZZLE": "9",
                          "LASTLEVEL": "1"})
    LIVE_DESCRIPTIONS.add("Announcements")
    try:
        window = game.window()
        check("One ring" in window.get_name(), f"the game shows {window.get_name()!r}")
        new_game(game)
        wait_announcement(window, "New game: One ring 4x6, 4 rows and 6 columns")
        board = find(window, "table")
        rotors = find_all(board, "push button")
        check(len(rotors) == 1, f"{len(rotors)} rotors on a board of one ring")
        rotor = rotors[0]
        ring = ring_of(rotor)
        check(len(ring) == 24, f"the ring reads as {ring}")
        names = table_names(board)
        made = 0
        if solved(names):
            # A single ring cannot be mixed well, so the shuffle stops after its last pass
            # wherever it is, once in 24 games at home: one turn takes it away again.
            do_action(rotor, "Turn forward")
            made = 1
            wait_announcement(window, "Turn 1: ")
            names = table_names(board)
            check(not solved(names), "Turn forward left the ring at home")
        # How many forward turns bring every piece home, worked out from the table alone.
        forward, state = 0, names
        while not solved(state):
            state = turned_forward(state, ring)
            forward += 1
            check(forward < 24, "no turn of the ring solves this board")
        action, turns = ("Turn forward", forward) if forward <= 12 else ("Turn back", 24 - forward)
        log("the shuffled board:", *(" | ".join(row) for row in names), sep="\n    ")
        log(f"the ring is {forward} forward turns from home: {turns} x {action}")
        for turn in range(made + 1, made + turns + 1):
            do_action(rotor, action)
            # The winning turn is announced as the win.
            said = wait_announcement(window, f"Turn {turn}: " if turn < made + turns else "Solved! ")
            log(f"{action} -> {said}")
        won = wait_announcement(window, "Solved! ")
        log("announced:", won)
        total = made + turns
        check(won == f"Solved! {total} turn{'s' if total != 1 else ''} in " + won.split(" in ")[-1], won)
        check(solved(table_names(board)), "the board is not solved after the turns")

        message = wait_for(lambda: next((w for w in game.windows() if w is not None and w.get_role_name() in
                                         ("dialog", "alert") and find(w, "push button")), None), 20,
                           "no win message")
        texts = [a.get_name() for a in find_all(message, "label") if a.get_name()]
        log("win message:", texts)
        check(any("Well done" in text for text in texts), f"the win message reads {texts}")
        ok = find(message, "push button", name="OK")
        check(ok is not None, "the win message has no OK button")
        do_action(ok, actions(ok)[0])
        check(pump(10, lambda: all(w is None or w.get_role_name() not in ("dialog", "alert") for w in game.windows())),
              "the win message stayed open")
        rotor = wait_for(lambda: find(find(game.window(), "table"), "push button"), 10, "no rotor after the win")
        check(not rotor.get_state_set().contains(Atspi.StateType.SENSITIVE), "the won board still turns")
    finally:
        game.close()


if __name__ == "__main__":
    sys.exit(run(win_one_ring))
