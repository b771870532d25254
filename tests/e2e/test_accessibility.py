import os
import subprocess
import time
import unittest

from harness import (EFFECT_TIMEOUT, KorvanaTest, children, pump_accessibility_events,
                     start_accessibility_bus, wait_until)

QUESTION = "Move this file to the trash?"


class ScreenReader:
    """The events a screen reader speaks from, heard through AT-SPI."""

    def __init__(self):
        pyatspi = start_accessibility_bus()
        self.pyatspi = pyatspi
        self.events = []
        pyatspi.Registry.registerEventListener(
            self.heard, "focus:", "object:property-change:accessible-name", "window:activate")

    def heard(self, event):
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:  # an object gone before its event arrived says nothing
            pass

    def wait_for(self, predicate, what):
        deadline = time.monotonic() + EFFECT_TIMEOUT
        while True:
            pump_accessibility_events()
            found = predicate()
            if found:
                return found
            if time.monotonic() > deadline:
                raise AssertionError("%s: not within %g s; heard %s" % (what, EFFECT_TIMEOUT,
                                                                      self.events))
            time.sleep(0.05)

    def heard_after(self, mark, kind, role, name=None):
        """The index of the first event of this kind from an object of this role (and name)
        heard since `mark`, or None."""
        for index, (heard_kind, heard_role, heard_name) in enumerate(self.events[mark:], mark):
            if heard_kind.startswith(kind) and heard_role == role and name in (None, heard_name):
                return index
        return None


class ScreenReaderUse(KorvanaTest):
    """Korvana as a screen reader user meets it: every control says what it shows, the list
    says each entry with its kind and place, a folder move says the folder, and the question
    before a delete says what goes to the trash."""

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.documents, "Music"))
        os.makedirs(os.path.join(self.home, "Desktop"))
        for path in ["Documents/clip.mp4", "Documents/Music/song.mp3", "Desktop/notes.txt"]:
            with open(os.path.join(self.home, path), "w") as file:
                file.write("x")
        self.reader = ScreenReader()
        self.korvana = self.start()
        self.korvana.wait_for_window()
        self.app = self.korvana.tree().app
        self.assertEqual(self.app.name, "Korvana")

    def press(self, *keys):
        mark = len(self.reader.events)
        self.korvana.keys(*keys)
        return mark

    def wait_for_focus(self, mark, role, name):
        return self.reader.wait_for(
            lambda: self.reader.heard_after(mark, "focus:", role, name) is not None and
            self.reader.heard_after(mark, "focus:", role, name),
            "focus on the %s %r" % (role, name))

    def assert_folder_then_entry(self, mark, folder, entry):
        """A folder move: the list's new name (the folder) is heard before the entry, which
        is said after the folder's own name."""
        focus = self.wait_for_focus(mark, "list item", "%s. %s" % (os.path.basename(folder), entry))
        named = self.reader.heard_after(mark, "object:property-change:accessible-name", "list",
                                        folder)
        self.assertIsNotNone(named, self.reader.events[mark:])
        self.assertLess(named, focus)

    def test_the_tree_names_every_control_by_what_it_shows(self):
        frame = children(self.app)[0]
        self.assertEqual((frame.getRoleName(), frame.name), ("frame", "Korvana"))
        shown = [child for child in children(frame)
                 if child.getState().contains(self.reader.pyatspi.STATE_SHOWING)]
        for control in shown:
            self.assertTrue(control.name.strip(), "%s without a name" % control.getRoleName())
        by_role = {}
        for control in shown:
            by_role.setdefault(control.getRoleName(), []).append(control)
        (entries,) = by_role["list"]
        self.assertEqual(entries.name, self.documents)
        # The entry under the cursor says the folder first, till the cursor moves.
        self.assertEqual([entry.name for entry in children(entries)],
                         ["Documents. parent folder, 1 of 3", "Music, folder, 2 of 3",
                          "clip.mp4, file, 3 of 3"])
        labels = {label.name: label.description for label in by_role["label"]}
        self.assertEqual(labels[self.documents], "Folder name")
        buttons = {button.name: button.description for button in by_role["push button"]}
        self.assertEqual(buttons["Slot 1"], "Open folder edit dialog")
        self.assertEqual(buttons["First entry"], "Top")
        self.assertIn("Alphabet Order", buttons)
        # The unused buttons under the list are offered to nobody.
        self.assertNotIn("Unused", [control.name for control in shown])

    def test_moves_and_folders_are_heard(self):
        self.wait_for_focus(self.press("Down"), "list item", "Music, folder, 2 of 3")
        desktop = os.path.join(self.home, "Desktop")
        # A slot first shown lands on the row of its number.
        self.assert_folder_then_entry(self.press("2"), desktop, "notes.txt, file, 2 of 2")
        self.assert_folder_then_entry(self.press("1"), self.documents, "Music, folder, 2 of 3")
        music = os.path.join(self.documents, "Music")
        self.assert_folder_then_entry(self.press("Return"), music, "parent folder, 1 of 2")
        self.assert_folder_then_entry(self.press("exclam"), self.documents,
                                      "Music, folder, 2 of 3")

    def test_a_remotes_keys_open_and_go_back(self):
        music = os.path.join(self.documents, "Music")
        self.wait_for_focus(self.press("Down"), "list item", "Music, folder, 2 of 3")
        for open_key, back_key in [("XF86AudioPlay", "XF86Back"), ("XF86AudioPause", "BackSpace")]:
            with self.subTest(open_key=open_key, back_key=back_key):
                self.assert_folder_then_entry(self.press(open_key), music,
                                              "parent folder, 1 of 2")
                self.assert_folder_then_entry(self.press(back_key), self.documents,
                                              "Music, folder, 2 of 3")

    def help_panel_shown(self):
        frame = children(self.app)[0]
        return any(child.name == "Help and event log" and
                   child.getState().contains(self.reader.pyatspi.STATE_SHOWING)
                   for child in children(frame))

    def test_the_help_opens_and_closes_from_the_keyboard(self):
        for opening, closing in [("F1", "Escape"), ("XF86MenuKB", "XF86MenuKB")]:
            with self.subTest(opening=opening, closing=closing):
                self.korvana.keys(opening)
                wait_until(self.help_panel_shown, what="the help shown")
                self.korvana.keys(closing)
                wait_until(lambda: not self.help_panel_shown(), what="the help hidden")
                # The keys are the list's again.
                self.wait_for_focus(self.press("Down"), "list item", "Music, folder, 2 of 3")
                self.press("Up")

    def test_the_delete_question_says_what_goes_to_the_trash(self):
        self.wait_for_focus(self.press("Down", "Down"), "list item", "clip.mp4, file, 3 of 3")
        mark = self.press("Delete")
        self.wait_for_focus(mark, "push button", "Yes")
        dialog = next(window for window in children(self.app)
                      if window.getRoleName() == "dialog")
        self.assertEqual(dialog.name, "Korvana Folder Delete")
        self.assertEqual(dialog.description,
                         "%s File: clip.mp4, folder: %s" % (QUESTION, self.documents))
        self.assertIsNotNone(self.reader.heard_after(mark, "window:activate", "dialog"))
        self.wait_for_focus(self.press("Tab"), "push button", "Back")
        self.korvana.keys("Escape")
        self.korvana.wait_for_window_to_close("^Korvana Folder Delete$")
        self.assertTrue(os.path.exists(os.path.join(self.documents, "clip.mp4")))

    def test_the_refusal_says_why(self):
        folder = self.folder_in_memory()
        # A later start hands the folder to the running copy.
        mark = len(self.reader.events)
        subprocess.run([self.korvana.binary, folder], env=self.korvana.env, check=True,
                       timeout=30)
        self.wait_for_focus(mark, "list item",
                            "%s. parent folder, 1 of 2" % os.path.basename(folder))
        self.wait_for_focus(self.press("Down"), "list item", "clip.mp4, file, 2 of 2")
        self.wait_for_focus(self.press("Delete"), "push button", "OK")
        box = next(window for window in children(self.app) if window.name == "Cannot delete")
        texts = []
        pending = [box]
        while pending:
            accessible = pending.pop()
            texts.append(accessible.name)
            pending.extend(children(accessible))
        self.assertTrue(any("deleted for good" in text for text in texts), texts)
        self.korvana.keys("Return")
        self.korvana.wait_for_window_to_close("^Cannot delete$")

    def test_the_folder_edit_dialog_says_the_slot_with_its_path(self):
        self.wait_for_focus(self.press("0"), "table cell", "Slot 1: " + self.documents)
        mark = self.press("Down")
        self.wait_for_focus(mark, "table cell", "Slot 2: " + os.path.join(self.home, "Desktop"))
        self.korvana.keys("Escape")
        self.korvana.wait_for_window_to_close("^Korvana Folder Edit$")


if __name__ == "__main__":
    unittest.main(verbosity=2)
