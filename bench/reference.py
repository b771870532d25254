"""The list Korvana's scan should give for a folder, worked out independently with os.scandir,
to check the benchmark's contestant before its times mean anything.

    reference.py FOLDER 0|1 [LISTED_FILE]

Prints the expected names; with LISTED_FILE (the scan's output) it compares instead and prints
"ok" or what differs. In newest-first order entries of equal time may come in any order among
themselves, so there the kinds and times are compared position by position."""

import os
import stat
import sys
import time


def dos_time(seconds):
    try:
        local = time.localtime(seconds)
    except (OverflowError, OSError, ValueError):
        return 0 if seconds < 0 else 0xFFFFFFFF
    if local.tm_year < 1980:
        return 0
    if local.tm_year > 1980 + 127:
        return ((127 << 25) | (12 << 21) | (31 << 16) | (23 << 11) | (59 << 5) | 29)
    return (((local.tm_year - 1980) << 25) | (local.tm_mon << 21) | (local.tm_mday << 16) |
            (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec // 2))


def utf16_key(text):
    return text.encode("utf-16-be", "surrogatepass")


def expected(folder, mode):
    entries = []  # (kind, key, name): kind 0 parent, 1 folder, 2 file
    if os.path.realpath(folder) != "/":
        entries.append((0, 0, ".."))
    with os.scandir(folder) as listing:
        for entry in listing:
            name = entry.name
            if name.startswith("."):
                continue
            try:
                target = os.stat(entry.path).st_mode
            except OSError:
                target = stat.S_IFREG  # a dangling link counts as a file
            if stat.S_ISDIR(target):
                kind = 1
            elif stat.S_ISREG(target):
                dot = name.rfind(".")
                extension = name[dot:] if dot >= 0 else ""
                if len(extension) <= 1 or extension.lower() == ".dll":
                    continue
                kind = 2
            else:
                continue
            if mode == 1:
                key = -dos_time(entry.stat(follow_symlinks=False).st_mtime)
            else:
                key = utf16_key(name.lower())
            entries.append((kind, key, name))
    entries.sort(key=lambda e: (e[0], e[1]))
    return entries[:500]


def main():
    folder, mode = sys.argv[1], int(sys.argv[2])
    want = expected(folder, mode)
    if len(sys.argv) < 4:
        for _, _, name in want:
            print(name)
        return
    with open(sys.argv[3], encoding="utf-8", errors="surrogateescape") as listed:
        got = listed.read().splitlines()
    if mode == 1:
        by_name = {}
        with os.scandir(folder) as listing:
            for entry in listing:
                by_name[entry.name] = entry
        def key_of(name):
            if name == "..":
                return (0, 0)
            entry = by_name.get(name)
            if entry is None:
                return None
            kind = 1 if entry.is_dir() else 2
            return (kind, -dos_time(entry.stat(follow_symlinks=False).st_mtime))
        same = len(got) == len(want) and all(
            key_of(name) == (kind, key) for name, (kind, key, _) in zip(got, want))
    else:
        same = got == [name for _, _, name in want]
    if same:
        print("ok")
    else:
        first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b[2]),
                     min(len(got), len(want)))
        print("differs: %d listed, %d expected; first difference at line %d: %r, expected %r" % (
            len(got), len(want), first + 1, got[first] if first < len(got) else None,
            want[first][2] if first < len(want) else None))
        sys.exit(1)


if __name__ == "__main__":
    main()
