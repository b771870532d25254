import os
import re
import subprocess
import unittest

from harness import KorvanaTest, children, settle, wait_until

DIALOG = "^Korvana Folder Delete$"
# The refusal's title and the start of its text, in an English and in a Japanese session. The
# Japanese one is asked for with LANGUAGE: this machine has no ja_JP.UTF-8 locale, without which
# the toolkit would write the window's title for old task bars (WM_NAME) in ASCII.
JAPANESE = re.compile("[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]")
REFUSALS = {"": ("Cannot delete", "This file is not on one of the computer's own fixed"),
            "ja": ("削除できません", "ネットワークドライブやUSBメモリ等の上のファイルは、\n"
                            "ゴミ箱に入らず完全に削除されてしまう可能性があるため、\n"
                            "このソフトからは削除できません。")}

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
        self.wait_for_list(self.korvana, cursor=row)

    def ask(self):
        """Presses Delete on the selected row and waits for the question to take the keys."""
        self.korvana.keys("Delete")
        self.assertTrue(self.korvana.shows_window(DIALOG))
        self.korvana.wait_for_keyboard(DIALOG)

    def answer(self, key):
        """Answers the question and waits for the list to have the keys again."""
        self.korvana.keys(key)
        self.korvana.wait_for_window_to_close(DIALOG)
        self.korvana.wait_for_keyboard()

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
                self.ask()
                self.answer("Return")
                wait_until(lambda: name not in self.listing(), what="%r leaving" % name)
                self.assertEqual(self.listing(), [entry for entry in before if entry != name])
                trashed = os.path.join(os.fsencode(self.session["XDG_DATA_HOME"]), b"Trash",
                                       b"files", name)
                with open(trashed, "rb") as file:
                    self.assertEqual(file.read(), b"content of " + name)
                # The list one row shorter, "..", "sub" and the files left; only then does the
                # cursor row tell.
                self.wait_for_list(self.korvana, names=range(len(listed) + 1))
                self.assertEqual(self.cursor_row(self.korvana), row)
        listed = b"\n".join(self.trash_list())
        self.assertIn(os.path.join(os.fsencode(self.documents), b"-rf.mp4"), listed)

    def test_the_desktops_tool_restores_the_file(self):
        self.select_row(5)  # keep.mp4
        self.ask()
        self.answer("Return")
        path = os.path.join(self.documents, "keep.mp4")
        trashed = os.path.join(self.session["XDG_DATA_HOME"], "Trash", "files", "keep.mp4")
        wait_until(lambda: os.path.exists(trashed), what="keep.mp4 in the trash")
        self.assertFalse(os.path.exists(path))
        subprocess.run(["trash-restore", path], input=b"0\n", env=self.korvana.env, check=True,
                       capture_output=True)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), b"content of keep.mp4")

    def test_back_removes_nothing(self):
        before = self.listing()
        self.select_row(5)
        self.ask()
        self.answer("Escape")
        settle()
        self.assertFalse(self.korvana.shows_window(DIALOG, timeout=0))
        self.assertEqual(self.listing(), before)

    def test_entries_that_are_not_deletable_files_get_no_question(self):
        before = self.listing()
        # "..", the folder, the read-only file, a blank row. Down stops at the last entry; End
        # goes to the list's last row, a blank one at the bottom of the 14 shown.
        for keys, row in [(["ctrl+Up"], 0), (["ctrl+Up", "Down"], 1),
                          (["ctrl+Up"] + ["Down"] * 8, 8), (["End"], 13)]:
            with self.subTest(row=row):
                self.korvana.keys(*keys)
                if row == 13:
                    self.wait_for_blank_cursor(self.korvana, row)
                else:
                    self.wait_for_list(self.korvana, cursor=row, rows=14)
                self.korvana.keys("Delete")
                settle()
                self.assertFalse(self.korvana.shows_window(DIALOG, timeout=0))
        self.assertEqual(self.listing(), before)
        self.assertFalse(os.path.exists(os.path.join(self.session["XDG_DATA_HOME"], "Trash",
                                                     "files")))


class DeleteOnAMemoryFileSystem(KorvanaTest):
    def refusal_texts(self, korvana, title):
        box = next(window for window in korvana.tree().windows() if window.name == title)
        texts, pending = [], [box]
        while pending:
            accessible = pending.pop()
            texts.append(accessible.name)
            pending.extend(children(accessible))
        return texts

    def test_file_on_tmpfs_is_refused_and_stays(self):
        folder = self.folder_in_memory()
        os.symlink(folder, self.documents)
        for language, (title, text) in REFUSALS.items():
            with self.subTest(language=language):
                refusal = "^%s$" % title
                korvana = self.start(env={"LANGUAGE": language} if language else {})
                korvana.wait_for_window()
                korvana.keys("Down", "Delete")
                self.assertTrue(korvana.shows_window(refusal))
                korvana.wait_for_keyboard(refusal)
                texts = self.refusal_texts(korvana, title)
                self.assertTrue(any(shown.startswith(text) for shown in texts), texts)
                if not language:
                    self.assertFalse([shown for shown in texts if JAPANESE.search(shown)])
                korvana.keys("Return")
                korvana.wait_for_window_to_close(refusal)
                settle()
                self.assertFalse(korvana.shows_window(refusal, timeout=0))
                self.assertTrue(os.path.exists(os.path.join(folder, "clip.mp4")))
                korvana.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
