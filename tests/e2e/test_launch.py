import os
import unittest

from harness import KorvanaTest, settle, wait_until

PROGRAM = """#!/bin/sh
pwd >> "$(dirname "$0")/../started"
env -0 > "$(dirname "$0")/../environment"
"""

# In the order the list shows them, after "..".
NAMES = [b"$(touch pwned).txt", b"-rf.txt", b"a b.txt", b"blob.bin", b"caf\xe9 \xff.txt",
         b"quote'\"s.txt", b"run.sh"]


class Launch(KorvanaTest):
    """Enter hands a file to the desktop's default application: a private mimeapps.list makes
    a recording handler the one for text files."""

    def setUp(self):
        super().setUp()
        self.opened = self.install_recording_handler(["text/plain"])

        os.makedirs(self.documents)
        documents = os.fsencode(self.documents)
        for name in NAMES:
            with open(os.path.join(documents, name), "wb") as file:
                file.write(b"\x00\x01\x02\x03" * 64 if name == b"blob.bin" else b"some text\n")
        os.chmod(os.path.join(documents, b"run.sh"), 0o755)
        with open(os.path.join(documents, b"run.sh"), "w") as program:
            program.write(PROGRAM)
        self.started = os.path.join(self.home, "started")
        self.korvana = self.start()
        self.korvana.wait_for_window()

    def select(self, name):
        row = NAMES.index(name) + 1
        self.korvana.keys("ctrl+Up", *(["Down"] * row))
        self.wait_for_list(self.korvana, cursor=row)

    def test_handler_receives_exactly_the_file(self):
        for count, name in enumerate([b"a b.txt", b"quote'\"s.txt", b"$(touch pwned).txt",
                                      b"-rf.txt", b"caf\xe9 \xff.txt"], start=1):
            with self.subTest(name=name):
                self.select(name)
                self.korvana.keys("Return")
                lines = self.wait_for_lines(self.opened, count)
                self.assertEqual(lines[-1], os.path.join(os.fsencode(self.documents), name))
        self.assertFalse(any("pwned" in names for _, _, names in os.walk(self.work)))

    def test_cursor_stays_after_a_launch(self):
        self.select(b"a b.txt")
        self.korvana.keys("Return")
        self.wait_for_lines(self.opened, 1)
        # The handler has run, so Return is long handled: the list shows where it left the
        # cursor.
        self.assertEqual(self.cursor_row(self.korvana), 3)

    def test_what_it_starts_gets_the_environment_it_was_given(self):
        # Nothing the program sets for itself reaches a program it starts.
        self.select(b"run.sh")
        self.korvana.keys("Return")
        self.wait_for_lines(self.started, 1)
        environment = os.path.join(self.home, "environment")
        wait_until(lambda: os.path.exists(environment) and os.path.getsize(environment),
                   what="the started program's environment")
        with open(environment, "rb") as file:
            received = dict(item.split(b"=", 1) for item in file.read().split(b"\0") if item)
        given = {os.fsencode(key): os.fsencode(value) for key, value in self.korvana.env.items()}
        # The shell sets its working folder.
        received.pop(b"PWD", None)
        given.pop(b"PWD", None)
        self.assertEqual(received, given)

    def test_program_starts_in_its_own_folder_each_time(self):
        self.select(b"run.sh")
        self.korvana.keys("Return")
        self.wait_for_lines(self.started, 1)
        self.korvana.keys("Return")
        lines = self.wait_for_lines(self.started, 2)
        self.assertEqual(lines, [os.fsencode(self.documents)] * 2)
        settle()
        self.assertFalse(os.path.exists(self.opened))

    def test_type_without_handler_says_so_and_does_not_block(self):
        self.select(b"blob.bin")
        self.korvana.keys("Return")
        self.korvana.keys("Down")
        self.wait_for_list(self.korvana, cursor=5)
        self.assertEqual(self.cursor_row(self.korvana), 5)
        self.wait_for_log_line(
            self.korvana, "Open : %s : No application." % os.path.join(self.documents, "blob.bin"))
        self.assertFalse(os.path.exists(self.opened))

    def test_mouse_back_button_goes_to_the_parent(self):
        left, top, width, height = self.korvana.geometry()
        self.korvana.env_run("xdotool", "mousemove", str(left + width // 2),
                             str(top + height // 2), "click", "8")
        # The home folder: "..", Documents.
        self.wait_for_list(self.korvana, names=[0, 1])
        self.assertEqual(self.rows_with_names(self.korvana), [0, 1])

    def press_back_beside(self, title):
        """The back button over the main window, right of the open dialog, then Esc."""
        self.assertTrue(self.korvana.shows_window(title))
        self.korvana.wait_for_keyboard(title)
        left, top, width, height = self.korvana.geometry()
        point = (1860, 900)  # beside both dialogs, which stand in the middle of the screen
        self.assertTrue(left < point[0] < left + width and top < point[1] < top + height)
        self.korvana.env_run("xdotool", "mousemove", *map(str, point), "click", "8")
        self.korvana.keys("Escape")
        self.korvana.wait_for_window_to_close(title)
        # The home folder: "..", Documents.
        self.wait_for_list(self.korvana, names=[0, 1])

    def test_mouse_back_button_acts_under_the_folder_edit_dialog(self):
        self.korvana.keys("0")
        self.press_back_beside("^Korvana Folder Edit$")

    def test_mouse_back_button_acts_under_the_delete_question(self):
        self.select(b"a b.txt")
        self.korvana.keys("Delete")
        self.press_back_beside("^Korvana Folder Delete$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
