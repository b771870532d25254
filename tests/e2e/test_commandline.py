import os
import subprocess
import time
import unittest

from harness import (ACCESSIBLE, EFFECT_TIMEOUT, KORVANA, MAIN_TITLE, Display, KorvanaTest,
                     read_settings, wait_until)

# A start that answers at once, even on a busy machine; the wait for a copy to appear on the
# session bus is five seconds.
ANSWER_TIME = 1.5


class WithoutDisplay(unittest.TestCase):
    """What a terminal user asks of the command line needs no display."""

    def korvana(self, *args, lang="C.UTF-8"):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES")}
        return subprocess.run([KORVANA, *args], env=dict(env, LANG=lang), capture_output=True,
                              text=True, timeout=30)

    def test_help_version_and_refusals(self):
        for args, status, stdout_start, stderr_start in [
                (["--help"], 0, "Usage: ", ""),
                (["-h"], 0, "Usage: ", ""),
                (["--version"], 0, "Korvana 1.1\n", ""),
                (["--no-such-option"], 2, "", KORVANA + ": Unknown option 'no-such-option'.\nUsage: "),
                (["-style", "fusion"], 2, "", KORVANA + ": Unknown option 'style'.\nUsage: ")]:
            with self.subTest(args=args):
                done = self.korvana(*args)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertTrue(done.stdout.startswith(stdout_start), done.stdout)
                self.assertTrue(done.stderr.startswith(stderr_start), done.stderr)
                if status == 0:
                    self.assertEqual(done.stderr, "")
        self.assertIn("[folder]", self.korvana("--help").stdout)

    def test_a_japanese_session_reads_the_help_and_the_refusals_in_japanese(self):
        self.assertIn("番号付き一覧で表示", self.korvana("--help", lang="ja_JP.UTF-8").stdout)
        refused = self.korvana("a", "b", lang="ja_JP.UTF-8")
        self.assertEqual(refused.returncode, 2)
        self.assertTrue(refused.stderr.startswith(KORVANA + ": フォルダは一つまでです"),
                        refused.stderr)


class FolderArgument(KorvanaTest):
    def setUp(self):
        super().setUp()
        self.start_window_manager()
        os.makedirs(self.documents)
        # "..", then the entries: 2 rows with names in one, 4 in the other.
        self.films = os.path.join(self.work, "films")
        self.music = os.path.join(self.work, "music")
        for folder, names in [(self.films, ["a.mp4"]), (self.music, ["b.mp3", "c.mp3", "d.mp3"])]:
            os.makedirs(folder)
            for name in names:
                open(os.path.join(folder, name), "w").close()
        self.make_program_folder()

    def minimise(self, korvana):
        korvana.env_run("xdotool", "windowminimize", korvana.window)
        wait_until(lambda: "IsViewable" not in korvana.env_run("xwininfo", "-id", korvana.window),
                   what="the window minimised")

    def test_a_later_start_hands_its_folder_to_the_running_copy(self):
        first = self.start(self.folder, args=[self.films])
        first.wait_for_window()
        self.wait_for_list(first, cursor=0, names=[0, 1])
        self.minimise(first)

        # A file names its folder.
        second = subprocess.run([first.binary, os.path.join(self.music, "c.mp3")], env=first.env,
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(second.returncode, 0, second.stdout + second.stderr)
        self.assertFalse(os.path.exists(self.settings), "the later start wrote the settings")

        wait_until(lambda: "IsViewable" in first.env_run("xwininfo", "-id", first.window),
                   what="the running copy's window shown again")
        self.wait_for_list(first, cursor=0, names=[0, 1, 2, 3])
        self.assertEqual(self.rows_with_names(first), [0, 1, 2, 3])
        self.assertFalse(os.path.exists(self.settings))

        # Without a folder, a later start only brings the running window back.
        self.minimise(first)
        second = subprocess.run([first.binary], env=first.env, capture_output=True, text=True,
                                timeout=30)
        self.assertEqual(second.returncode, 0, second.stdout + second.stderr)
        wait_until(lambda: "IsViewable" in first.env_run("xwininfo", "-id", first.window),
                   what="the running copy's window shown again")
        self.wait_for_list(first, cursor=0, names=[0, 1, 2, 3])
        self.assertEqual(self.rows_with_names(first), [0, 1, 2, 3])

        self.close_as_a_user(first)
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Log", "cur_folder")], self.music)
        self.assertEqual(values[("Setting", "folder1")], self.music)
        self.assertEqual(values[("Log", "cur_file_no")], "1")

    def test_ctrl_z_goes_back_from_a_folder_handed_over(self):
        korvana = self.start(self.folder, args=[self.films])
        korvana.wait_for_window()
        self.wait_for_list(korvana, cursor=0, names=[0, 1])
        korvana.keys("Down")
        self.wait_for_list(korvana, cursor=1)
        later = subprocess.run([korvana.binary, self.music], env=korvana.env,
                               capture_output=True, text=True, timeout=30)
        self.assertEqual(later.returncode, 0, later.stdout + later.stderr)
        self.wait_for_list(korvana, cursor=0, names=[0, 1, 2, 3])
        korvana.keys("ctrl+z")
        self.wait_for_list(korvana, cursor=1, names=[0, 1])
        # The folder of the start's own command line was handed over too.
        korvana.keys("ctrl+z")
        self.wait_for_list(korvana, cursor=0, names=[0])
        self.close_as_a_user(korvana)
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Log", "cur_folder")], self.documents)

    def test_a_missing_folder_changes_nothing(self):
        korvana = self.start(self.folder, args=[os.path.join(self.work, "gone")])
        korvana.wait_for_window()
        self.close_as_a_user(korvana)
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Log", "cur_folder")], self.documents)


class AnotherSession(KorvanaTest):
    """The user's copy runs in another login session: another display, another session bus,
    the same runtime folder. No hand-over can reach it, and a later start says so at once."""

    def windows_on(self, display, env):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", MAIN_TITLE],
                               env=dict(env, DISPLAY=display.name), capture_output=True,
                               text=True)
        return found.stdout.split()

    def test_a_later_start_in_another_session_says_so_at_once(self):
        os.makedirs(self.documents)
        self.make_program_folder()
        first = self.start(self.folder)
        first.wait_for_window()

        other = Display()
        self.addCleanup(other.close)
        env = {key: value for key, value in first.env.items() if key not in ACCESSIBLE}
        env["DISPLAY"] = other.name
        errors = os.path.join(self.work, "errors")
        with open(errors, "w") as stderr:
            started = time.monotonic()
            later = subprocess.Popen(["dbus-run-session", "--", first.binary, self.documents],
                                     env=env, stdout=subprocess.DEVNULL, stderr=stderr)
        self.addCleanup(later.wait)
        self.addCleanup(later.kill)

        def told():
            if later.poll() is not None:
                with open(errors) as said:
                    raise AssertionError("ended with %d before its message box: %s"
                                         % (later.returncode, said.read()))
            return self.windows_on(other, env)
        box, = wait_until(told, what="the message box on the other display")
        self.assertLess(time.monotonic() - started, ANSWER_TIME)
        with open(errors) as said:
            self.assertIn("korvana: Korvana already runs in another session of this user.\n",
                          said.read())

        subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"],
                       env=dict(env, DISPLAY=other.name), check=True)
        self.assertEqual(later.wait(timeout=EFFECT_TIMEOUT), 1)
        # The running copy goes on as it was.
        self.assertIsNone(first.process.poll())
        self.assertEqual(first.visible_windows(), [first.window])
        self.assertFalse(os.path.exists(self.settings), "the later start wrote the settings")


if __name__ == "__main__":
    unittest.main(verbosity=2)
