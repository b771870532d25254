import os
import re
import unittest

import harness
from harness import KorvanaTest, wait_until

# 700 films, far more than the list shows, and two schools, one with an accent; a hidden name
# and an omitted extension that hold the word too.
FILMS = ["film%04d.mkv" % number for number in range(700)]
SCHOOLS = ["Ecole primaire.mkv", "École.mkv"]
LEFT_OUT = [".ecole.mkv", "ecole.dll"]
# A spoken row, news before it: "name, file, 3 of 12"; the parent entry has no name.
SPOKEN_ROW = re.compile(r"^(?:.*\. )?(?:(.*), )?(?:file|folder|parent folder), [0-9]+ of [0-9]+$")
# The folder as the list shows it: "École" sorts after the films, past the first 500 entries.
WHOLE_LIST = ["..", "Ecole primaire.mkv"] + FILMS[:498]


class Find(KorvanaTest):
    """Typing after / narrows the list to the names of the whole folder that hold the text."""

    def setUp(self):
        super().setUp()
        os.makedirs(self.documents)
        for name in FILMS + SCHOOLS + LEFT_OUT:
            with open(os.path.join(self.documents, name), "w") as file:
                file.write("some text\n")
        self.opened = self.install_recording_handler(["video/x-matroska"])
        self.korvana = self.start()
        self.korvana.wait_for_window()

    def shown_names(self):
        """The names of the entries the list has, as a screen reader reads them."""
        tree = self.korvana.tree()
        names = []
        for entry in harness.children(tree.list()):
            found = SPOKEN_ROW.match(entry.name) if entry is not None else None
            if found:
                names.append(found.group(1) or "..")
        return names

    def wait_for_names(self, names):
        seen = []

        def shows():
            seen[:] = self.shown_names()
            return seen == names
        try:
            wait_until(shows, what="the list holding %s" % names)
        except AssertionError as error:
            raise AssertionError("%s (last seen: %s)" % (error, seen[:5])) from None

    def test_typing_narrows_the_list_and_escape_shows_the_folder_again(self):
        self.wait_for_names(WHOLE_LIST)
        self.korvana.keys("Down", "Down")
        self.wait_for_list(self.korvana, cursor=2)
        self.korvana.keys("slash", "e", "c", "o", "l", "e")
        self.wait_for_names(SCHOOLS)
        self.korvana.keys("Down")
        self.wait_for_list(self.korvana, cursor=1)
        # "ec" holds no film either; the cursor stays on its match.
        self.korvana.keys("BackSpace", "BackSpace", "BackSpace")
        self.wait_for_list(self.korvana, cursor=1)
        self.assertEqual(self.shown_names(), SCHOOLS)
        # The match stood past the 500 entries the list shows: the cursor goes back to where it
        # was before the find.
        self.korvana.keys("Escape")
        self.wait_for_names(WHOLE_LIST)
        self.wait_for_list(self.korvana, cursor=2)

    def test_a_match_past_the_first_500_is_found_and_opened(self):
        self.korvana.keys("ctrl+f", *"film0650")
        self.wait_for_names(["film0650.mkv"])
        self.korvana.keys("Return")
        lines = self.wait_for_lines(self.opened, 1)
        self.assertEqual(lines[-1], os.fsencode(os.path.join(self.documents, "film0650.mkv")))

    def test_a_remotes_digits_type_a_word(self):
        # e c o l e: 3 3, 2 2 2, 6 6 6, 5 5 5, 3 3, each press within a moment of the one before.
        self.korvana.keys("XF86Search", "3", "3", "2", "2", "2", "6", "6", "6", "5", "5", "5",
                          "3", "3")
        self.wait_for_names(SCHOOLS)
        self.korvana.keys("XF86Back")  # takes a letter back
        self.wait_for_names(SCHOOLS)
        # Back on the entry under the cursor, which the folder's list shows.
        self.korvana.keys("Escape")
        self.wait_for_names(WHOLE_LIST)
        self.wait_for_list(self.korvana, cursor=1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
