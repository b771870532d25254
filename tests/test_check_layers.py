"""The layer check itself: a tree with one offending include must fail it, in either include
form, naming the offending file; a tree that keeps to the layers must pass."""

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

# A few headers of each module, as Qt's include root holds them.
QT_HEADERS = {
    "QtCore": ["QString", "QObject", "QtCore"],
    "QtGui": ["QWindow", "QGuiApplication", "qwindow.h", "QtGui"],
    "QtWidgets": ["QWidget", "QApplication", "qwidget.h", "QtWidgets"],
}


class CheckLayersTest(unittest.TestCase):
    def check(self, files, qt_headers=QT_HEADERS):
        """The check's exit status and output on a tree of every folder plus `files`."""
        with tempfile.TemporaryDirectory() as root, tempfile.TemporaryDirectory() as qt:
            for module, names in qt_headers.items():
                os.mkdir(os.path.join(qt, module))
                for name in names:
                    open(os.path.join(qt, module, name), "w").close()
            for folder in check_layers.LAYERS:
                os.mkdir(os.path.join(root, folder))
            for path, text in files.items():
                with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                    source.write(text)
            printed = io.StringIO()
            with contextlib.redirect_stdout(printed):
                status = check_layers.main(root, qt)
            return status, printed.getvalue()

    def test_faults(self):
        cases = {
            "quoted include of a higher layer": {"listing/A.h": '#include "app/KorvanaMain.h"\n'},
            "angled include of a higher layer": {"listing/A.h": "#include <app/KorvanaMain.h>\n"},
            "spaced directive": {"platform/A.cpp": '  #  include  <navigation/Browser.h>\n'},
            "folders round a cycle": {"listing/A.h": '#include "navigation/B.h"\n',
                                      "navigation/B.h": '#include "settings/C.h"\n',
                                      "settings/C.h": "#include <listing/A.h>\n"},
            "a widget header by its module path": {"shell/A.cpp": "#include <QtWidgets/QWidget>\n"},
            "a widget header alone": {"shell/A.cpp": "#include <QWidget>\n"},
            "a widget header quoted": {"shell/A.cpp": '#include "QWidget"\n'},
            "a widget header in lower case": {"shell/A.cpp": "#include <qwidget.h>\n"},
            "the whole widget module": {"shell/A.cpp": "#include <QtWidgets>\n"},
            "a widget header in a platform source": {"platform/A.cpp": "#include <QApplication>\n"},
            "a Gui header in logic": {"shell/A.cpp": "#include <QWindow>\n"},
            "a Gui header in logic by its module path": {"shell/A.cpp": "#include <QtGui/QWindow>\n"},
            "a Gui header in a platform header": {"platform/A.h": "#include <QGuiApplication>\n"},
        }
        for name, files in cases.items():
            with self.subTest(name):
                status, printed = self.check(files)
                self.assertEqual(status, 1)
                # The fault names the offending file, or for a cycle the folders round it.
                offender = "listing -> " if "cycle" in name else next(iter(files))
                self.assertIn(offender, printed)

    def test_layers_kept(self):
        status, printed = self.check({
            "platform/P.h": "#include <QString>\n#include <QObject>\n",
            "platform/P.cpp": '#include "platform/P.h"\n#include <QWindow>\n'
                              "#include <QtGui/QGuiApplication>\n",
            "listing/L.h": '#include "platform/P.h"\n#include <QtCore/QString>\n',
            "navigation/N.h": '#include <listing/L.h>\n#include "platform/P.h"\n',
            "app/W.cpp": '#include "navigation/N.h"\n#include <QtWidgets/QWidget>\n'
                         "#include <QApplication>\n#include <QWindow>\n",
            "ui/U.h": "#include <QtWidgets>\n#include <QtGui/QWindow>\n",
        })
        self.assertEqual((status, printed), (0, ""))

    def test_no_toolkit_headers_found(self):
        # A wrong Qt include root must not let every widget include through.
        with self.assertRaises(SystemExit):
            self.check({"shell/A.cpp": "#include <QWidget>\n"}, {"QtCore": ["QString"]})


if __name__ == "__main__":
    unittest.main()
