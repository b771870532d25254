import os
import random
import signal
import time
import unittest

from harness import SETTINGS_KEY_LINES, KorvanaTest, read_settings

ROUNDS = 50


class KillsDuringSaves(KorvanaTest):
    """A close request and then SIGKILL at a random moment, again and again: the settings file
    is always the old one or a whole new one, and the next run leaves nothing else beside it."""

    def setUp(self):
        super().setUp()
        self.start_window_manager()
        os.makedirs(self.documents)
        for index in range(30):
            with open(os.path.join(self.documents, "f%02d.mp4" % index), "w") as file:
                file.write("x")
        self.make_program_folder()

    def read(self):
        with open(self.settings, "rb") as file:
            return file.read()

    def test_a_kill_at_any_moment_of_a_save(self):
        seed = random.randrange(1 << 30)
        chance = random.Random(seed)
        korvana = self.start(self.folder)
        korvana.wait_for_window()
        korvana.env_run("wmctrl", "-c", "Korvana")
        self.assertEqual(korvana.process.wait(timeout=10), 0)
        before = self.read()
        for round in range(ROUNDS):
            with self.subTest(round=round, seed=seed):
                korvana = self.start(self.folder)
                korvana.wait_for_window()
                korvana.keys("ctrl+Up", *["Down"] * (round % 10 + 1))
                self.wait_for_list(korvana, cursor=round % 10 + 1)
                korvana.env_run("wmctrl", "-c", "Korvana")
                time.sleep(chance.uniform(0, 0.05))  # deliberate: the kill lands anywhere
                korvana.process.send_signal(signal.SIGKILL)
                korvana.process.wait()
                after = self.read()
                if after != before:
                    self.assertTrue(after.endswith(b"\n"))
                    self.assertEqual(read_settings(self.settings)[1], SETTINGS_KEY_LINES)
                before = after

        korvana = self.start(self.folder)
        korvana.wait_for_window()
        korvana.env_run("wmctrl", "-c", "Korvana")
        self.assertEqual(korvana.process.wait(timeout=10), 0)
        self.assertEqual(sorted(os.listdir(self.folder)), ["korvana", "korvana.ini"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
