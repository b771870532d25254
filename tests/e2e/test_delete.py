import os
import shutil
import subprocess
import time
import unittest

from harness import KorvanaTest

DIALOG = "^Korvana Folder Delete$"
REFUSAL = "^削除できません$"

# In the order the list shows them, after ".." and the folder "sub".
NAMES = [b" lead space.mp4", b"-rf.mp4", b"caf\xe9.mp4", b"keep.mp4", b"line\nbreak.mp4",
         b"quote'\"s.mp4", b"readonly.mp4"]


class DeleteToTrash(KorvanaTest):
    """Delete asks, then moves the file into the trash that the desktop's own tools read."""

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.documents, "sub"))
        documents = os.fsencode(self.documents)
        for name in NAMES + [b".hidden.mp4", b"setup.dll"]:
            with open(os.path.join(documents, name), "wb") as file:
                file.write(b"content of " + name)
        os.chmod(os.path.join(documents, b"readonly.mp4"), 0o444)
        self.korvana = self.start()
        self.korvana.wait_for_window()

    def select_row(self, row):
        self.korvana.keys("ctrl+Up", *(["Down"] * row))

    def trash_list(self):
        listed = subprocess.run(["trash-list"], env=self.korvana.env, capture_output=True)
        return listed.stdout.splitlines()

    def listing(self):
        return sorted(os.listdir(os.fsencode(self.documents)))

    def test_yes_moves_the_file_to_the_trash_and_keeps_the_cursor_row(self):
        for name in [b"-rf.mp4", b"caf\xe9.mp4", b"line\nbreak.mp4", b"quote'\"s.mp4",
                     b" lead space.mp4"]:
            with self.subTest(name=name):
                before = self.listing()
                listed = [entry for entry in before if entry in NAMES]
                row = listed.index(name) + 2
                self.select_row(row)
                self.korvana.keys("Delete")
                self.assertTrue(self.korvana.shows_window(DIALOG))
                self.korvana.keys("Return")
                time.sleep(0.3)
                self.assertEqual(self.listing(), [entry for entry in before if entry != name])
                trashed = os.path.join(os.fsencode(self.session["XDG_DATA_HOME"]), b"Trash",
                                       b"files", name)
                with open(trashed, "rb") as file:
                    self.assertEqual(file.read(), b"content of " + name)
                shot = self.korvana.screenshot(os.path.join(self.work, "after.png"))
                self.assertEqual(self.cursor_row(shot, self.korvana), row)
        listed = b"\n".join(self.trash_list())
        self.assertIn(os.path.join(os.fsencode(self.documents), b"-rf.mp4"), listed)

    def test_the_desktops_tool_restores_the_file(self):
        self.select_row(5)  # keep.mp4
        self.korvana.keys("Delete")
        self.assertTrue(self.korvana.shows_window(DIALOG))
        self.korvana.keys("Return")
        time.sleep(0.3)
        path = os.path.join(self.documents, "keep.mp4")
        self.assertFalse(os.path.exists(path))
        subprocess.run(["trash-restore", path], input=b"0\n", env=self.korvana.env, check=True,
                       capture_output=True)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), b"content of keep.mp4")

    def test_back_removes_nothing(self):
        before = self.listing()
        self.select_row(5)
        self.korvana.keys("Delete")
        self.assertTrue(self.korvana.shows_window(DIALOG))
        self.korvana.keys("Escape")
        time.sleep(0.3)
        self.assertFalse(self.korvana.shows_window(DIALOG, timeout=0.2))
        self.assertEqual(self.listing(), before)

    def test_entries_that_are_not_deletable_files_get_no_question(self):
        before = self.listing()
        # "..", the folder, the read-only file, a blank row.
        for row in [0, 1, 8, 9]:
            with self.subTest(row=row):
                self.select_row(row)
                self.korvana.keys("Delete")
                self.assertFalse(self.korvana.shows_window(DIALOG, timeout=0.5))
        self.assertEqual(self.listing(), before)
        self.assertFalse(os.path.exists(os.path.join(self.session["XDG_DATA_HOME"], "Trash",
                                                     "files")))


class DeleteOnAMemoryFileSystem(KorvanaTest):
    def test_file_on_tmpfs_is_refused_and_stays(self):
        memory = "/dev/shm"
        if not os.path.ismount(memory):
            self.skipTest("no tmpfs at /dev/shm on this machine")
        folder = os.path.join(memory, os.path.basename(self.work))
        os.makedirs(folder)
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        with open(os.path.join(folder, "clip.mp4"), "w") as file:
            file.write("x")
        os.symlink(folder, self.documents)
        korvana = self.start()
        korvana.wait_for_window()
        korvana.keys("Down", "Delete")
        self.assertTrue(korvana.shows_window(REFUSAL))
        korvana.keys("Return")
        self.assertFalse(korvana.shows_window(REFUSAL, timeout=0.3))
        self.assertTrue(os.path.exists(os.path.join(folder, "clip.mp4")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
