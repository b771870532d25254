import os
import signal
import subprocess
import time
import unittest

from harness import SETTINGS_KEY_LINES, ROW_HEIGHT, KorvanaTest, read_settings, wait_until

# Where the program puts its window on this screen, frame included.
PLACE = (374, 54, 1536, 972)


class Persistence(KorvanaTest):
    """What the user leaves is what the next start shows; closing runs under a window manager,
    as a user closes the window."""

    def setUp(self):
        super().setUp()
        self.start_window_manager()
        os.makedirs(os.path.join(self.documents, "films"))
        for index in range(20):
            with open(os.path.join(self.documents, "films", "f%02d.mp4" % index), "w") as file:
                file.write("x")
        self.make_program_folder()

    def start_in_documents(self, high_contrast):
        with open(self.settings, "w") as ini:
            ini.write("[Setting]\nhigh_contrast=%d\nfolder1=%s\n[Log]\ncur_folder=%s\n"
                      % (high_contrast, self.documents, self.documents))
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        self.wait_for_list(korvana, cursor=0)
        return korvana

    def assert_high_contrast(self, korvana):
        """The cursor row yellow on the black list."""
        left, top, width, height = korvana.tree().list_box()
        middle = left + width // 2

        def drawn(shot):
            return (shot.pixel(middle, top + ROW_HEIGHT // 10) == (255, 255, 0) and
                    shot.pixel(middle, top + ROW_HEIGHT + ROW_HEIGHT // 10) == (0, 0, 0))
        korvana.wait_for_screen(drawn, "the cursor row yellow on the black list")

    def test_high_contrast_from_the_settings_file(self):
        """high_contrast=1: yellow and white on black, the cursor row yellow; kept on saving."""
        korvana = self.start_in_documents(1)
        self.assert_high_contrast(korvana)
        self.close_as_a_user(korvana)
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Setting", "high_contrast")], "1")

    def test_high_contrast_where_the_desktop_asks_for_it(self):
        """Through the desktop portal; the user's own setting stays as it was."""
        for setting in ["org.freedesktop.appearance/contrast=1",
                        "org.gnome.desktop.a11y.interface/high-contrast=true"]:
            with self.subTest(setting=setting):
                portal = subprocess.Popen(["/usr/bin/python3", os.path.join(
                    os.path.dirname(__file__), "portal_peer.py"), setting])
                try:
                    wait_until(lambda: "boolean true" in subprocess.run(
                        ["dbus-send", "--session", "--dest=org.freedesktop.DBus", "--print-reply",
                         "/", "org.freedesktop.DBus.NameHasOwner",
                         "string:org.freedesktop.portal.Desktop"],
                        capture_output=True, text=True).stdout, what="the portal on the bus")
                    korvana = self.start_in_documents(0)
                    self.assert_high_contrast(korvana)
                    self.close_as_a_user(korvana)
                finally:
                    portal.terminate()
                    portal.wait()
                values, _ = read_settings(self.settings)
                self.assertEqual(values[("Setting", "high_contrast")], "0")

    def test_state_comes_back_after_a_restart(self):
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        # The place is saved on closing: the window must have got there first.
        korvana.wait_for_outer_geometry(PLACE)
        korvana.keys("Down", "Return", "Down", "Down", "Down")  # into films, onto f02.mp4
        self.wait_for_list(korvana, cursor=3, names=range(11))
        self.close_as_a_user(korvana)

        values, lines = read_settings(self.settings)
        self.assertEqual(lines, SETTINGS_KEY_LINES)
        films = os.path.join(self.documents, "films")
        self.assertEqual(values[("Log", "cur_folder")], films)
        self.assertEqual(values[("Setting", "folder1")], films)
        self.assertEqual(values[("Log", "cur_file_no")], "4")
        self.assertEqual(values[("Log", "cur_folder_no")], "1")
        self.assertEqual(values[("Setting", "folder7")], "/")
        self.assertEqual(values[("Log", "folder42_no")], "42")
        self.assertEqual([values[("Setting", key)] for key in ["last_pos_x", "last_pos_y",
                                                               "krv_w", "krv_h"]],
                         ["374", "54", "1536", "972"])

        again = self.start(self.folder)
        again.wait_for_window()
        again.wait_for_outer_geometry(PLACE)
        self.wait_for_list(again, cursor=3, names=range(11))
        self.assertEqual(self.cursor_row(again), 3)
        self.assertEqual(len(self.rows_with_names(again)), 11)  # "..", f00 ... f09 visible
        self.close_as_a_user(again)
        self.assertEqual(read_settings(self.settings), (values, SETTINGS_KEY_LINES))

    def test_read_only_settings_file_is_left_alone(self):
        with open(self.settings, "w") as file:
            file.write("; kept as it is\n[Setting]\nSortByNew=0\n")
        os.chmod(self.settings, 0o444)
        with open(self.settings, "rb") as file:
            before = file.read()
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        # The file names no folder, so the list is empty and Down shows nothing to wait for;
        # the server hands the program the key before the close the window manager passes on.
        korvana.keys("Down")
        self.close_as_a_user(korvana)
        with open(self.settings, "rb") as file:
            self.assertEqual(file.read(), before)
        self.assertEqual(sorted(os.listdir(self.folder)), ["korvana", "korvana.ini"])

    def test_told_to_terminate_it_saves_the_session(self):
        """A logout (SIGTERM), Ctrl+C in a terminal (SIGINT) and a closed terminal (SIGHUP) end
        the program as closing its window does, also with a dialog open."""
        films = os.path.join(self.documents, "films")
        for number, dialog in [(signal.SIGTERM, None), (signal.SIGINT, None),
                               (signal.SIGHUP, None), (signal.SIGTERM, "Korvana Folder Edit")]:
            with self.subTest(signal=number.name, dialog=dialog):
                if os.path.exists(self.settings):
                    os.remove(self.settings)
                korvana = self.start(self.folder)
                korvana.wait_for_window()
                korvana.keys("Down", "Return")  # into films
                self.wait_for_list(korvana, cursor=0, names=range(11))
                if dialog:
                    korvana.keys("0")
                    self.assertTrue(korvana.shows_window("^%s$" % dialog))
                korvana.process.send_signal(number)
                self.assertEqual(korvana.process.wait(timeout=10), 0)
                values, lines = read_settings(self.settings)
                self.assertEqual(lines, SETTINGS_KEY_LINES)
                self.assertEqual(values[("Log", "cur_folder")], films)
                self.assertEqual(values[("Setting", "folder1")], films)

    def test_the_display_going_away_saves_the_session(self):
        """The X server ending (a logout on many desktops, a remote session cut) ends the
        program with the save a close makes."""
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        korvana.keys("Down", "Return")  # into films
        self.wait_for_list(korvana, cursor=0, names=range(11))
        self.display.close()
        self.assertEqual(korvana.process.wait(timeout=10), 1)
        values, lines = read_settings(self.settings)
        self.assertEqual(lines, SETTINGS_KEY_LINES)
        films = os.path.join(self.documents, "films")
        self.assertEqual(values[("Log", "cur_folder")], films)
        self.assertEqual(values[("Setting", "folder1")], films)

    def test_a_kill_during_a_save_leaves_a_whole_file(self):
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        self.close_as_a_user(korvana)
        first, _ = read_settings(self.settings)
        for delay in [0.0, 0.01, 0.02, 0.05, 0.1]:
            korvana = self.start(self.folder)
            korvana.wait_for_window()
            korvana.keys("Down")
            self.wait_for_list(korvana, cursor=1)
            korvana.env_run("wmctrl", "-c", "Korvana")
            # Deliberate: the kill lands at different moments of the save.
            time.sleep(delay)
            korvana.process.send_signal(signal.SIGKILL)
            korvana.process.wait()
            values, lines = read_settings(self.settings)
            self.assertEqual(lines, SETTINGS_KEY_LINES)
            self.assertEqual(set(values), set(first))


if __name__ == "__main__":
    unittest.main(verbosity=2)
