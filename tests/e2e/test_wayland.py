import os
import shutil
import signal
import subprocess
import unittest

import harness
from harness import (SETTINGS_KEY_LINES, LIST_BACKGROUND, KorvanaTest, read_settings, settle,
                     wait_until)

# weston nested in an X server larger than its window: the pointer can leave and re-enter it,
# which weston needs before it takes pointer and key events.
X_SCREEN = (4000, 2300)
OUTPUT = (1920, 1080)
SOCKET = "korvana-test"


class NativeWayland(KorvanaTest):
    """The program on weston through Qt's wayland plugin: the compositor's requests never end
    it, and a maximise request is the width switch."""

    def setUp(self):
        harness.SCREEN = X_SCREEN
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        super().setUp()
        os.makedirs(self.documents)
        runtime = self.session["XDG_RUNTIME_DIR"]
        compositor_env = dict(os.environ, DISPLAY=self.display.name, XDG_RUNTIME_DIR=runtime,
                              HOME=self.home)
        self.compositor = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--width=%d" % OUTPUT[0],
             "--height=%d" % OUTPUT[1], "--socket=" + SOCKET],
            env=compositor_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.compositor.wait)
        self.addCleanup(self.compositor.terminate)
        wait_until(lambda: os.path.exists(os.path.join(runtime, SOCKET)), what="weston's socket")
        self.make_program_folder()
        program = shutil.copy(harness.KORVANA, self.folder)
        # No DISPLAY: the program sees the Wayland session alone.
        env = dict(os.environ, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", **self.session)
        env.pop("DISPLAY", None)
        self.korvana = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        self.addCleanup(self.korvana.wait)
        self.addCleanup(lambda: self.korvana.poll() is None and self.korvana.kill())
        self.x_env = dict(os.environ, DISPLAY=self.display.name)

    def output(self):
        """The compositor's output, as it shows on the X screen."""
        return subprocess.run(["import", "-window", "root", "-crop", "%dx%d+0+0" % OUTPUT,
                               "-depth", "8", "rgb:-"], env=self.x_env, check=True,
                              capture_output=True).stdout

    def list_width(self, y=480):
        """How many pixels of the list's colour one line across the list holds: the width of
        the window, less the number column's lines. `y`: a row of the list, wherever the
        compositor put the window."""
        pixels = self.output()
        line = pixels[y * OUTPUT[0] * 3:(y + 1) * OUTPUT[0] * 3]
        return sum(1 for x in range(OUTPUT[0]) if tuple(line[x * 3:x * 3 + 3]) == LIST_BACKGROUND)

    def alive(self):
        if self.korvana.poll() is not None:
            raise AssertionError("korvana ended: " + self.korvana.stdout.read())
        return True

    def request(self, keys):
        """A compositor's key binding on the window that has weston's keyboard."""
        subprocess.run(["xdotool", "key", keys], env=self.x_env, check=True)

    def wait_for_form(self, low, high, what, y=480):
        wait_until(lambda: self.alive() and low <= self.list_width(y) <= high, what=what)

    def take_keyboard(self):
        """The pointer leaves weston's window and comes back, then a click gives the program
        weston's keyboard."""
        for x, y in [(X_SCREEN[0] - 5, X_SCREEN[1] - 5), (960, 700)]:
            subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.x_env, check=True)
            settle()
        subprocess.run(["xdotool", "click", "1"], env=self.x_env, check=True)

    def test_f11_fills_the_output_and_comes_back(self):
        full = (1400, 1530)
        self.wait_for_form(*full, "the window in its full form")
        self.take_keyboard()
        self.request("F11")
        self.wait_for_form(1850, OUTPUT[0], "the list over the whole output", y=510)
        self.request("F11")
        self.wait_for_form(*full, "the window back in its full form")
        self.korvana.send_signal(signal.SIGTERM)
        self.assertEqual(self.korvana.wait(timeout=10), 0, self.korvana.stdout.read())
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Setting", "full_screen")], "0")

    def test_maximise_requests_switch_the_width_and_nothing_ends_it(self):
        full, half = (1400, 1530), (850, 960)
        self.wait_for_form(*full, "the window in its full form")
        self.take_keyboard()

        for number, form in enumerate([half, full, half], start=1):
            self.request("super+shift+m")
            self.wait_for_form(*form, "the width switched by maximise request %d" % number)
        self.request("super+shift+f")  # full screen is undone
        settle()
        self.wait_for_form(*half, "the window back in its half form after full screen")

        self.korvana.send_signal(signal.SIGTERM)  # as at a logout
        self.assertEqual(self.korvana.wait(timeout=10), 0, self.korvana.stdout.read())
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Setting", "krv_w")], "960")
        self.assertEqual(values[("Log", "half_width")], "1")
        # No Wayland window knows its place: the place of the X11 sessions stays.
        self.assertEqual((values[("Setting", "last_pos_x")], values[("Setting", "last_pos_y")]),
                         ("374", "54"))

    def test_the_compositor_going_away_saves_the_session(self):
        """On many Wayland desktops a logout ends the compositor before the programs: the
        program ends then with the save a close makes."""
        self.wait_for_form(1400, 1530, "the window in its full form")
        self.assertFalse(os.path.exists(self.settings))
        self.compositor.terminate()
        self.assertEqual(self.korvana.wait(timeout=10), 1, self.korvana.stdout.read())
        values, lines = read_settings(self.settings)
        self.assertEqual(lines, SETTINGS_KEY_LINES)
        self.assertEqual(values[("Log", "cur_folder")], self.documents)
        self.assertEqual(values[("Log", "half_width")], "0")


if __name__ == "__main__":
    unittest.main(verbosity=2)
