"""The layer check itself: a tree with one offending include must fail it, in either include
form, and a tree that keeps to the layers must pass."""

import contextlib
import io
import os
import runpy
import tempfile
import types
import unittest

# The check is a script with a dash in its name: its functions are taken from a run of it.
check_layers = types.SimpleNamespace(
    **runpy.run_path(os.path.join(os.path.dirname(__file__), "check-layers.py")))


class CheckLayersTest(unittest.TestCase):
    def check(self, files):
        """The check's exit status and output on a tree of every folder plus `files`."""
        with tempfile.TemporaryDirectory() as root:
            for folder in check_layers.LAYERS:
                os.mkdir(os.path.join(root, folder))
            for path, text in files.items():
                with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                    source.write(text)
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                status = check_layers.main(root)
            return status, printed.getvalue()

    def test_faults(self):
        cases = {
            "quoted include of a higher layer": {"listing/A.h": '#include "app/KorvanaMain.h"\n'},
            "angled include of a higher layer": {"listing/A.h": "#include <app/KorvanaMain.h>\n"},
            "spaced directive": {"platform/A.cpp": '  #  include  <navigation/Browser.h>\n'},
            "folders round a cycle": {"listing/A.h": '#include "navigation/B.h"\n',
                                      "navigation/B.h": '#include "settings/C.h"\n',
                                      "settings/C.h": "#include <listing/A.h>\n"},
            "a widget header below the window": {"shell/A.cpp": "#include <QtWidgets/QWidget>\n"},
        }
        for name, files in cases.items():
            with self.subTest(name):
                status, printed = self.check(files)
                self.assertEqual(status, 1)
                self.assertTrue(printed.strip())

    def test_layers_kept(self):
        status, printed = self.check({
            "platform/P.h": "#include <QString>\n",
            "listing/L.h": '#include "platform/P.h"\n',
            "navigation/N.h": '#include <listing/L.h>\n#include "platform/P.h"\n',
            "app/W.cpp": '#include "navigation/N.h"\n#include <QtWidgets/QWidget>\n',
        })
        self.assertEqual((status, printed), (0, ""))


if __name__ == "__main__":
    unittest.main()
