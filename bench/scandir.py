"""A peer: Python's os.scandir with a sort, folders first, hidden entries left out.

    scandir.py FOLDER name|time

Prints the first 500 names, one a line."""

import os
import sys


def main():
    folder, order = sys.argv[1], sys.argv[2]
    with os.scandir(folder) as listing:
        entries = [entry for entry in listing if not entry.name.startswith(".")]
    if order == "time":
        entries.sort(key=lambda e: (not e.is_dir(), -e.stat(follow_symlinks=False).st_mtime))
    else:
        entries.sort(key=lambda e: (not e.is_dir(), e.name.lower()))
    out = open(1, "w", encoding="utf-8", errors="surrogateescape", closefd=False)
    for entry in entries[:500]:
        out.write(entry.name + "\n")


if __name__ == "__main__":
    main()
