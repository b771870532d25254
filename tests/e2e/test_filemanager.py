import json
import os
import shutil
import signal
import subprocess
import unittest
from urllib.parse import quote_from_bytes

from harness import KorvanaTest, read_settings, settle, wait_until


def file_url(path):
    return "file://" + quote_from_bytes(os.fsencode(path), safe="/")


class ShowInFileManager(KorvanaTest):
    """E and the drag gesture ask the session bus's file manager to show an entry."""

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.documents, "music"))
        for name in ["clip one.mp4", "caf\udce9.mp4"]:
            with open(os.path.join(os.fsencode(self.documents), os.fsencode(name)), "w") as file:
                file.write("x")
        self.record = os.path.join(self.work, "calls")

    def start_peer(self):
        peer = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__),
                                                                  "filemanager_peer.py"),
                                 self.record])
        self.addCleanup(peer.wait)
        self.addCleanup(peer.terminate)

        def owned():
            if peer.poll() is not None:
                raise AssertionError("the file manager peer ended with %d" % peer.returncode)
            reply = subprocess.run(
                ["dbus-send", "--session", "--dest=org.freedesktop.DBus", "--print-reply", "/",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.FileManager1"],
                capture_output=True, text=True).stdout
            return "boolean true" in reply
        wait_until(owned, what="the file manager peer on the session bus")

    def recorded(self):
        """The calls the peer has received so far."""
        if not os.path.exists(self.record):
            return []
        with open(self.record) as file:
            return [json.loads(line) for line in file]

    def calls(self, count):
        """The calls received, once there are at least count."""
        def enough():
            found = self.recorded()
            return found if len(found) >= count else None
        return wait_until(enough, what="%d calls to the file manager" % count)

    def test_e_shows_the_entry_under_the_cursor(self):
        self.start_peer()
        korvana = self.start()
        korvana.wait_for_window()
        # "..", music, caf\xe9.mp4, clip one.mp4, then blank rows.
        korvana.keys("Down", "Down", "e")
        self.calls(1)
        korvana.keys("Down", "E")
        self.calls(2)
        korvana.keys("ctrl+Up", "Down", "e")
        self.calls(3)
        korvana.keys("ctrl+Up", "e")
        documents = self.documents
        expected = [
            ["ShowItems", [file_url(os.path.join(documents, "caf\udce9.mp4"))]],
            ["ShowItems", [file_url(os.path.join(documents, "clip one.mp4"))]],
            ["ShowFolders", [file_url(os.path.join(documents, "music"))]],
            ["ShowFolders", [file_url(documents)]],
        ]
        self.assertEqual(self.calls(4), expected)
        # Past the last entry the key has nothing to show.
        korvana.keys("End", "e")
        settle()
        self.assertEqual(self.recorded(), expected)

    def test_e_after_the_folder_was_removed_shows_the_application_data_folder(self):
        self.start_peer()
        korvana = self.start()
        korvana.wait_for_window()
        shutil.rmtree(self.documents)
        # On "..", then on an entry: the list still shows both.
        korvana.keys("e")
        self.calls(1)
        korvana.keys("Down", "e")
        self.assertEqual(self.calls(2), [
            ["ShowFolders", [file_url(self.session["XDG_CONFIG_HOME"])]]] * 2)

    def test_e_and_the_drag_show_the_folder_the_row_names_blanks_and_all(self):
        self.start_peer()
        os.makedirs(os.path.join(self.documents, " spaced"))
        korvana = self.start()
        korvana.wait_for_window()
        # "..", " spaced", music, ...
        korvana.keys("Down", "e")
        self.calls(1)
        self.drag(korvana, 1, 10)
        self.assertEqual(self.calls(2), [
            ["ShowFolders", [file_url(os.path.join(self.documents, " spaced"))]]] * 2)

    def drag(self, korvana, entry, *moves):
        """Presses the left button on an entry's row, moves right by each distance, releases."""
        left, top, width, height = korvana.tree().entry_box(entry)
        x, y = left + width // 4, top + height // 2
        korvana.env_run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
        for distance in moves:
            korvana.env_run("xdotool", "mousemove", str(x + distance), str(y))
        korvana.env_run("xdotool", "mouseup", "1")

    def test_a_drag_of_five_pixels_shows_the_row_once(self):
        self.start_peer()
        korvana = self.start()
        korvana.wait_for_window()
        self.drag(korvana, 3, 4)
        settle()
        self.assertEqual(self.recorded(), [])
        self.drag(korvana, 3, 5, 15, 25)
        self.calls(1)
        self.drag(korvana, 1, 0, 6)
        self.assertEqual(self.calls(2), [
            ["ShowItems", [file_url(os.path.join(self.documents, "clip one.mp4"))]],
            ["ShowFolders", [file_url(os.path.join(self.documents, "music"))]],
        ])

    def test_without_a_file_manager_the_folder_opens_and_the_window_goes_on(self):
        opened = self.install_recording_handler(["inode/directory"])
        korvana = self.start()
        korvana.wait_for_window()
        korvana.keys("Down", "Down", "e", "Down")
        self.assertEqual(self.wait_for_lines(opened, 1), [os.fsencode(self.documents)])
        self.wait_for_list(korvana, cursor=3)
        self.assertEqual(self.cursor_row(korvana), 3)

    def test_with_no_application_for_folders_e_says_so(self):
        # No application at all: the system's are out of sight.
        korvana = self.start(env={"XDG_DATA_DIRS": os.path.join(self.work, "no-applications")})
        korvana.wait_for_window()
        korvana.keys("Down", "e")
        self.wait_for_log_line(
            korvana, "Show : %s : No file manager." % os.path.join(self.documents, "music"))

    def make_korvana_the_default_for_folders(self, korvana, *others):
        """Korvana's own entry first for folders, as a user who chose it has it; then the others,
        as further applications for folders."""
        applications = os.path.join(self.session["XDG_DATA_HOME"], "applications")
        os.makedirs(applications, exist_ok=True)
        with open(os.path.join(applications, "korvana.desktop"), "w") as entry:
            entry.write("[Desktop Entry]\nType=Application\nName=Korvana\nExec=%s %%U\n"
                        "MimeType=inode/directory;\n" % korvana.binary)
        with open(os.path.join(self.session["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as apps:
            apps.write("[Default Applications]\ninode/directory=%s\n"
                       % ";".join(["korvana.desktop", *others]))
        # As a package's installation does.
        subprocess.run(["update-desktop-database", applications], check=True)

    def test_without_a_file_manager_the_folder_never_comes_back_to_korvana(self):
        opened = self.install_recording_handler(["inode/directory"])
        korvana = self.start()
        korvana.wait_for_window()
        self.make_korvana_the_default_for_folders(korvana, "recorder.desktop")
        # On the folder "music", which E shows as a folder.
        korvana.keys("Down", "e")
        self.assertEqual(self.wait_for_lines(opened, 1),
                         [os.fsencode(os.path.join(self.documents, "music"))])
        settle()
        self.wait_for_list(korvana, cursor=1, names=[0, 1, 2, 3])

    def test_with_korvana_alone_for_folders_e_says_so(self):
        korvana = self.start()
        korvana.wait_for_window()
        self.make_korvana_the_default_for_folders(korvana)
        korvana.keys("Down", "e")
        self.wait_for_log_line(
            korvana, "Show : %s : No file manager." % os.path.join(self.documents, "music"))
        self.wait_for_list(korvana, cursor=1, names=[0, 1, 2, 3])
        korvana.process.send_signal(signal.SIGTERM)
        self.assertEqual(korvana.process.wait(timeout=10), 0)
        values, _ = read_settings(os.path.join(korvana.folder, "korvana.ini"))
        self.assertEqual(values[("Setting", "folder1")], self.documents)
        self.assertEqual(values[("Log", "cur_folder")], self.documents)


if __name__ == "__main__":
    unittest.main(verbosity=2)
