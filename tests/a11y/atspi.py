# Helpers of the screen reader tests: the real game in a fresh game folder, reached over
# AT-SPI the way a screen reader reaches it. Each test runs inside its own D-Bus session
# (dbus-run-session) on a private X display with a window manager (tests/common/xcb-run);
# the accessibility bus and its registry are started here, not taken from a desktop.
import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    print("the AT-SPI bindings for Python (python3-pyatspi) are not installed: skipping")
    sys.exit(77)
if not os.access("/usr/libexec/at-spi-bus-launcher", os.X_OK):
    print("the accessibility bus (at-spi2-core) is not installed: skipping")
    sys.exit(77)

GAME_BIN = os.environ["GAME_BIN"]
GAME_DIR = os.environ["GAME_DIR"]
DATA_TOOL = os.environ["DATA_TOOL"]
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def log(*args, **kwargs):
    print(*args, **kwargs, flush=True)


def data_set(folder, key, value):
    subprocess.run([DATA_TOOL, "set", os.path.join(folder, "Kelvo.dat"), key, value], check=True,
                   stdout=subprocess.DEVNULL)


def data_get(folder, key):
    out = subprocess.run([DATA_TOOL, "get", os.path.join(folder, "Kelvo.dat"), key], check=True,
                         capture_output=True, text=True).stdout
    return out.rstrip("\n")


def pump(seconds=0.0, until=None):
    """Runs the event loop that delivers AT-SPI events for `seconds`, or until `until()`
    holds; returns whether it held (True when there was nothing to wait for)."""
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while ctx.pending():
            ctx.iteration(False)
        if until is not None and until():
            return True
        if time.monotonic() >= end:
            return until is None
        time.sleep(0.02)


class Events:
    """Collects the events of the given kinds, as (kind, source) pairs; `focused` lists the
    objects that took the focus, in order."""

    def __init__(self, *kinds):
        self.seen = []
        self.focused = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in kinds:
            self.listener.register(kind)

    def _heard(self, event):
        self.seen.append((event.type, event.source))
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            self.focused.append(event.source)

    def clear(self):
        self.seen.clear()
        self.focused.clear()


class Game:
    """The real game on a fresh copy of the game folder (`language`: "en" or a language
    folder of the build's game folder), with the accessibility bus of this D-Bus session."""

    def __init__(self, language="en", settings=None, args=()):
        self.folder = tempfile.mkdtemp(prefix="torvane-a11y-")
        source = GAME_DIR if language == "en" else os.path.join(GAME_DIR, language)
        shutil.copytree(GAME_DIR, self.folder, dirs_exist_ok=True, ignore=shutil.ignore_patterns("de", "fr"))
        if language != "en":
            for name in os.listdir(source):
                shutil.copy(os.path.join(source, name), self.folder)
        # The designed size, no sound or music, and no one-time hint to interrupt the play.
        for key, value in {"ZOOM": "100", "SOUNDS": "0", "MUSICS": "0", "HINTENABLED": "0",
                           "WINPOS": "0", **(settings or {})}.items():
            data_set(self.folder, key, value)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   SDL_AUDIODRIVER="dummy", QT_ACCESSIBILITY="1")
        self.log = open(os.path.join(self.folder, "game.log"), "w")
        self.process = subprocess.Popen([GAME_BIN, *args], cwd=self.folder, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.app = None
        desktop = Atspi.get_desktop(0)
        for _ in range(300):
            check(self.process.poll() is None, "the game ended at start: " + self.output())
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_process_id() == self.process.pid:
                    self.app = app
            if self.app is not None and self.window() is not None:
                break
            time.sleep(0.1)
        check(self.app is not None and self.window() is not None, "the game's window never reached AT-SPI")
        # Every read asks the game itself: what the tests compare must be what it says now.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        self.window().clear_cache()

    def output(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    def window(self, name=None):
        """The first frame or dialog of the game (whose name contains `name`)."""
        for i in range(self.app.get_child_count()):
            w = self.app.get_child_at_index(i)
            if w is None:
                continue
            if name is None or name in (w.get_name() or ""):
                return w
        return None

    def windows(self):
        return [self.app.get_child_at_index(i) for i in range(self.app.get_child_count())]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def key(self, *keys):
        """Keys typed on the X display to the focused window."""
        subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def find(root, role=None, name=None, test=None, depth=0):
    """The first object under root (itself included) of role and name (a role name such
    as "push button", a full name or a callable on it)."""
    found = find_all(root, role, name, test, limit=1)
    return found[0] if found else None


def find_all(root, role=None, name=None, test=None, limit=None):
    result = []

    def matches(acc):
        if role is not None and acc.get_role_name() != role:
            return False
        if name is not None:
            n = acc.get_name() or ""
            if callable(name) and not name(n):
                return False
            if not callable(name) and n != name:
                return False
        return test is None or test(acc)

    def walk(acc):
        if limit is not None and len(result) >= limit:
            return
        if acc is None:
            return
        if matches(acc):
            result.append(acc)
        for i in range(acc.get_child_count()):
            walk(acc.get_child_at_index(i))

    walk(root)
    return result


def wait_for(what, seconds=20, message="timed out"):
    """Pumps events until what() gives something; returns it."""
    box = []

    def got():
        value = what()
        if value:
            box.append(value)
            return True
        return False

    check(pump(seconds, got), message)
    return box[0]


def actions(acc):
    action = acc.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def do_action(acc, name):
    action = acc.get_action_iface()
    names = actions(acc)
    check(name in names, f"{acc.get_name()!r} has no action {name!r} (it has {names})")
    check(action.do_action(names.index(name)), f"the action {name!r} of {acc.get_name()!r} failed")


def states(acc):
    return acc.get_state_set()


def table_names(table):
    """The names of a table's cells, row by row, read through its table interface."""
    t = table.get_table_iface()
    check(t is not None, "the board has no table interface")
    return [[t.get_accessible_at(r, c).get_name() for c in range(t.get_n_columns())] for r in range(t.get_n_rows())]


def run(test):
    """Runs a test function given the started accessibility bus; exit status 0 when it
    passes, 1 when it fails."""
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
    try:
        # The bus is there once the launcher answers with its address.
        for _ in range(100):
            probe = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True)
            if probe.returncode == 0:
                break
            time.sleep(0.1)
        else:
            log("FAIL: the accessibility bus did not start")
            return 1
        Atspi.init()
        test()
        log("PASS")
        return 0
    except Failure as failure:
        log("FAIL:", failure)
        return 1
    finally:
        launcher.terminate()
        launcher.wait()
