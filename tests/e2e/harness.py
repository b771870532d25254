"""Runs the real korvana binary under Xvfb and looks at it as a user would: real key presses
through xdotool, screenshots through ImageMagick, files left behind."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

KORVANA = os.environ["KORVANA_BINARY"]
SCREEN = (1920, 1080)
LIST_BACKGROUND = (16, 48, 64)
ROW_HEIGHT = 60


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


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
        for _ in range(100):
            if subprocess.run(["xdpyinfo", "-display", self.name], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return
            time.sleep(0.05)
        raise AssertionError("Xvfb on %s takes no clients" % self.name)

    def close(self):
        self.server.terminate()
        self.server.wait()


class Korvana:
    """One copy of the program in a folder of its own, so its settings file lies beside it."""

    def __init__(self, display, folder, env=None, user=None):
        self.display = display
        self.folder = folder
        self.binary = os.path.join(folder, "korvana")
        if not os.path.exists(self.binary):
            shutil.copy(KORVANA, self.binary)
        self.env = dict(os.environ, DISPLAY=display.name, **(env or {}))
        command = [self.binary]
        if user is not None:
            command = ["setpriv", "--reuid=%d" % user, "--regid=%d" % user, "--clear-groups",
                       "--"] + command
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)

    def env_run(self, *args):
        return run(*args, env=self.env)

    def visible_windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Korvana$"],
                               env=self.env, capture_output=True, text=True)
        return found.stdout.split()

    def shows_window(self, title, timeout=3):
        """Whether a window with this title (a regular expression) is shown within the time."""
        deadline = time.monotonic() + timeout
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                   env=self.env, capture_output=True, text=True)
            if found.stdout.split():
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.1)

    def wait_for_window(self, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            windows = self.visible_windows()
            if windows:
                self.window = windows[0]
                time.sleep(0.3)  # let the first frame be drawn
                return self.window
            if self.process.poll() is not None:
                raise AssertionError("korvana ended: " + self.process.stdout.read())
            time.sleep(0.05)
        raise AssertionError("no Korvana window within %d s" % timeout)

    def geometry(self):
        """Left, top, width, height of the window."""
        values = {}
        for line in self.env_run("xwininfo", "-id", self.window).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def keys(self, *names):
        self.env_run("xdotool", "key", "--delay", "50", *names)
        time.sleep(0.3)

    def screenshot(self, path):
        self.env_run("import", "-window", "root", path)
        return Screenshot(path)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stdout.close()


class Screenshot:
    def __init__(self, path):
        self.path = path
        # One text line per pixel: "x,y: (r,g,b) ..." is slow for a whole screen, so the image is
        # kept as raw RGB bytes.
        self.pixels = subprocess.run(["convert", path, "rgb:-"], check=True,
                                     capture_output=True).stdout

    def pixel(self, x, y):
        offset = (y * SCREEN[0] + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def count(self, left, top, width, height, predicate):
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if predicate(self.pixel(x, y)))


def is_text_white(colour):
    return min(colour) > 200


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

    def start_window_manager(self):
        """openbox on the test's display; it writes into the test's home."""
        manager = subprocess.Popen(
            ["openbox"], env=dict(os.environ, DISPLAY=self.display.name, **self.session),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(manager.wait)
        self.addCleanup(manager.terminate)
        time.sleep(0.5)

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

    def wait_for_lines(self, path, count, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if os.path.exists(path):
                with open(path, "rb") as file:
                    lines = file.read().splitlines()
                if len(lines) >= count:
                    return lines
            time.sleep(0.1)
        self.fail("%s did not get %d lines" % (path, count))

    def start(self, folder=None, env=None, **kwargs):
        folder = folder or tempfile.mkdtemp(prefix="korvana-bin-", dir=self.work)
        copy = Korvana(self.display, folder, env=dict(self.session, **(env or {})), **kwargs)
        self.addCleanup(copy.close)
        return copy

    def list_origin(self, copy):
        """Screen position of the list's top left corner (no window manager draws a frame)."""
        left, top, _, _ = copy.geometry()
        return left + 10, top + 120

    def rows_with_names(self, shot, copy, rows=11):
        """Which of the first visible rows show text in the name column."""
        x, y = self.list_origin(copy)
        return [row for row in range(rows)
                if shot.count(x + 150, y + row * ROW_HEIGHT + 8, 500, ROW_HEIGHT - 16,
                              is_text_white)]

    def cursor_row(self, shot, copy, rows=11):
        """The visible row drawn in the highlight colour."""
        x, y = self.list_origin(copy)
        marked = [row for row in range(rows)
                  if shot.pixel(x + 700, y + row * ROW_HEIGHT + 4) != LIST_BACKGROUND]
        self.assertEqual(len(marked), 1, marked)
        return marked[0]
