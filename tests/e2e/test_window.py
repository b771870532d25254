import os
import unittest

import harness
from harness import KorvanaTest, settle, wait_until


def outer_geometry(korvana):
    """Left, top, width, height of the window with the window manager's frame."""
    return korvana.outer_geometry()


class UnderWindowManager(KorvanaTest):
    """The program under a real window manager, on a screen of the class's size."""

    screen = (1920, 1080)
    start_geometry = (374, 54, 1536, 972)

    def setUp(self):
        harness.SCREEN = self.screen
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        super().setUp()
        os.makedirs(self.documents)
        self.start_window_manager()
        self.korvana = self.start()
        self.korvana.wait_for_window()
        # The program sets its own place once the window manager has been quiet for 0.15 s.
        self.korvana.wait_for_outer_geometry(self.start_geometry)

    def maximise(self, expected):
        """Asks the window manager to maximise, until the window has got to the expected
        geometry and out of the maximised state."""
        self.korvana.env_run("wmctrl", "-r", "Korvana", "-b", "add,maximized_vert,maximized_horz")
        self.korvana.wait_for_outer_geometry(expected)

        def state():
            return self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_STATE")
        wait_until(lambda: "MAXIMIZED" not in state(), what="the maximised state dropped")
        self.assertNotIn("MAXIMIZED", state())

    def assert_border_fixed(self):
        """The least size is the inside size and the largest one pixel more, so the border
        cannot be dragged but the maximise button stays."""
        # The limits follow the size once the window manager has reported it.
        def limits_follow():
            _, _, width, height = self.korvana.geometry()
            found = self.korvana.env_run("xprop", "-id", self.korvana.window, "WM_NORMAL_HINTS")
            return ("minimum size: %d by %d" % (width, height) in found and
                    "maximum size: %d by %d" % (width + 1, height + 1) in found)
        wait_until(limits_follow, what="size limits at the window's size")
        _, _, width, height = self.korvana.geometry()
        hints = self.korvana.env_run("xprop", "-id", self.korvana.window, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: %d by %d" % (width, height), hints)
        self.assertIn("maximum size: %d by %d" % (width + 1, height + 1), hints)

    def assert_list_fits(self):
        # The list's right edge 10 pixels inside the window, its bottom 8: the band of the list
        # colour ends there. Looked at on a row below the cursor's, wherever the list starts.
        def edge(shot):
            left, top, width, _ = self.korvana.geometry()
            return (shot.pixel(left + width - 12, top + 280) == harness.LIST_BACKGROUND and
                    shot.pixel(left + width - 8, top + 280) != harness.LIST_BACKGROUND)
        self.korvana.wait_for_screen(edge, "the list drawn to the window's new edge")
        shot = self.korvana.screenshot()
        left, top, width, height = self.korvana.geometry()
        self.assertEqual(shot.pixel(left + width - 12, top + 280), harness.LIST_BACKGROUND)
        self.assertNotEqual(shot.pixel(left + width - 8, top + 280), harness.LIST_BACKGROUND)


    def assert_header_whole(self):
        """The folder's path and the sort order button end inside the window."""
        left, _, width, _ = self.korvana.geometry()
        for description in ["Folder name", "Sort order"]:
            found = wait_until(lambda: self.find(
                self.korvana, lambda accessible: accessible.description == description),
                what=description)
            x, _, w, _ = self.korvana.tree().box(found)
            self.assertTrue(left <= x and x + w <= left + width,
                            "%s at %d..%d, the window at %d..%d" % (description, x, x + w, left,
                                                                   left + width))


class FullHdScreen(UnderWindowManager):
    def test_maximise_switches_between_full_and_half_width(self):
        self.assertEqual(outer_geometry(self.korvana), (374, 54, 1536, 972))
        self.assert_list_fits()
        self.assert_border_fixed()
        self.maximise((950, 54, 960, 972))
        self.assertEqual(outer_geometry(self.korvana), (950, 54, 960, 972))
        self.assert_list_fits()
        self.assert_border_fixed()
        self.assert_header_whole()
        self.maximise((374, 54, 1536, 972))
        self.assertEqual(outer_geometry(self.korvana), (374, 54, 1536, 972))
        self.assert_list_fits()
        self.assert_border_fixed()

    def test_size_cannot_be_changed_from_outside(self):
        # What a drag on the border asks of the window; the maximise button stays.
        self.korvana.env_run("wmctrl", "-r", "Korvana", "-e", "0,-1,-1,700,500")
        # A size that changes and comes back is as good as one that never changed; the window
        # manager gets the time to change it, then the size must be back.
        settle()
        wait_until(lambda: outer_geometry(self.korvana)[2:] == (1536, 972),
                   what="the window back at its own size")
        self.assertEqual(outer_geometry(self.korvana)[2:], (1536, 972))
        hints = self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MAXIMIZE", hints)

    def test_partial_maximise_and_full_screen_are_undone(self):
        # Only the full maximise is the program's width switch; a window manager's other state
        # requests would leave it at the screen's edge with a size its rules did not choose.
        for request in ["maximized_vert", "maximized_horz", "fullscreen"]:
            with self.subTest(request=request):
                self.korvana.env_run("wmctrl", "-r", "Korvana", "-b", "add," + request)
                settle()
                self.korvana.wait_for_outer_geometry((374, 54, 1536, 972))
                self.assertEqual(outer_geometry(self.korvana), (374, 54, 1536, 972))
                state = self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_STATE")
                self.assertNotIn("MAXIMIZED", state)
                self.assertNotIn("FULLSCREEN", state)
        self.assert_list_fits()
        self.assert_border_fixed()
        self.korvana.close()
        with open(os.path.join(self.korvana.folder, "korvana.ini"), encoding="utf-8") as ini:
            saved = ini.read()
        self.assertIn("last_pos_x=374", saved)
        self.assertIn("last_pos_y=54", saved)


    def test_f11_fills_the_screen_and_comes_back_and_a_start_keeps_it(self):
        def state():
            return self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_STATE")
        self.korvana.keys("F11")
        wait_until(lambda: self.korvana.geometry() == (0, 0, 1920, 1080),
                   what="the window over the whole screen")
        self.assertIn("FULLSCREEN", state())
        self.assert_list_fits()
        self.korvana.keys("XF86Display")  # a remote's screen key does the same
        self.korvana.wait_for_outer_geometry((374, 54, 1536, 972))
        self.assertNotIn("FULLSCREEN", state())
        self.assert_border_fixed()
        # Saved full screen, the next start is full screen, and F11 leaves it for the saved form.
        self.korvana.keys("F11")
        wait_until(lambda: self.korvana.geometry() == (0, 0, 1920, 1080),
                   what="the window over the whole screen again")
        self.korvana.close()
        with open(os.path.join(self.korvana.folder, "korvana.ini"), encoding="utf-8") as ini:
            saved = ini.read()
        self.assertIn("full_screen=1", saved)
        self.assertIn("krv_w=1536", saved)  # the size it had before, for the form it comes back to
        again = self.start(self.korvana.folder)
        again.wait_for_window()
        wait_until(lambda: again.geometry() == (0, 0, 1920, 1080),
                   what="a start in full screen")
        again.wait_for_keyboard()
        again.keys("F11")
        again.wait_for_outer_geometry((374, 54, 1536, 972))


class LargeScreen(UnderWindowManager):
    screen = (2560, 1440)
    start_geometry = (1270, 72, 1280, 1296)

    def test_maximise_switches_between_full_and_half_width(self):
        self.assertEqual(outer_geometry(self.korvana), (1270, 72, 1280, 1296))
        self.assert_header_whole()
        self.maximise((502, 72, 2048, 1296))
        self.assertEqual(outer_geometry(self.korvana), (502, 72, 2048, 1296))
        self.assert_list_fits()


if __name__ == "__main__":
    unittest.main(verbosity=2)
