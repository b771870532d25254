"""Runs the real korvana binary under Xvfb and looks at it as a user would: real key presses
through xdotool, what the list and the controls say through the accessibility tree (AT-SPI), as
a screen reader reads them, screenshots through ImageMagick for what only the eye gets, files
left behind.

A test waits for what the user would see happen (wait_until); only where nothing must happen
does it give the program a fixed time first (settle)."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

KORVANA = os.environ["KORVANA_BINARY"]
SCREEN = (1920, 1080)
LIST_BACKGROUND = (16, 48, 64)
ROW_HEIGHT = 60
# The rows a test looks at, from the top; the window shows more.
LOOKED_AT_ROWS = 11
# Makes Qt offer its accessibility tree without a screen reader running.
ACCESSIBLE = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
MAIN_TITLE = "^Korvana$"
# How the list names a row without an entry, in an English and in a Japanese session, news
# told with it first.
BLANK_ROW = re.compile("(?:^|\\. |。)(?:blank row|空白の行) [0-9]+$")
# Only a hang outlasts it: the tests share the machine with compilers.
EFFECT_TIMEOUT = 10
# The key lines a save writes: the window's place and size, the order, the omitted extensions,
# the high-contrast form, full screen, the preview, the type size, the 100 slots with their places
# and where the user left.
SETTINGS_KEY_LINES = 214
# Longer than anything the program does in reply to a key, even on a busy machine.
SETTLE_TIME = 1.0
POLL_INTERVAL = 0.05


def wait_until(predicate, timeout=EFFECT_TIMEOUT, what="the awaited effect"):
    """Asks predicate() every 50 ms and returns its first true answer; after timeout seconds it
    fails naming what. It always asks at least once, so a timeout of 0 asks about now."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError("%s: not within %g s" % (what, timeout))
        time.sleep(POLL_INTERVAL)


def settle():
    """Gives an effect that must not come the time to come, before a test looks for it: absence
    has nothing to wait on."""
    time.sleep(SETTLE_TIME)


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def succeeds(*args, **kwargs):
    return subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                          **kwargs).returncode == 0


def read_settings(path):
    """{(section, key): value} of a settings file, and the number of key lines."""
    values, lines, section = {}, 0, None
    with open(path, encoding="utf-8") as file:
        for line in file.read().splitlines():
            header = re.fullmatch(r"\[(.*)\]", line.strip())
            if header:
                section = header.group(1)
            elif "=" in line:
                key, _, value = line.partition("=")
                values[(section, key.strip())] = value.strip()
                lines += 1
    return values, lines


class Display:
    """A private X server of 1920x1080 pixels."""

    def __init__(self):
        read_fd, write_fd = os.pipe()
        # Without -noreset the server resets when its last client leaves (the probe below) and
        # refuses connections meanwhile.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as numbers:
            self.name = ":" + numbers.readline().strip()
        # The number comes when the server listens; make sure a client gets through.
        wait_until(lambda: succeeds("xdpyinfo", "-display", self.name),
                   what="Xvfb on %s taking clients" % self.name)

    def close(self):
        self.server.terminate()
        self.server.wait()


class Korvana:
    """One copy of the program in a folder of its own, so its settings file lies beside it."""

    def __init__(self, display, folder, env=None, unprivileged=False, args=(), user=None,
                 launcher=()):
        """An unprivileged copy runs as root without any capability, so permissions bind it:
        another user could not join the test's session and accessibility buses. A copy run as
        another user (a uid) has neither. The launcher's command starts the program."""
        self.display = display
        self.folder = folder
        self.binary = os.path.join(folder, "korvana")
        if not os.path.exists(self.binary):
            shutil.copy(KORVANA, self.binary)
        # An English session unless the test asks for another language.
        session = {name: value for name, value in os.environ.items()
                   if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        self.env = {**session, "DISPLAY": display.name, "LANG": "C.UTF-8", **(env or {})}
        # The tools that look at it read titles in a locale this machine has.
        self.tool_env = dict(self.env, LANG="C.UTF-8")
        command = [*launcher, self.binary, *args]
        if unprivileged:
            command = ["setpriv", "--inh-caps=-all", "--ambient-caps=-all",
                       "--bounding-set=-all", "--"] + command
        if user is not None:
            command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups",
                       "--"] + command
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)

    def env_run(self, *args):
        return run(*args, env=self.tool_env)

    def windows_named(self, title):
        """The shown windows whose title matches this regular expression."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                               env=self.tool_env, capture_output=True, text=True)
        return found.stdout.split()

    def visible_windows(self):
        return self.windows_named(MAIN_TITLE)

    def shows_window(self, title, timeout=EFFECT_TIMEOUT):
        """Whether a window with this title (a regular expression) is shown within the time;
        with a timeout of 0, whether one is shown now."""
        try:
            wait_until(lambda: self.windows_named(title), timeout, "a window named " + title)
        except AssertionError:
            return False
        return True

    def wait_for_window_to_close(self, title):
        wait_until(lambda: not self.windows_named(title), what="the window %s closing" % title)

    def has_keyboard(self, title=MAIN_TITLE):
        """Whether keys go to the window with this title: it has the focus, or the focus is on
        the root, as it falls back there when a dialog closes without a window manager, and
        the pointer is over the window."""
        windows = self.windows_named(title)
        focus = subprocess.run(["xdotool", "getwindowfocus"], env=self.env,
                               capture_output=True, text=True).stdout.strip()
        if focus in windows:
            return True
        root = self.env_run("xwininfo", "-root", "-int").split("Window id:")[1].split()[0]
        if focus != root:
            return False
        pointer = self.env_run("xdotool", "getmouselocation", "--shell")
        return any(line == "WINDOW=" + window for line in pointer.splitlines()
                   for window in windows)

    def wait_for_keyboard(self, title=MAIN_TITLE):
        """Until keys go to the window with this title: keys sent before would go elsewhere,
        or be lost."""
        wait_until(lambda: self.has_keyboard(title), what="the keyboard on the window " + title)

    def wait_for_window(self, timeout=EFFECT_TIMEOUT):
        def shown():
            if self.process.poll() is not None:
                raise AssertionError("korvana ended: " + self.process.stdout.read())
            return self.visible_windows()
        self.window = wait_until(shown, timeout, "a Korvana window")[0]
        # Mapped is not filled: the list joins the tree once it is shown with its folder.
        wait_until(lambda: self.tree().list(), what="the list in the accessibility tree")
        self.wait_for_keyboard()
        return self.window

    def tree(self):
        """This copy's accessibility tree; the copy must have been started with ACCESSIBLE."""
        if getattr(self, "_tree", None) is None:
            self._tree = ProgramTree(self.process.pid)
        return self._tree

    def geometry(self, window=None):
        """Left, top, width, height of the window (the main one unless another is given)."""
        values = {}
        for line in self.env_run("xwininfo", "-id", window or self.window).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def outer_geometry(self, window=None):
        """Left, top, width, height of the window with the window manager's frame."""
        left, top, width, height = self.geometry(window)
        extents = self.env_run("xprop", "-id", window or self.window, "_NET_FRAME_EXTENTS")
        frame_left, frame_right, frame_top, frame_bottom = (
            int(value) for value in extents.split("=")[1].split(","))
        return (left - frame_left, top - frame_top, width + frame_left + frame_right,
                height + frame_top + frame_bottom)

    def wait_for_outer_geometry(self, expected):
        wait_until(lambda: self.outer_geometry() == expected,
                   what="the window with its frame at %s" % (expected,))

    def marked_rows(self, shot):
        """The rows the list draws in another colour than its own, from the top: the cursor's.
        Only for a cursor on a blank row, which the accessibility tree does not place."""
        left, top, width, height = self.tree().list_box()
        # Near each row's top, above its text, halfway across.
        return [row for row in range(height // ROW_HEIGHT)
                if shot.pixel(left + width // 2, top + row * ROW_HEIGHT + ROW_HEIGHT // 10)
                != LIST_BACKGROUND]

    def keys(self, *names):
        """Presses the keys and returns at once: the caller waits for what they do."""
        self.env_run("xdotool", "key", "--delay", "50", *names)

    def screenshot(self):
        # Raw RGB straight from the server: a PNG would cost an encoding and a decoding on
        # every look.
        return Screenshot(subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                                         env=self.env, check=True, capture_output=True).stdout)

    def wait_for_screen(self, predicate, what, timeout=EFFECT_TIMEOUT):
        """The first screenshot of which predicate(screenshot) is true."""
        def shows():
            shot = self.screenshot()
            return predicate(shot) and shot
        return wait_until(shows, timeout, what)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdout.close()


class Screenshot:
    def __init__(self, pixels):
        # Raw RGB bytes, row by row: one text line per pixel would be slow for a whole screen.
        self.pixels = pixels
        if len(pixels) != SCREEN[0] * SCREEN[1] * 3:
            raise AssertionError("a screenshot of %d bytes" % len(pixels))

    def pixel(self, x, y):
        offset = (y * SCREEN[0] + x) * 3
        return tuple(self.pixels[offset:offset + 3])


def start_accessibility_bus():
    """Starts the session's accessibility bus, which programs started afterwards join, and
    returns pyatspi: it finds the bus only once the bus is there. Each suite runs in a session
    of its own, so its tests share the bus and the registry of applications."""
    run("dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
        "org.a11y.Bus.GetAddress")
    import pyatspi
    return pyatspi


def pump_accessibility_events():
    """Hands the bus's pending signals to pyatspi: it learns of applications that came or went
    and of names that changed only through them."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


class ProgramTree:
    """One running copy's accessibility tree, as a screen reader reads it over AT-SPI: the main
    window's list, whose items are the folder's entries, the cursor's the selected one, each
    shown one showing. The copy is found by its process: the copies of one suite come and go on
    one bus. Every answer is a new look."""

    def __init__(self, pid):
        self.pyatspi = start_accessibility_bus()

        def found():
            pump_accessibility_events()
            for app in children(self.pyatspi.Registry.getDesktop(0)):
                try:
                    if app is not None and app.get_process_id() == pid:
                        return app
                except Exception:  # an application gone meanwhile is not the one
                    pass
            return None
        self.app = wait_until(found, what="the program (pid %d) on the accessibility bus" % pid)

    def windows(self):
        pump_accessibility_events()
        return children(self.app)

    def has(self, accessible, state):
        return accessible.getState().contains(state)

    def list(self):
        """The shown list of the main window, or None."""
        for window in self.windows():
            if window is not None and window.getRoleName() == "frame":  # None: a dialog gone
                for control in children(window):
                    if (control.getRoleName() == "list" and
                            self.has(control, self.pyatspi.STATE_SHOWING)):
                        return control
        return None

    def rows(self, count=LOOKED_AT_ROWS):
        """Of the first `count` rows the list shows, from the top: those that show an entry,
        and the cursor's, or None where the cursor is on a blank row."""
        def look():
            # An entry gone between the count and the look: a folder move; look again.
            entries = children(self.list())
            if None in entries:
                return None
            # The blank row under the cursor, which a screen reader is told of, is no entry.
            return ([entry for entry in entries if not BLANK_ROW.search(entry.name)],)
        entries, = wait_until(look, what="the list's entries standing still")
        shown = [index for index, entry in enumerate(entries)
                 if self.has(entry, self.pyatspi.STATE_SHOWING)]
        if not shown:
            return [], None
        top = shown[0]  # the list scrolls by whole rows
        cursor = next((index - top for index, entry in enumerate(entries)
                       if self.has(entry, self.pyatspi.STATE_SELECTED)), None)
        return [index - top for index in shown if index - top < count], cursor

    def box(self, accessible):
        """Left, top, width, height of an object on the screen."""
        extents = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return extents.x, extents.y, extents.width, extents.height

    def list_box(self):
        return self.box(self.list())

    def entry_box(self, index):
        return self.box(self.list().getChildAtIndex(index))


class KorvanaTest(unittest.TestCase):
    """A display, a home of its own and helpers to start copies of the program in it."""

    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.close)
        # Each test gets a home and XDG folders of its own.
        self.work = tempfile.mkdtemp(prefix="korvana-e2e-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)
        self.home = os.path.join(self.work, "home")
        self.documents = os.path.join(self.home, "Documents")
        self.session = {"HOME": self.home}
        for variable, name in [("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                               ("XDG_RUNTIME_DIR", "runtime")]:
            self.session[variable] = os.path.join(self.work, name)
            os.makedirs(self.session[variable], mode=0o700)
        os.makedirs(self.home)

    def start_window_manager(self, display=None):
        """openbox on the test's display (or the one given); it writes into the test's home."""
        env = dict(os.environ, DISPLAY=(display or self.display).name, **self.session)
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)

        # A window mapped before the manager runs would stay unmanaged.
        def running():
            if manager.poll() is not None:
                raise AssertionError("openbox ended with %d" % manager.returncode)
            return succeeds("wmctrl", "-m", env=env)
        wait_until(running, what="openbox managing the display")

    def make_program_folder(self):
        """A folder of the program's own, its settings file beside it: sets self.folder and
        self.settings."""
        self.folder = os.path.join(self.work, "program")
        os.makedirs(self.folder)
        self.settings = os.path.join(self.folder, "korvana.ini")

    def close_as_a_user(self, korvana):
        """Closes the window through the window manager, as a user does, and expects a clean
        end."""
        korvana.env_run("wmctrl", "-c", "Korvana")
        self.assertEqual(korvana.process.wait(timeout=10), 0)

    def install_recording_handler(self, mime_types):
        """Makes a handler that records its arguments, one line each, the desktop's default
        application for these types. Returns the path of its record."""
        applications = os.path.join(self.session["XDG_DATA_HOME"], "applications")
        os.makedirs(applications, exist_ok=True)
        folder = os.path.join(self.work, "handler")
        os.makedirs(folder, exist_ok=True)
        handler = os.path.join(folder, "record")
        with open(handler, "w") as script:
            script.write('#!/bin/sh\nfor argument in "$@"; do '
                         'printf \'%s\\n\' "$argument" >> "$(dirname "$0")/opened"; done\n')
        os.chmod(handler, 0o755)
        with open(os.path.join(applications, "recorder.desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=Recorder\n"
                        "Exec=%s %%u\nMimeType=%s;\n" % (handler, ";".join(mime_types)))
        with open(os.path.join(self.session["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as apps:
            apps.write("[Default Applications]\n" +
                       "".join("%s=recorder.desktop\n" % mime for mime in mime_types))
        return os.path.join(folder, "opened")

    def wait_for_lines(self, path, count, timeout=EFFECT_TIMEOUT):
        def lines():
            if os.path.exists(path):
                with open(path, "rb") as file:
                    found = file.read().splitlines()
                if len(found) >= count:
                    return found
            return None
        return wait_until(lines, timeout, "%s getting %d lines" % (path, count))

    def start(self, folder=None, env=None, **kwargs):
        """A copy of the program that shows its accessibility tree to the test."""
        start_accessibility_bus()
        folder = folder or tempfile.mkdtemp(prefix="korvana-bin-", dir=self.work)
        copy = Korvana(self.display, folder, env=dict(self.session, **ACCESSIBLE, **(env or {})),
                       **kwargs)
        self.addCleanup(copy.close)
        return copy

    def rows_with_names(self, copy, rows=LOOKED_AT_ROWS):
        """Which of the first shown rows show an entry."""
        return copy.tree().rows(rows)[0]

    def cursor_row(self, copy, rows=LOOKED_AT_ROWS):
        """The shown row of the entry under the cursor."""
        cursor = copy.tree().rows(rows)[1]
        self.assertIsNotNone(cursor, "the cursor on no entry")
        return cursor

    def wait_for_list(self, copy, cursor=None, names=None, rows=LOOKED_AT_ROWS):
        """Until the list has the cursor on this shown row and entries in exactly these shown
        rows, of the first rows (None asks nothing of either). A test asserts on a new look
        after it, so a state that only flashes by fails."""
        seen = []

        def shows():
            seen[:] = copy.tree().rows(rows)
            return ((cursor is None or seen[1] == cursor) and
                    (names is None or seen[0] == list(names)))
        try:
            wait_until(shows, what="the list with the cursor on row %s and entries in rows %s"
                       % (cursor, names))
        except AssertionError as error:
            raise AssertionError("%s (last seen: entries in rows %s, the cursor on row %s)"
                                 % (error, *seen)) from None

    def find(self, korvana, wanted):
        """The first shown object of the window for which wanted(object) holds, the list's
        entries left out; None when there is none."""
        tree = korvana.tree()
        pending = [window for window in tree.windows() if window is not None]
        while pending:
            accessible = pending.pop(0)
            if accessible is None or not tree.has(accessible, tree.pyatspi.STATE_SHOWING):
                continue
            if wanted(accessible):
                return accessible
            if accessible.getRoleName() != "list":
                pending.extend(children(accessible))
        return None

    def wait_for_log_line(self, korvana, line):
        """Until the event log has this line, the help panel opened with its button to read it."""
        self.find(korvana, lambda accessible: accessible.name == "Help and log") \
            .queryAction().doAction(0)
        panel = wait_until(lambda: self.find(korvana, lambda accessible:
                                             accessible.getRoleName() == "text" and
                                             accessible.name == "Help and event log"),
                           what="the help and log panel")
        wait_until(lambda: line in panel.queryText().getText(0, -1).splitlines(),
                   what="the log line " + line)


    def folder_in_memory(self):
        """A folder of the test's own on the memory file system (tmpfs at /dev/shm) holding
        clip.mp4, a file Korvana will not delete; the test is skipped where there is none."""
        memory = "/dev/shm"
        if not os.path.ismount(memory):
            self.skipTest("no tmpfs at /dev/shm on this machine")
        folder = tempfile.mkdtemp(prefix="korvana-", dir=memory)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        with open(os.path.join(folder, "clip.mp4"), "w") as file:
            file.write("x")
        return folder

    def wait_for_blank_cursor(self, copy, row):
        """Until the cursor is on this shown row, a blank one: the tree has no item for a blank
        row, so the screen tells which it is."""
        def shows():
            return (copy.tree().rows()[1] is None and
                    copy.marked_rows(copy.screenshot()) == [row])
        wait_until(shows, what="the cursor on the blank row %d" % row)
