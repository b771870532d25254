"""When the system gives the program no more threads: a process limit of the session (systemd's
TasksMax, a container's pids limit) reached while it runs."""

import os
import shutil
import signal
import subprocess
import tempfile
import unittest

import harness
from harness import KorvanaTest, read_settings, settle, wait_until
from x11probe import worst_ping_reply

NOBODY = 65534
PING_LIMIT = 0.5


class Limits(KorvanaTest):
    def setUp(self):
        super().setUp()
        # Another user's, as root is held to no process limit: a home of its own, outside the
        # test's folders, which that user could not enter.
        self.own = tempfile.mkdtemp(prefix="korvana-limits-", dir="/tmp")
        self.addCleanup(shutil.rmtree, self.own, ignore_errors=True)
        home = os.path.join(self.own, "home")
        for folder in ["home/Documents", "home/Desktop", "config", "data", "runtime", "bin"]:
            os.makedirs(os.path.join(self.own, folder))
        open(os.path.join(home, "Desktop", "film.mkv"), "w").close()
        shutil.copy(harness.KORVANA, os.path.join(self.own, "bin"))
        for root, folders, files in os.walk(self.own):
            for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
                os.chown(name, NOBODY, NOBODY)
        os.chmod(os.path.join(self.own, "runtime"), 0o700)
        self.env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(self.own, "config"),
                    "XDG_DATA_HOME": os.path.join(self.own, "data"),
                    "XDG_RUNTIME_DIR": os.path.join(self.own, "runtime"),
                    "DBUS_SESSION_BUS_ADDRESS": "disabled:"}

    def start(self, launcher=()):
        korvana = harness.Korvana(self.display, os.path.join(self.own, "bin"), env=self.env,
                                  user=NOBODY, launcher=launcher)
        self.addCleanup(korvana.close)
        def shown():
            if korvana.process.poll() is not None:
                raise AssertionError("korvana ended: " + korvana.process.stdout.read())
            return korvana.visible_windows()
        korvana.window = wait_until(shown, what="a Korvana window")[0]
        korvana.wait_for_keyboard()
        return korvana

    def test_with_no_thread_to_be_had_the_window_goes_on_and_a_close_saves(self):
        # As many tasks as it has once started, so that no work on a path gets a thread: the
        # first read already finds none.
        first = self.start()
        wait_until(lambda: first.process.poll() is None and
                   len(os.listdir("/proc/%d/task" % first.process.pid)) > 0)
        settle()
        tasks = len(os.listdir("/proc/%d/task" % first.process.pid))
        first.process.send_signal(signal.SIGTERM)
        self.assertEqual(first.process.wait(timeout=10), 0)

        korvana = self.start(["prlimit", "--nproc=%d" % tasks, "--"])
        korvana.keys("2", "Down", "1", "2")
        self.assertLess(worst_ping_reply(self.display.name, korvana.window, 2), PING_LIMIT)
        self.assertIsNone(korvana.process.poll())
        korvana.process.send_signal(signal.SIGTERM)
        self.assertEqual(korvana.process.wait(timeout=10), 0)
        values, _ = read_settings(os.path.join(self.own, "bin", "korvana.ini"))
        self.assertEqual(values[("Log", "cur_folder_no")], "2")


if __name__ == "__main__":
    unittest.main(verbosity=2)
