import os
import socket
import unittest

from harness import KorvanaTest, settle, wait_until


def make_file(path, content=b"x"):
    with open(path, "wb") as file:
        file.write(content)


class StartUp(KorvanaTest):
    def test_fresh_start_shows_documents_at_the_start_place(self):
        os.makedirs(os.path.join(self.documents, "Music"))
        for name in ["b.mp4", "a.txt", "notes", ".hidden.mp4", "Setup.dll"]:
            make_file(os.path.join(self.documents, name))
        korvana = self.start()
        korvana.wait_for_window()
        self.assertEqual(korvana.geometry(), (374, 54, 1536, 972))

        # "..", Music, a.txt, b.mp4: four rows with names, the cursor on the first.
        self.wait_for_list(korvana, cursor=0, names=[0, 1, 2, 3])
        self.assertEqual(self.rows_with_names(korvana), [0, 1, 2, 3])
        self.assertEqual(self.cursor_row(korvana), 0)

        korvana.keys("Down", "Down")
        self.wait_for_list(korvana, cursor=2)
        self.assertEqual(self.cursor_row(korvana), 2)

    def test_without_a_game_controller_nothing_of_sdl_is_loaded(self):
        os.makedirs(self.documents)
        korvana = self.start()
        korvana.wait_for_window()
        settle()
        with open("/proc/%d/maps" % korvana.process.pid) as maps:
            self.assertNotIn("libSDL2", maps.read())

    def test_second_copy_ends_at_once_without_window_or_files(self):
        os.makedirs(self.documents)
        first = self.start()
        first.wait_for_window()
        folder = os.path.join(self.work, "second")
        os.makedirs(folder)
        second = self.start(folder)
        # Only a hang breaks this bound; how fast it ends is for the benchmarks.
        self.assertEqual(second.process.wait(timeout=10), 0)
        self.assertEqual(sorted(os.listdir(folder)), ["korvana"])
        self.assertEqual(len(first.visible_windows()), 1)
        self.assertIsNone(first.process.poll())


    def test_twenty_copies_started_at_once_leave_one_window(self):
        """Also where the runtime folder's lock file cannot be opened."""
        os.makedirs(self.documents)
        folder = os.path.join(self.work, "copies")
        os.makedirs(folder)
        for broken in [False, True]:
            with self.subTest(broken_lock_file=broken):
                if broken:
                    lock_file = os.path.join(self.session["XDG_RUNTIME_DIR"], "Korvana.lock")
                    os.remove(lock_file)
                    os.makedirs(lock_file)
                copies = [self.start(folder) for _ in range(20)]
                wait_until(lambda: sum(c.process.poll() is not None for c in copies) >= 19,
                           what="19 copies ending")
                settle()  # the last one must not end, nor a second window come
                ended = [c.process.poll() for c in copies if c.process.poll() is not None]
                self.assertEqual(ended, [0] * 19)
                runner = next(c for c in copies if c.process.poll() is None)
                runner.wait_for_window()
                self.assertEqual(len(runner.visible_windows()), 1)
                runner.close()


class BadStartFolders(KorvanaTest):
    """A start folder that cannot be listed gives an empty list, at once and without a message."""

    def expect_empty_list(self, korvana):
        korvana.wait_for_window()
        # An empty list is also what a slow listing would show first, and a message would come
        # after the window.
        settle()
        self.assertEqual(self.rows_with_names(korvana), [])
        self.wait_for_blank_cursor(korvana, 0)
        self.assertEqual(len(korvana.visible_windows()), 1)

    def test_missing(self):
        self.expect_empty_list(self.start())

    def test_fifo(self):
        os.mkfifo(self.documents)
        self.expect_empty_list(self.start())

    def test_permission_denied(self):
        # Root reads any folder, so the program runs without root's privileges here.
        os.makedirs(os.path.join(self.documents, "inside"))
        os.chmod(self.documents, 0)
        self.expect_empty_list(self.start(unprivileged=True))


class OddEntries(KorvanaTest):
    def test_folder_of_odd_entries_lists_at_once(self):
        os.makedirs(self.documents)
        docs = os.fsencode(self.documents)
        make_file(os.path.join(docs, b"caf\xe9.mp4"))
        make_file(os.path.join(docs, b"plain.mp4"))
        os.mkfifo(os.path.join(docs, b"pipe.mp4"))
        server = socket.socket(socket.AF_UNIX)
        server.bind(os.path.join(docs, b"sock.mp4"))
        self.addCleanup(server.close)
        os.symlink(b"gone.mp4", os.path.join(docs, b"dangling.mp4"))
        os.symlink(b"loop2.mp4", os.path.join(docs, b"loop1.mp4"))
        os.symlink(b"loop1.mp4", os.path.join(docs, b"loop2.mp4"))
        korvana = self.start()
        korvana.wait_for_window(timeout=5)
        # "..", caf\xe9.mp4, dangling.mp4, loop1.mp4, loop2.mp4, plain.mp4; no FIFO, no socket.
        self.wait_for_list(korvana, names=[0, 1, 2, 3, 4, 5])
        self.assertEqual(self.rows_with_names(korvana), [0, 1, 2, 3, 4, 5])


if __name__ == "__main__":
    unittest.main(verbosity=2)
