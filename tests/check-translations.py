"""Every text the sources give the translation system has a finished translation in every .ts
file of translations/: lupdate is run over the sources into a copy of each file, and any
message it adds, or finds unfinished, is named.

Usage: check-translations.py LUPDATE SOURCE_ROOT"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# The folders whose texts a user reads or hears; the build translates the same.
FOLDERS = ["app", "dialogs", "ui", "shell", "listing"]


def untranslated(ts_file):
    missing = []
    for message in ET.parse(ts_file).getroot().iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "vanished") or \
                not (translation.text or "").strip():
            missing.append(message.find("source").text)
    return missing


def main(lupdate, root):
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for ts_file in sorted(glob.glob(os.path.join(root, "translations", "*.ts"))):
            copy = os.path.join(work, os.path.basename(ts_file))
            shutil.copy(ts_file, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-extensions", "cpp,h"] +
                           [os.path.join(root, folder) for folder in FOLDERS] + ["-ts", copy],
                           check=True)
            failures += ["%s: %r" % (os.path.basename(ts_file), text)
                         for text in untranslated(copy)]
    for failure in failures:
        print("not translated:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
