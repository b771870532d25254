import os
import subprocess
import unittest

import harness
from harness import ACCESSIBLE, ROW_HEIGHT, KorvanaTest, read_settings, wait_until

LONG_NAME = "Episode 10 of a long series about the planet we live on, its seas and its skies.mkv"
# A path much longer than any window shows, ending in the folder the user is in.
DEEP_FOLDER = ("Films and series recorded from the television over the years/Nature/BBC/"
               "Planet Earth II")


def same_place(box, expected, scale):
    """At a scale of a whole number, exactly; at 1.5 a window's size in the toolkit's pixels is
    rounded, so its size in the X server's may be a pixel off."""
    allowed = 0 if scale == int(scale) else 1
    return all(abs(a - b) <= allowed for a, b in zip(box, expected))


class ScreensPeopleHave(KorvanaTest):
    """On a TV at 150 %, a laptop, a portrait screen and a large screen at 200 %: every control
    of the window lies inside it, and the accessibility tree places the window, the list, its
    rows and both dialogs where the X server has them."""

    SCREENS = [((1280, 720), 144), ((1366, 768), 96), ((1080, 1920), 96), ((3840, 2160), 192)]

    def setUp(self):
        super().setUp()
        self.folder = os.path.join(self.home, DEEP_FOLDER)
        os.makedirs(os.path.join(self.folder, "Extras"))
        for name in (LONG_NAME, "Episode 1.mkv"):
            with open(os.path.join(self.folder, name), "w") as file:
                file.write("x")

    def start_on(self, size, dpi, name):
        harness.SCREEN = size
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        display = harness.Display()
        self.addCleanup(display.close)
        subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True,
                       env=dict(os.environ, DISPLAY=display.name), check=True)
        self.start_window_manager(display)
        harness.start_accessibility_bus()
        folder = os.path.join(self.work, name)
        os.makedirs(folder, exist_ok=True)
        korvana = harness.Korvana(display, folder, env=dict(self.session, **ACCESSIBLE),
                                  args=(self.folder,))
        self.addCleanup(korvana.close)
        korvana.window = wait_until(korvana.visible_windows, what="a Korvana window")[0]
        korvana.wait_for_keyboard()
        return korvana

    def frame(self, tree):
        """The main window, once the tree has it."""
        return next((window for window in tree.windows()
                     if window is not None and window.getRoleName() == "frame"), None)

    def assert_inside(self, inner, outer, what):
        left, top, width, height = inner
        o_left, o_top, o_width, o_height = outer
        self.assertTrue(o_left <= left and o_top <= top and left + width <= o_left + o_width and
                        top + height <= o_top + o_height, "%s %s outside %s" % (what, inner, outer))

    def test_the_window_and_its_dialogs_on_every_screen(self):
        for size, dpi in self.SCREENS:
            with self.subTest(size=size, dpi=dpi):
                korvana = self.start_on(size, dpi, "bin-%dx%d" % size)
                try:
                    self.check_places(korvana, size, dpi / 96)
                finally:
                    korvana.close()  # one copy runs at a time

    def check_places(self, korvana, size, scale):
        tree = korvana.tree()
        window = korvana.geometry()
        wait_until(lambda: self.frame(tree) and same_place(tree.box(self.frame(tree)), window, scale),
                   what="the window's extents as X has them: %s" % (window,))
        # The list fills the window less 10 pixels at each side; its rows are whole.
        list_box = tree.list_box()
        self.assertEqual(list_box[0], window[0] + round(10 * scale))
        self.assertEqual(list_box[2], window[2] - round(20 * scale))
        first, second = tree.entry_box(0), tree.entry_box(1)
        self.assert_inside(first, list_box, "the first row")
        self.assertLessEqual(first[1] - list_box[1], 2 * scale)
        self.assertEqual((first[3], second[1] - first[1]), (ROW_HEIGHT * scale,) * 2)
        # The toolkit's own controls give their places unscaled: they are checked at scale 1,
        # where those are the X server's.
        if scale == 1:
            for control in harness.children(self.frame(tree)):
                if tree.has(control, tree.pyatspi.STATE_SHOWING):
                    self.assert_inside(tree.box(control), window,
                                       "%s (%s)" % (control.name, control.getRoleName()))
        for keys, title in [(("Down", "Down", "Down", "Delete"), "^Korvana Folder Delete$"),
                            (("0",), "^Korvana Folder Edit$")]:
            korvana.keys(*keys)
            dialog = wait_until(lambda: korvana.windows_named(title), what=title)[0]
            inside = korvana.geometry(dialog)
            wait_until(lambda: any(same_place(tree.box(each), inside, scale)
                                   for each in tree.windows() if each.getRoleName() == "dialog"),
                       what="%s's extents as X has them: %s" % (title, inside))
            self.assert_inside(inside, (0, 0) + size, title)
            korvana.keys("Escape")
            korvana.wait_for_window_to_close(title)

    def test_type_size_steps_on_the_tv_and_are_kept(self):
        korvana = self.start_on((1280, 720), 144, "bin")
        tree = korvana.tree()
        before = tree.entry_box(0)[3]
        korvana.keys("ctrl+plus", "ctrl+plus")
        wait_until(lambda: tree.entry_box(0)[3] > before, what="larger rows")
        self.assertEqual(tree.entry_box(0)[3], round(89 * 1.5))
        self.close_as_a_user(korvana)
        settings, _ = read_settings(os.path.join(self.work, "bin", "korvana.ini"))
        self.assertEqual(settings[("Setting", "type_size")], "64")


if __name__ == "__main__":
    unittest.main(verbosity=2)
