"""Korvana's folder scan beside the floors and the tools a user would otherwise list a folder
with. Run through bench/compare, which builds the tools first.

Every contestant is a whole process, its output sent to /dev/null, timed by korvana-bench-run
from just before posix_spawn to the end of wait4 (which also gives its peak resident memory).
For each folder all contestants run once to warm up, then in rounds, each round in a rotated
order, so that any drift of the machine falls on all of them alike. The tables show medians."""

import os
import shutil
import subprocess
import sys
import time

import benchlib
from benchlib import median, parse_pairs

SIZES = (10000, 100000, 1000000)
# Rounds after the warm-up; more for small folders, whose times are short and noisier.
ROUNDS = {10000: 15, 100000: 9, 1000000: 5}
# A contestant whose warm-up run took longer than this many seconds runs in no further round:
# its warm-up, after the contestants before it had warmed the folder, is its one measurement.
SLOW_SECONDS = float(os.environ.get("KORVANA_BENCH_SLOW_SECONDS", "10"))

FIND_NAME = "find \"$1\" -maxdepth 1 -printf '%f\\n' | sort | head -500"
FIND_TIME = "find \"$1\" -maxdepth 1 -printf '%T@ %f\\n' | sort -rn | head -500"


class Contestant:
    def __init__(self, key, label, order, argv, env=None, floor=False, peer=False):
        self.key, self.label, self.order = key, label, order
        self.argv, self.env = argv, env
        self.floor, self.peer = floor, peer
        self.times, self.peak_kib, self.failures = [], 0, 0
        self.slow = False


def which(name):
    path = shutil.which(name)
    if not path:
        sys.exit("compare: %s is not installed" % name)
    return path


def contestants(directory):
    env = dict(os.environ)
    c_locale = dict(env, LC_ALL="C")
    utf8_locale = dict(env, LC_ALL="C.UTF-8")
    ls, sh, python = which("ls"), which("sh"), "/usr/bin/python3"
    scandir = os.path.join(benchlib.BENCH, "scandir.py")
    floor, scan, qdir = benchlib.tool("floor"), benchlib.tool("scan"), benchlib.tool("qdir")
    return [
        Contestant("true", "true (a process that does nothing)", None, [which("true")]),
        Contestant("floor-count", "floor: readdir, counting", None,
                   [floor, "count", directory], floor=True),
        Contestant("floor-links", "floor: readdir + statx of links", None,
                   [floor, "links", directory], floor=True),
        Contestant("floor-dirs-links", "floor: readdir + statx of folders, links", None,
                   [floor, "dirs-links", directory], floor=True),
        Contestant("floor-all", "floor: readdir + statx of every entry", None,
                   [floor, "all", directory], floor=True),
        Contestant("ls-f", "ls -f (no sort)", None, [ls, "-f", directory], env),
        Contestant("ls-c", "ls, LC_ALL=C", "name", [ls, directory], c_locale, peer=True),
        Contestant("ls-utf8", "ls, LC_ALL=C.UTF-8", "name", [ls, directory], utf8_locale,
                   peer=True),
        Contestant("find-name", "find -printf %f | sort | head", "name",
                   [sh, "-c", FIND_NAME, "sh", directory], env, peer=True),
        Contestant("python-name", "python os.scandir, sort by name", "name",
                   [python, scandir, directory, "name"], env, peer=True),
        Contestant("qdir-name", "QDir Name|DirsFirst|IgnoreCase", "name",
                   [qdir, directory, "0"], env, peer=True),
        Contestant("korvana-name", "Korvana scan, name order", "name",
                   [scan, directory, "0"], env),
        Contestant("ls-t", "ls -t", "time", [ls, "-t", directory], env, peer=True),
        Contestant("find-time", "find -printf %T@ | sort -rn | head", "time",
                   [sh, "-c", FIND_TIME, "sh", directory], env, peer=True),
        Contestant("python-time", "python os.scandir, sort by mtime", "time",
                   [python, scandir, directory, "time"], env, peer=True),
        Contestant("qdir-time", "QDir Time|DirsFirst", "time", [qdir, directory, "1"], env,
                   peer=True),
        Contestant("korvana-time", "Korvana scan, newest first", "time",
                   [scan, directory, "1"], env),
    ]


def run_once(contestant):
    """Runs the contestant through korvana-bench-run, which times it; returns milliseconds."""
    out = subprocess.run([benchlib.tool("run"), "--", *contestant.argv],
                         env=contestant.env if contestant.env is not None else os.environ,
                         capture_output=True, text=True, check=True).stdout
    result = parse_pairs(out)
    if result["exit"] != 0:
        contestant.failures += 1
    contestant.peak_kib = max(contestant.peak_kib, result["maxrss_kib"])
    global LAUNCHER_KIB
    LAUNCHER_KIB = max(LAUNCHER_KIB, result["launcher_kib"])
    return result["elapsed_ms"]


LAUNCHER_KIB = 0


def measure_processes(group, rounds):
    # The warm-up round, in the listed order: the cheap floors first warm the folder.
    for contestant in group:
        elapsed = run_once(contestant)
        if elapsed > SLOW_SECONDS * 1000:
            contestant.slow = True
            contestant.times.append(elapsed)
    for number in range(rounds):
        shift = number % len(group)
        for contestant in group[shift:] + group[:shift]:
            if not contestant.slow:
                contestant.times.append(run_once(contestant))


def measure_in_process(directory, entries):
    """Korvana's scan and its floors timed inside one process each: a first scan, then repeated
    scans with the same FolderScanner, as the window keeps it. Three processes each, alternating."""
    repeat = {10000: 21, 100000: 11}.get(entries, 5)
    runs = [("korvana-name", [benchlib.tool("scan"), directory, "0"]),
            ("floor-links", [benchlib.tool("floor"), "links", directory]),
            ("korvana-time", [benchlib.tool("scan"), directory, "1"]),
            ("floor-all", [benchlib.tool("floor"), "all", directory])]
    found = {key: [] for key, _ in runs}
    for _ in range(3):
        for key, argv in runs:
            out = subprocess.run(argv + ["--repeat", str(repeat)], capture_output=True,
                                 text=True, check=True).stdout
            found[key].append(parse_pairs(out))
    result = {}
    for key, values in found.items():
        result[key] = {name: median([v[name] for v in values]) for name in values[0]
                       if isinstance(values[0][name], float)}
    return result


def check_output(directory):
    """Whether Korvana's scan lists what bench/reference.py works out, for both orders."""
    verdicts = {}
    for mode, order in ((0, "name"), (1, "time")):
        listed = subprocess.run([benchlib.tool("scan"), directory, str(mode)],
                                capture_output=True, check=False).stdout
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "korvana-bench-listed.txt")
        with open(path, "wb") as file:
            file.write(listed)
        verdict = subprocess.run(["/usr/bin/python3", "-B",
                                  os.path.join(benchlib.BENCH, "reference.py"), directory,
                                  str(mode), path], capture_output=True, text=True).stdout
        os.remove(path)
        verdicts[order] = verdict.strip() or "no verdict"
    return verdicts


def fastest(group, order):
    peers = [c for c in group if c.peer and c.order == order and c.times and not c.failures]
    return min(peers, key=lambda c: median(c.times)) if peers else None


def by_key(group):
    return {c.key: c for c in group}


def md(text):
    """Text for a Markdown table cell."""
    return text.replace("|", "\\|")


def print_group(title, group, inproc, verdicts):
    print()
    print("### " + title)
    print()
    print("| contestant | order | median ms | runs | peak RSS MiB |")
    print("|---|---|---:|---:|---:|")
    for c in group:
        runs = "%d%s" % (len(c.times), "¹" if c.slow else "")
        if c.failures:
            runs += " (%d failed)" % c.failures
        print("| %s | %s | %.1f | %s | %.1f |" % (
            md(c.label), c.order or "-", median(c.times), runs, c.peak_kib / 1024))
    keyed = by_key(group)
    lines = []
    for order, floor_key, floor_label in (("name", "floor-links", "readdir + statx of links"),
                                          ("time", "floor-all", "readdir + statx of every entry")):
        korvana = keyed["korvana-" + order]
        floor = keyed[floor_key]
        peer = fastest(group, order)
        k = median(korvana.times)
        text = "Korvana, %s: %.2fx the floor (%s)" % (
            "name order" if order == "name" else "newest first", k / median(floor.times),
            floor_label)
        if peer:
            text += ", %.2fx the fastest sorting peer (%s)" % (k / median(peer.times), peer.label)
        if order == "time":
            text += "; %.2fx readdir + statx of folders, links (where 500 folders fill the " \
                    "list, no file's time is needed)" % (k / median(keyed["floor-dirs-links"].times))
        lines.append(text)
    kn, fl = inproc["korvana-name"], inproc["floor-links"]
    kt, fa = inproc["korvana-time"], inproc["floor-all"]
    lines.append(
        "in one process, name order: first scan %.1f ms, repeated scan %.1f ms; floor "
        "(statx of links) %.1f ms: %.2fx first, %.2fx repeated" % (
            kn["first_ms"], kn["median_ms"], fl["median_ms"], kn["first_ms"] / fl["median_ms"],
            kn["median_ms"] / fl["median_ms"]))
    lines.append(
        "in one process, newest first: first scan %.1f ms, repeated scan %.1f ms; floor "
        "(statx of every entry) %.1f ms: %.2fx first, %.2fx repeated" % (
            kt["first_ms"], kt["median_ms"], fa["median_ms"], kt["first_ms"] / fa["median_ms"],
            kt["median_ms"] / fa["median_ms"]))
    lines.append(
        "memory of the first scan (VmHWM after it - VmRSS before it): name order %.1f MiB, "
        "newest first %.1f MiB" % (
            (kn["hwm_after_first_kib"] - kn["rss_before_kib"]) / 1024,
            (kt["hwm_after_first_kib"] - kt["rss_before_kib"]) / 1024))
    lines.append("Korvana's list checked against bench/reference.py: name order %s, newest first "
                 "%s" % (verdicts["name"], verdicts["time"]))
    print()
    for line in lines:
        print("- " + line)
    if any(c.slow for c in group):
        print("- ¹ slower than %.0f s: its warm-up run, after the contestants before it had "
              "warmed the folder, is its one measurement" % SLOW_SECONDS)
    sys.stdout.flush()


def summary_row(entries, fstype, shape, group, inproc, verdicts):
    keyed = by_key(group)
    cells = ["%s" % format(entries, ","), fstype, shape]
    for order, floor_key in (("name", "floor-links"), ("time", "floor-all")):
        k = median(keyed["korvana-" + order].times)
        cells.append("%.2f" % (k / median(keyed[floor_key].times)))
        peer = fastest(group, order)
        cells.append("%.2f (%s)" % (k / median(peer.times), md(peer.label)) if peer else "-")
    kn, fl = inproc["korvana-name"], inproc["floor-links"]
    kt, fa = inproc["korvana-time"], inproc["floor-all"]
    cells.append("%.2f / %.2f" % (kn["first_ms"] / fl["median_ms"],
                                  kn["median_ms"] / fl["median_ms"]))
    cells.append("%.2f / %.2f" % (kt["first_ms"] / fa["median_ms"],
                                  kt["median_ms"] / fa["median_ms"]))
    cells.append("%.0f" % (max(kn["hwm_after_first_kib"] - kn["rss_before_kib"],
                               kt["hwm_after_first_kib"] - kt["rss_before_kib"]) / 1024))
    cells.append("yes" if verdicts["name"] == verdicts["time"] == "ok" else "NO")
    return "| " + " | ".join(cells) + " |"


def main():
    sizes = [int(arg.replace(",", "").replace("_", "")) for arg in sys.argv[1:]] or list(SIZES)
    forced_rounds = os.environ.get("KORVANA_BENCH_ROUNDS")
    print("## Folder scan: Korvana beside the floors and the usual tools")
    print()
    for line in benchlib.machine_lines():
        print("- " + line)
    places = benchlib.roots()
    for _, root in places:
        print("- folders: " + benchlib.mount_line(root))
    print("- each contestant is a whole process, output to /dev/null, timed by "
          "korvana-bench-run from posix_spawn to wait4; one warm-up, then rounds in rotated "
          "order; medians. Peak RSS is wait4's ru_maxrss: never below the launcher's own")
    print("- started: " + time.strftime("%Y-%m-%d %H:%M:%S"))
    sys.stdout.flush()

    rows = []
    began = time.monotonic()
    for entries in sizes:
        rounds = int(forced_rounds) if forced_rounds else ROUNDS.get(entries, 5)
        for fstype, root in places:
            for shape in benchlib.SHAPES:
                directory = benchlib.ensure_folder(root, shape, entries)
                verdicts = check_output(directory)
                group = contestants(directory)
                measure_processes(group, rounds)
                inproc = measure_in_process(directory, entries)
                title = "%s entries, %s, %s (%s)" % (format(entries, ","), fstype, shape,
                                                     directory)
                print_group(title, group, inproc, verdicts)
                rows.append(summary_row(entries, fstype, shape, group, inproc, verdicts))

    print()
    print("### Summary: Korvana's time as a multiple of the floor and of the fastest sorting peer")
    print()
    print("Whole processes, medians. Name order against readdir + statx of links, newest first "
          "against readdir + statx of every entry. \"In one process\": the scan alone, first "
          "scan / repeated scan with the same scanner, against the floor's repeated loop. "
          "Scan MiB: VmHWM after the first scan minus VmRSS before it. List right: Korvana's 500 "
          "names in both orders match bench/reference.py.")
    print()
    print("| entries | fs | shape | name ×floor | name ×fastest peer | newest ×floor "
          "| newest ×fastest peer | in one process, name ×floor | in one process, newest "
          "×floor | scan MiB | list right |")
    print("|---:|---|---|---:|---|---:|---|---:|---:|---:|---|")
    for row in rows:
        print(row)
    print()
    print("- the launcher's own peak RSS, the least any contestant can show: %.1f MiB" % (
        LAUNCHER_KIB / 1024))
    print("- finished: %s, after %.0f s; load average at the end: %s" % (
        time.strftime("%Y-%m-%d %H:%M:%S"), time.monotonic() - began, benchlib.load_average()))


if __name__ == "__main__":
    main()
