"""What a blind user hears: Orca itself, with its default settings, listening to the program
while real keys are pressed. Its log holds every line it speaks."""

import os
import shutil
import unittest

import harness
from harness import KorvanaTest, start_accessibility_bus, wait_until
from screenreader import Orca
from test_hanging import FuseFolders

# A screen reader switched on after the program must be served within this time.
LATE_START_LIMIT = 2.0
BUSY = "Reading the folder…"
# From the key to Orca saying the wait: the quick-answer time, the toolkit and Orca itself.
BUSY_SAID_LIMIT = 1.0


class ScreenReader(KorvanaTest):
    def setUp(self):
        super().setUp()
        # "..", Music, clip.mp4, song.mp3; slot 2 is Desktop: "..", film.mkv.
        os.makedirs(os.path.join(self.documents, "Music"))
        for name in ["Music/a.mp3", "clip.mp4", "song.mp3"]:
            open(os.path.join(self.documents, name), "w").close()
        os.makedirs(os.path.join(self.home, "Desktop"))
        open(os.path.join(self.home, "Desktop", "film.mkv"), "w").close()
        self.start_window_manager()
        start_accessibility_bus()

    def start_orca(self):
        self.orca = Orca(self.display, dict(os.environ, **self.session), self.work)
        self.addCleanup(self.orca.close)

    def start_korvana(self):
        """A copy as a user starts it: nothing asks its toolkit to offer its tree, Orca has to
        find it."""
        folder = os.path.join(self.work, "bin")
        os.makedirs(folder)
        self.korvana = harness.Korvana(self.display, folder, env=self.session)
        self.addCleanup(self.korvana.close)
        self.korvana.window = wait_until(self.korvana.visible_windows, what="a Korvana window")[0]
        self.korvana.wait_for_keyboard()

    def hears(self, keys, *expected):
        """Presses the keys and checks the last lines Orca says in reply (its echo of the keys
        comes first)."""
        said = self.orca.says_after(lambda: self.korvana.keys(*keys))
        self.assertEqual(said[-len(expected):], list(expected), "after %s: %s" % (keys, said))
        return said

    def test_every_move_is_heard_with_its_folder(self):
        self.start_orca()
        self.start_korvana()
        self.assertEqual(self.orca.quiet()[-1], "Documents. parent folder, 1 of 4.")
        self.hears(["Down"], "Music, folder, 2 of 4.")
        self.hears(["Return"], "Music. parent folder, 1 of 2.")
        self.hears(["exclam"], "Documents. Music, folder, 2 of 4.")
        self.hears(["Return"], "Music. parent folder, 1 of 2.")
        self.hears(["ctrl+z"], "Documents. Music, folder, 2 of 4.")
        # A slot key lands where the slot's cursor last stood (a new slot's on its second row).
        self.hears(["2"], "Desktop. film.mkv, file, 2 of 2.")
        self.hears(["1"], "Documents. Music, folder, 2 of 4.")
        self.hears(["End"], "blank row 500.")
        self.hears(["Home"], "parent folder, 1 of 4.")

    def test_a_find_says_its_text_the_count_and_the_match(self):
        self.start_orca()
        self.start_korvana()
        self.orca.quiet()
        self.hears(["slash"], "Find: type a name. parent folder, 1 of 4.")
        self.hears(["s"], "s, 2 matches. Music, folder, 1 of 2.")
        self.hears(["o"], "so, 1 match. song.mp3, file, 1 of 1.")
        # The whole folder again, the cursor on the match.
        self.hears(["Escape"], "Documents. song.mp3, file, 4 of 4.")

    def test_a_played_mark_is_heard_with_the_row(self):
        self.start_orca()
        self.start_korvana()
        self.orca.quiet()
        self.hears(["Down", "Down"], "clip.mp4, file, 3 of 4.")
        self.hears(["w"], "marked played. clip.mp4, file, played, 3 of 4.")
        self.hears(["Down"], "song.mp3, file, 4 of 4.")
        self.hears(["Up"], "clip.mp4, file, played, 3 of 4.")

    def test_a_delete_is_asked_then_told(self):
        self.start_orca()
        self.start_korvana()
        self.hears(["Down", "Down"], "clip.mp4, file, 3 of 4.")
        said = self.orca.says_after(lambda: self.korvana.keys("Delete"))
        spoken = " ".join(said)
        for part in ["Korvana Folder Delete", "Move this file to the trash?", "clip.mp4",
                     "Yes push button"]:
            self.assertIn(part, spoken, said)
        self.hears(["Escape"], "Documents. clip.mp4, file, 3 of 4.")
        self.assertTrue(os.path.exists(os.path.join(self.documents, "clip.mp4")))
        self.orca.says_after(lambda: self.korvana.keys("Delete"))
        self.hears(["Return"], "clip.mp4 moved to the trash. song.mp3, file, 3 of 3.")
        self.assertFalse(os.path.exists(os.path.join(self.documents, "clip.mp4")))

    def test_a_refusal_is_read_and_the_list_comes_back(self):
        folder = self.folder_in_memory()
        shutil.rmtree(os.path.join(self.home, "Desktop"))
        os.symlink(folder, os.path.join(self.home, "Desktop"))
        self.start_orca()
        self.start_korvana()
        self.hears(["2"], "Desktop. clip.mp4, file, 2 of 2.")
        said = self.orca.says_after(lambda: self.korvana.keys("Delete"))
        self.assertIn("Cannot delete", " ".join(said), said)
        self.assertIn("not on one of the computer's own fixed disks", " ".join(said), said)
        self.hears(["Return"], "Desktop. clip.mp4, file, 2 of 2.")

    def test_the_help_is_read_line_by_line(self):
        self.start_orca()
        self.start_korvana()
        # The panel, then its first line; each Down reads the next one.
        self.hears(["F1"], "Help and event log read only text.", "Korvana Version 1.1.")
        self.hears(["Down"], "blank")
        self.hears(["Down"], "Enter, Space, double click, the")
        self.hears(["Escape"], "Documents. parent folder, 1 of 4.")

    def test_the_folder_edit_dialog_says_its_current_row(self):
        self.start_orca()
        self.start_korvana()
        current = "Slot 1: %s." % self.documents
        said = self.orca.says_after(lambda: self.korvana.keys("0"))
        self.assertEqual(said[-1], current, said)
        # Round the buttons and the marker, back into the table.
        for _ in range(4):
            self.orca.says_after(lambda: self.korvana.keys("Tab"))
        self.hears(["Tab"], current)

    def test_a_wait_for_a_folder_is_said_and_so_are_its_end_and_its_abandon(self):
        shares = FuseFolders(self.work)
        self.addCleanup(shares.close)
        # Slots 3 and 4, Downloads and Pictures, on a share that does not answer.
        os.symlink(shares.path("hang"), os.path.join(self.home, "Downloads"))
        os.symlink(shares.path("stuck"), os.path.join(self.home, "Pictures"))
        self.start_orca()
        self.start_korvana()
        self.addCleanup(shares.release)  # before the copy's own cleanup: a reader waits on it
        self.hears_a_wait_after("4")
        said = self.orca.says_after(lambda: self.korvana.keys("Escape"))
        self.assertIn("Stopped waiting", " ".join(said), said)
        self.hears_a_wait_after("3")
        self.assertEqual(self.orca.says_after(shares.release)[-1],
                         "Downloads. b.mkv, file, 3 of 5.")

    def hears_a_wait_after(self, key):
        before = len(self.orca.quiet())
        self.korvana.keys(key)
        wait_until(lambda: any(BUSY in line for line in self.orca.spoken()[before:]),
                   timeout=BUSY_SAID_LIMIT, what="Orca saying the wait after " + key)

    def test_a_screen_reader_started_later_is_served(self):
        self.start_korvana()
        self.start_orca()
        before = len(self.orca.spoken())
        self.korvana.keys("Down")
        wait_until(lambda: "Music, folder, 2 of 4." in self.orca.spoken()[before:],
                   timeout=LATE_START_LIMIT, what="Orca saying the entry")


if __name__ == "__main__":
    unittest.main(verbosity=2)
