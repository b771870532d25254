import os
import subprocess
import unittest

import harness
from harness import LIST_BACKGROUND, ROW_HEIGHT, KorvanaTest, settle, wait_until

# A pixel counts as different when its colour is this far from the other picture's (ImageMagick's
# -fuzz); what differs by less is anti-aliasing of text and picture edges drawn at another scale.
COLOUR_TOLERANCE = "25%"
# The share of pixels that may differ by more: the edges of text glyphs, hinted at each size.
DIFFERENT_PIXELS_ALLOWED = 0.01


class ScaledScreens(KorvanaTest):
    """The sizes of the window are the desktop's device-independent pixels: where the desktop
    scales, everything scales with it, and the picture is the scale-1 picture, enlarged."""

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.documents, "Music"))
        for index in range(12):
            with open(os.path.join(self.documents, "film%02d.mp4" % index), "w") as file:
                file.write("x")

    def run_on_screen(self, size, dpi=None, env=None):
        """Starts a copy on a display of that size (Xft.dpi set first where given) and returns
        its geometry, the pitch of its list's rows and a PNG of the screen."""
        harness.SCREEN = size
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        display = harness.Display()
        self.addCleanup(display.close)
        if dpi:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True,
                           env=dict(os.environ, DISPLAY=display.name), check=True)
        folder = os.path.join(self.work, "bin-%dx%d" % size)
        os.makedirs(folder)
        korvana = harness.Korvana(display, folder, env=dict(self.session, **(env or {})))
        self.addCleanup(korvana.close)
        korvana.window = wait_until(korvana.visible_windows, what="a Korvana window")[0]
        left, top, width, height = korvana.geometry()
        scale = width / 1536

        def rows_drawn():
            shot = korvana.screenshot()
            # The cursor on the first row, the second row in the list's colour.
            x, y = left + int(700 * scale), top + int(120 * scale)
            return (shot.pixel(x, y + int(10 * scale)) != LIST_BACKGROUND and
                    shot.pixel(x, y + int(70 * scale)) == LIST_BACKGROUND) and shot
        shot = wait_until(rows_drawn, what="the list drawn")
        png = os.path.join(self.work, "screen-%dx%d.png" % size)
        subprocess.run(["import", "-window", "root", png], env=korvana.env, check=True)
        geometry = korvana.geometry()
        korvana.close()  # one copy runs at a time
        return geometry, self.row_pitches(shot, left + int(700 * scale), top, height), png

    def row_pitches(self, shot, x, top, height):
        """The distances between the tops of the list's rows, down a line through the names."""
        starts = [y for y in range(top + 1, top + height)
                  if shot.pixel(x, y) == LIST_BACKGROUND and shot.pixel(x, y - 1) != LIST_BACKGROUND]
        return [below - above for above, below in zip(starts, starts[1:])]

    def differing_share(self, reference, scaled, factor):
        small = scaled + ".small.png"
        subprocess.run(["convert", scaled, "-resize", "%g%%" % (100 / factor), "-depth", "8",
                        small], check=True)
        compared = subprocess.run(["compare", "-metric", "AE", "-fuzz", COLOUR_TOLERANCE,
                                   reference, small, "null:"], capture_output=True, text=True)
        self.assertIn(compared.returncode, (0, 1), compared.stderr)
        return float(compared.stderr.split()[0]) / (1920 * 1080)

    def test_the_window_scales_with_the_desktop(self):
        geometry, pitches, reference = self.run_on_screen((1920, 1080))
        self.assertEqual(geometry, (374, 54, 1536, 972))
        self.assertTrue(pitches, "no rows found")
        self.assertEqual(set(pitches), {ROW_HEIGHT})

        for size, dpi, env, factor, expected in [
                ((3840, 2160), 192, {}, 2, (748, 108, 3072, 1944)),
                ((2880, 1620), None, {"QT_SCALE_FACTOR": "1.5"}, 1.5, (561, 81, 2304, 1458))]:
            with self.subTest(size=size, dpi=dpi, env=env):
                geometry, pitches, png = self.run_on_screen(size, dpi, env)
                self.assertEqual(geometry, expected)
                # Whole device pixels for every row: no row a pixel taller than the next.
                self.assertEqual(set(pitches), {ROW_HEIGHT * factor})
                self.assertLess(self.differing_share(reference, png, factor),
                                DIFFERENT_PIXELS_ALLOWED)


class DialogsOnSmallScreens(KorvanaTest):
    """Both dialogs fit the screen they open on, frame included: on a laptop's 1366x768 and on
    1920x1080 at 150 % they narrow; on 1920x1080 at scale 1 they keep their designed size."""

    def dialog_geometries(self, size, env):
        """The inside size and the outer geometry of the delete question and the folder edit
        dialog, opened in turn on a screen of that size under openbox."""
        harness.SCREEN = size
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        display = harness.Display()
        self.addCleanup(display.close)
        self.start_window_manager(display)
        os.makedirs(self.documents, exist_ok=True)
        with open(os.path.join(self.documents, "film.mp4"), "w") as file:
            file.write("x")
        folder = os.path.join(self.work, "bin-%dx%d-%s" % (*size, len(env)))
        os.makedirs(folder)
        korvana = harness.Korvana(display, folder, env=dict(self.session, **env))
        self.addCleanup(korvana.close)
        korvana.window = wait_until(korvana.visible_windows, what="a Korvana window")[0]
        korvana.wait_for_keyboard()
        found = {}
        for keys, title in [(("Down", "Delete"), "^Korvana Folder Delete$"),
                            (("0",), "^Korvana Folder Edit$")]:
            korvana.keys(*keys)
            dialog = wait_until(lambda: korvana.windows_named(title), what=title)[0]
            settle()
            found[title] = (korvana.geometry(dialog)[2:], korvana.outer_geometry(dialog))
            korvana.keys("Escape")
            korvana.wait_for_window_to_close(title)
        korvana.close()
        return found

    def test_the_dialogs_fit_the_screen(self):
        for size, env in [((1366, 768), {}), ((1920, 1080), {"QT_SCALE_FACTOR": "1.5"})]:
            with self.subTest(size=size, env=env):
                for title, (inside, outer) in self.dialog_geometries(size, env).items():
                    left, top, width, height = outer
                    self.assertTrue(left >= 0 and top >= 0 and left + width <= size[0] and
                                    top + height <= size[1], "%s at %s" % (title, outer))

    def test_on_a_large_screen_nothing_changes(self):
        found = self.dialog_geometries((1920, 1080), {})
        self.assertEqual(found["^Korvana Folder Delete$"][0], (1700, 375))
        self.assertEqual(found["^Korvana Folder Edit$"][0], (1411, 708))


if __name__ == "__main__":
    unittest.main(verbosity=2)
