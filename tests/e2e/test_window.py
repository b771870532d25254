import os
import time
import unittest

import harness
from harness import KorvanaTest


def outer_geometry(korvana):
    """Left, top, width, height of the window with the window manager's frame."""
    left, top, width, height = korvana.geometry()
    extents = korvana.env_run("xprop", "-id", korvana.window, "_NET_FRAME_EXTENTS")
    frame_left, frame_right, frame_top, frame_bottom = (
        int(value) for value in extents.split("=")[1].split(","))
    return (left - frame_left, top - frame_top, width + frame_left + frame_right,
            height + frame_top + frame_bottom)


class UnderWindowManager(KorvanaTest):
    """The program under a real window manager, on a screen of the class's size."""

    screen = (1920, 1080)

    def setUp(self):
        harness.SCREEN = self.screen
        self.addCleanup(setattr, harness, "SCREEN", (1920, 1080))
        super().setUp()
        os.makedirs(self.documents)
        self.start_window_manager()
        self.korvana = self.start()
        self.korvana.wait_for_window()
        self.wait_for_geometry_to_settle()

    def wait_for_geometry_to_settle(self):
        """The geometry once it has stayed the same for 0.6 s (the program waits for the window
        manager to be quiet for 0.15 s before it sets its own)."""
        readings = []
        for _ in range(60):
            time.sleep(0.1)
            readings.append(outer_geometry(self.korvana))
            if len(readings) >= 6 and len(set(readings[-6:])) == 1:
                break
        return readings[-1]

    def maximise(self):
        self.korvana.env_run("wmctrl", "-r", "Korvana", "-b", "add,maximized_vert,maximized_horz")
        geometry = self.wait_for_geometry_to_settle()
        state = self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_STATE")
        self.assertNotIn("MAXIMIZED", state)
        return geometry

    def assert_border_fixed(self):
        """The least size is the inside size and the largest one pixel more, so the border
        cannot be dragged but the maximise button stays."""
        _, _, width, height = self.korvana.geometry()
        hints = self.korvana.env_run("xprop", "-id", self.korvana.window, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: %d by %d" % (width, height), hints)
        self.assertIn("maximum size: %d by %d" % (width + 1, height + 1), hints)

    def assert_list_fits(self):
        # The list's right edge 10 pixels inside the window, its bottom 8: the band of the list
        # colour ends there.
        left, top, width, height = self.korvana.geometry()
        shot = self.korvana.screenshot(os.path.join(self.work, "fit.png"))
        self.assertEqual(shot.pixel(left + width - 12, top + 200), harness.LIST_BACKGROUND)
        self.assertNotEqual(shot.pixel(left + width - 8, top + 200), harness.LIST_BACKGROUND)


class FullHdScreen(UnderWindowManager):
    def test_maximise_switches_between_full_and_half_width(self):
        self.assertEqual(outer_geometry(self.korvana), (374, 54, 1536, 972))
        self.assert_list_fits()
        self.assert_border_fixed()
        self.assertEqual(self.maximise(), (950, 54, 960, 972))
        self.assert_list_fits()
        self.assert_border_fixed()
        self.assertEqual(self.maximise(), (374, 54, 1536, 972))
        self.assert_list_fits()
        self.assert_border_fixed()

    def test_size_cannot_be_changed_from_outside(self):
        # What a drag on the border asks of the window; the maximise button stays.
        self.korvana.env_run("wmctrl", "-r", "Korvana", "-e", "0,-1,-1,700,500")
        self.assertEqual(self.wait_for_geometry_to_settle()[2:], (1536, 972))
        hints = self.korvana.env_run("xprop", "-id", self.korvana.window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertIn("_NET_WM_ACTION_MAXIMIZE", hints)


class LargeScreen(UnderWindowManager):
    screen = (2560, 1440)

    def test_maximise_switches_between_full_and_half_width(self):
        self.assertEqual(outer_geometry(self.korvana), (1270, 72, 1280, 1296))
        self.assertEqual(self.maximise(), (502, 72, 2048, 1296))
        self.assert_list_fits()


if __name__ == "__main__":
    unittest.main(verbosity=2)
