import os
import signal
import subprocess
import unittest
from urllib.parse import quote_from_bytes

import dbus

from harness import (SETTINGS_KEY_LINES, KorvanaTest, children, pump_accessibility_events,
                     read_settings, settle, start_accessibility_bus, wait_until)
from x11probe import PingWatch, shown_cursor, worst_ping_reply

HANGFS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hangfs.py")
BUSY_TEXT = "Reading the folder…"
# Longer than this and a window manager's user sees a window that does not answer.
PING_LIMIT = 0.2
# The slots the settings file gives: a folder on the disk, then the test file system's folders.
LOCAL, HANG, SLOW, FAST, SAME_SHARE = 1, 2, 3, 4, 5
# The rows that show an entry: "..", then the files.
HANG_ROWS = list(range(5))
FAST_ROWS = list(range(4))
LOCAL_ROWS = list(range(3))
SLOW_ENTRIES = 41
# The row a jump to the hanging folder's slot lands on: its file number less one.
HANG_LANDING = 1


class FuseFolders:
    """The test file system (hangfs.py) mounted in the foreground for one test."""

    def __init__(self, work, name="mnt"):
        self.control = os.path.join(work, name + "-control")
        self.mountpoint = os.path.join(work, name)
        os.makedirs(self.control)
        os.makedirs(self.mountpoint)
        self.process = subprocess.Popen(["/usr/bin/python3", "-B", HANGFS, self.control,
                                         self.mountpoint, "-f"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def mounted():
            if self.process.poll() is not None:
                raise AssertionError("hangfs.py ended: " + self.process.stderr.read().decode())
            return os.path.ismount(self.mountpoint)
        try:
            wait_until(mounted, what="the test file system mounted")
        except AssertionError:
            self.close()
            raise

    def path(self, folder):
        return os.path.join(self.mountpoint, folder)

    def hang_waiting(self):
        return os.path.exists(os.path.join(self.control, "hang-waiting"))

    def wait_for_hang(self):
        """Until a reader waits on the hanging folder's listing."""
        wait_until(self.hang_waiting, what="a read of the hanging folder under way")

    def release(self):
        open(os.path.join(self.control, "release"), "w").close()

    def close(self):
        # A reader still waiting would keep the mount busy and stay in the kernel.
        self.release()
        if os.path.ismount(self.mountpoint):
            if subprocess.run(["fusermount3", "-u", self.mountpoint]).returncode != 0:
                subprocess.run(["fusermount3", "-u", "-z", self.mountpoint])
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()


class ShowingWatch:
    """What a screen reader hears of objects being shown and renamed: a busy sign shown for a
    moment is heard even where no look at the tree would catch it."""

    def __init__(self):
        self.pyatspi = start_accessibility_bus()
        self.events = []
        self.kinds = ("object:state-changed:showing", "object:property-change:accessible-name")
        self.pyatspi.Registry.registerEventListener(self.heard, *self.kinds)

    def heard(self, event):
        try:
            source = (event.source.getRoleName(), event.source.name)
        except Exception:  # gone before its event was read: it may have been the sign
            source = (None, None)
        self.events.append((event.type, *source, event.detail1))

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self.heard, *self.kinds)

    def busy_signs(self, mark=0):
        """The events since `mark` that show a label (or an object gone since) or give anything
        the busy text as its name."""
        pump_accessibility_events()
        return [heard for heard in self.events[mark:]
                if (heard[0].startswith("object:state-changed:showing") and
                    heard[1] in ("label", None) and heard[3] == 1) or heard[2] == BUSY_TEXT]


class HangingFolders(KorvanaTest):
    """Folders that never answer, or answer slowly, never freeze the window: it answers the
    window manager, says that it reads, and takes slot keys and Escape meanwhile."""

    def setUp(self):
        super().setUp()
        self.fs = FuseFolders(self.work)
        self.addCleanup(self.fs.close)
        # Another share, which answers: work for a share that hangs waits behind its first.
        self.other = FuseFolders(self.work, "other")
        self.addCleanup(self.other.close)
        os.makedirs(self.documents)
        for name in ["x.mp4", "y.mp4"]:
            with open(os.path.join(self.documents, name), "w") as file:
                file.write("x")
        self.slots = {LOCAL: self.documents, HANG: self.fs.path("hang"),
                      SLOW: self.fs.path("slow"), FAST: self.other.path("fast")}
        self.make_program_folder()
        self.watch = ShowingWatch()
        self.addCleanup(self.watch.close)

    def start_in(self, slot, launcher=()):
        """The program started with this slot's folder current, its window ready for keys."""
        landing = {number: 1 for number in self.slots}
        landing[HANG] = HANG_LANDING + 1
        with open(self.settings, "w", encoding="utf-8") as ini:
            ini.write("[Setting]\n" +
                      "".join("folder%d=%s\n" % item for item in self.slots.items()) +
                      "[Log]\ncur_folder_no=%d\ncur_folder=%s\ncur_file_no=1\n"
                      % (slot, self.slots[slot]) +
                      "".join("folder%d_no=%d\n" % item for item in landing.items()))
        korvana = self.start(self.folder, launcher=launcher)
        # Runs before the copy's own cleanup: a copy stuck in the listing cannot end.
        self.addCleanup(self.fs.release)
        korvana.wait_for_window()
        return korvana

    def assert_answers(self, korvana, seconds):
        worst = worst_ping_reply(korvana.display.name, korvana.window, seconds)
        self.assertLess(worst, PING_LIMIT, "a ping answered after %.2f s" % worst)

    def busy_label(self, korvana):
        return self.find(korvana, lambda accessible: accessible.getRoleName() == "label" and
                         accessible.name == BUSY_TEXT)

    def slot_caption(self, korvana):
        return self.find(korvana, lambda accessible:
                         accessible.description == "Open folder edit dialog").name

    def point_at_list(self, korvana):
        """Puts the pointer over the list and returns the cursor it shows there."""
        left, top, width, height = korvana.tree().list_box()
        korvana.env_run("xdotool", "mousemove", str(left + width // 2), str(top + height // 2))
        return shown_cursor(korvana.display.name)

    def assert_busy_sign(self, korvana, usual_cursor):
        # Qt's label offers its text only as its name: it has no text interface to read.
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        self.assertEqual(self.rows_with_names(korvana), [])
        # A theme's busy cursor is animated, so only its difference from the usual one holds.
        wait_until(lambda: shown_cursor(korvana.display.name) != usual_cursor,
                   what="the busy cursor")

    def assert_no_busy_sign(self, korvana, usual_cursor):
        wait_until(lambda: self.busy_label(korvana) is None, what="the busy sign gone")
        wait_until(lambda: shown_cursor(korvana.display.name) == usual_cursor,
                   what="the usual cursor back")

    def leave_by_slot_key(self, korvana):
        """The fast folder's slot key acts while the hanging folder is still being read."""
        korvana.keys(str(FAST))
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        self.assertEqual(self.slot_caption(korvana), "Slot %d" % FAST)
        self.assertIsNone(self.busy_label(korvana))

    def test_only_a_read_that_lasts_shows_the_busy_sign(self):
        korvana = self.start_in(LOCAL)
        usual_cursor = self.point_at_list(korvana)

        mark = len(self.watch.events)
        korvana.keys(str(FAST))
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        settle()  # a sign shown late would be heard now
        self.assertEqual(self.watch.busy_signs(mark), [])
        self.assertIsNone(self.busy_label(korvana))

        mark = len(self.watch.events)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        self.assert_answers(korvana, 0.5)
        self.assert_busy_sign(korvana, usual_cursor)
        # The same ears that heard nothing above hear this one.
        wait_until(lambda: self.watch.busy_signs(mark), what="the busy sign heard")
        self.fs.release()
        self.wait_for_list(korvana, cursor=HANG_LANDING, names=HANG_ROWS)
        self.assert_no_busy_sign(korvana, usual_cursor)
        self.assertEqual(self.rows_with_names(korvana), HANG_ROWS)

    def test_while_a_read_hangs_the_window_answers_and_a_slot_key_leaves(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        self.assert_answers(korvana, 3)
        self.leave_by_slot_key(korvana)
        # The late listing is not shown in the folder the user went to.
        self.fs.release()
        settle()
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        self.assertEqual(self.slot_caption(korvana), "Slot %d" % FAST)

    def test_escape_abandons_a_hanging_read(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        self.assert_answers(korvana, 0.5)
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        korvana.keys("Escape")
        wait_until(lambda: self.busy_label(korvana) is None, what="the busy sign gone")
        self.fs.release()
        settle()  # the listing that comes after all is not shown
        self.assertEqual(self.rows_with_names(korvana), [])
        self.wait_for_log_line(korvana, "Read abandoned. : " + self.fs.path("hang"))

    def test_a_find_in_a_folder_that_stops_answering_waits_and_escape_leaves_it(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        self.fs.release()
        self.wait_for_list(korvana, cursor=HANG_LANDING, names=HANG_ROWS)
        # The share goes away again: the find's read of the whole folder hangs.
        for mark in ("release", "hang-waiting"):
            os.remove(os.path.join(self.fs.control, mark))
        korvana.keys("slash")
        self.fs.wait_for_hang()
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        self.assert_answers(korvana, 0.5)
        korvana.keys("Escape")
        wait_until(lambda: self.busy_label(korvana) is None, what="the busy sign gone")
        # The find is left; the list is as it was.
        self.assertIsNone(self.find(korvana, lambda accessible: accessible.name == "Find"))
        self.assertEqual(self.rows_with_names(korvana), HANG_ROWS)

    def test_told_to_end_during_a_hanging_read_it_saves_the_folder_chosen(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        korvana.process.send_signal(signal.SIGTERM)
        try:
            self.assertEqual(korvana.process.wait(timeout=2), 0)
        except subprocess.TimeoutExpired:
            self.fail("still running 2 s after SIGTERM")
        values, lines = read_settings(self.settings)
        self.assertEqual(lines, SETTINGS_KEY_LINES)
        self.assertEqual(values[("Log", "cur_folder")], self.fs.path("hang"))
        self.assertEqual(values[("Log", "cur_folder_no")], str(HANG))

    def test_a_start_after_a_copy_ended_in_a_folder_that_never_answers_shows_its_window(self):
        # The ended copy stays in the kernel with its reader: in the same session, with the same
        # bus and lock folder, a new start must not wait for it.
        self.slots[HANG] = self.fs.path("stuck")
        ended = self.start_in(HANG)
        self.fs.wait_for_hang()
        ended.process.send_signal(signal.SIGTERM)
        wait_until(lambda: not ended.visible_windows(), what="the ended copy's window gone")
        self.assertIsNone(ended.process.poll())  # still there, with its stuck reader
        again = self.start(self.folder)
        self.addCleanup(self.fs.release)  # before either copy's own cleanup: both read it
        again.wait_for_window()
        self.assertIsNone(again.process.poll())

    def test_another_folder_of_a_share_that_hangs_waits_behind_it(self):
        self.slots[SAME_SHARE] = self.fs.path("fast")
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        korvana.keys(str(SAME_SHARE))
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        self.assertEqual(self.slot_caption(korvana), "Slot %d" % SAME_SHARE)
        self.fs.release()
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        self.assertIsNone(self.busy_label(korvana))

    # A whole evening with a share that went away, at the desktop's usual limit of open files:
    # what each visit keeps is bounded by the share, not by the visits.
    def test_thousands_of_visits_to_a_share_that_hangs_keep_nothing_each(self):
        korvana = self.start_in(LOCAL, launcher=["prlimit", "--nofile=1024:1024", "--"])
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        one_visit = self.threads_and_descriptors(korvana)
        # Each call is answered once its work waits: all 2000 wait when the loop ends.
        self.hand_over(self.fs.path("hang"), 2000)
        threads, descriptors = self.threads_and_descriptors(korvana)
        self.assertLessEqual(threads, one_visit[0] + 2)
        self.assertLessEqual(descriptors, one_visit[1] + 5)
        korvana.keys(str(FAST))
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        korvana.process.send_signal(signal.SIGTERM)
        self.assertEqual(korvana.process.wait(timeout=10), 0)
        values, _ = read_settings(self.settings)
        self.assertEqual(values[("Log", "cur_folder_no")], str(FAST))

    # A remote's key held down over dead shares: every key goes to a folder that never answers.
    def test_held_slot_keys_into_dead_folders_keep_the_window_answering(self):
        self.slots[SAME_SHARE] = self.fs.path("stuck")
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        keys = [str(HANG), str(SAME_SHARE)] * 125
        with PingWatch(korvana.display.name, korvana.window) as watch:
            korvana.env_run("xdotool", "key", "--delay", "40", *keys)
        self.assertLess(watch.worst, PING_LIMIT, "a ping answered after %.2f s" % watch.worst)
        wait_until(lambda: self.slot_caption(korvana) == "Slot %d" % SAME_SHARE,
                   what="the last key's slot")
        self.fs.release()
        self.wait_for_list(korvana, names=HANG_ROWS)

    def threads_and_descriptors(self, korvana):
        proc = "/proc/%d" % korvana.process.pid
        return len(os.listdir(proc + "/task")), len(os.listdir(proc + "/fd"))

    def hand_over(self, path, times):
        """As a later start or a script hands a folder over, on the session bus."""
        proxy = dbus.SessionBus().get_object("io.github.korvana.Korvana",
                                             "/io/github/korvana/Korvana")
        application = dbus.Interface(proxy, "org.freedesktop.Application")
        uri = "file://" + quote_from_bytes(os.fsencode(path))
        for _ in range(times):
            application.Open([uri], {})

    def test_a_start_in_a_hanging_folder_shows_the_window_and_the_busy_sign(self):
        korvana = self.start_in(HANG)
        self.fs.wait_for_hang()
        self.assert_answers(korvana, 0.5)
        wait_until(lambda: self.busy_label(korvana), what="the busy sign")
        self.assertEqual(self.rows_with_names(korvana), [])
        self.leave_by_slot_key(korvana)

    def test_a_later_start_during_a_hanging_read_is_answered_at_once(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        later = subprocess.run([korvana.binary, self.other.path("fast")], env=korvana.env,
                               capture_output=True, text=True, timeout=30)
        self.assertEqual(later.returncode, 0, later.stdout + later.stderr)
        # The folder handed over leaves the read behind, in the slot it was made for.
        self.wait_for_list(korvana, cursor=0, names=FAST_ROWS)
        self.assertEqual(self.slot_caption(korvana), "Slot %d" % HANG)
        self.assertIsNone(self.busy_label(korvana))

    def test_a_slow_folder_keeps_the_window_answering(self):
        korvana = self.start_in(LOCAL)
        # From before the key to the list shown: the pings run through the whole read.
        with PingWatch(korvana.display.name, korvana.window) as watch:
            korvana.keys(str(SLOW))
            self.wait_for_list(korvana, cursor=0, names=range(11))
        self.assertLess(watch.worst, PING_LIMIT, "a ping answered after %.2f s" % watch.worst)
        self.assertEqual(len(children(korvana.tree().list())), SLOW_ENTRIES)

    def test_cursor_keys_pressed_during_a_read_act_on_its_list(self):
        korvana = self.start_in(LOCAL)
        korvana.keys(str(HANG))
        self.fs.wait_for_hang()
        korvana.keys("Down", "Down")
        settle()  # the keys are in before the listing comes
        self.fs.release()
        self.wait_for_list(korvana, cursor=HANG_LANDING + 2, names=HANG_ROWS)
        self.assertEqual(self.cursor_row(korvana), HANG_LANDING + 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
