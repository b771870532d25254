"""Korvana's find beside find(1). Run through bench/find, which builds the tools first.

korvana-bench-find reads a folder once, as the window does when find opens, then finds each
start of the typed text, one letter more each time, narrowing from the find before; each letter
is the median of five finds, and each figure here the median of three processes. find(1) has no
such memory: every letter is a whole `find DIR -maxdepth 1 -iname '*text*'`, timed by
korvana-bench-run from posix_spawn to wait4 (median of three). It knows no accents: "cafe"
does not find "Café" there."""

import os
import subprocess
import sys
import time

import benchlib
from benchlib import median, parse_pairs

SIZES = (100000, 1000000)
GOAL_MS = {100000: 50, 1000000: 300}
PROCESSES = 3
FIND_RUNS = 3


def korvana(directory, mode, text):
    """Per letter: (text, narrowed ms, fresh ms, matches); and the read's line."""
    letters, reads = {}, []
    for _ in range(PROCESSES):
        out = subprocess.run([benchlib.tool("find"), directory, str(mode), text],
                             capture_output=True, text=True, check=True).stdout.splitlines()
        for line in out[:-1]:
            pairs = parse_pairs(line)
            letters.setdefault(int(pairs["letter"]), []).append(pairs)
        reads.append(parse_pairs(out[-1]))
    rows = []
    for number in sorted(letters):
        runs = letters[number]
        rows.append((text[:number], median([r["narrowed_ms"] for r in runs]),
                     median([r["fresh_ms"] for r in runs]), int(runs[0]["total"])))
    read = {key: median([r[key] for r in reads]) for key in reads[0]}
    return rows, read


def find_tool(directory, text):
    times = []
    for _ in range(FIND_RUNS):
        out = subprocess.run([benchlib.tool("run"), "--", "/usr/bin/find", directory, "-maxdepth",
                              "1", "-iname", "*%s*" % text], capture_output=True, text=True,
                             check=True).stdout
        times.append(parse_pairs(out)["elapsed_ms"])
    count = subprocess.run(["/usr/bin/find", directory, "-maxdepth", "1", "-iname",
                            "*%s*" % text], capture_output=True, check=True).stdout.count(b"\n")
    return median(times), count


def main():
    sizes = [int(arg.replace(",", "").replace("_", "")) for arg in sys.argv[1:]] or list(SIZES)
    texts = os.environ.get("KORVANA_BENCH_TEXT", "episode73,cafe").split(",")
    print("## Find: Korvana's find letter by letter beside find(1)")
    print()
    for line in benchlib.machine_lines():
        print("- " + line)
    root = benchlib.roots()[0][1]
    print("- folders: " + benchlib.mount_line(root))
    print("- started: " + time.strftime("%Y-%m-%d %H:%M:%S"))
    sys.stdout.flush()

    summary = []
    for entries in sizes:
        directory = benchlib.ensure_folder(root, "mixed", entries)
        for mode, order in ((0, "name order"), (1, "newest first")):
            worst = 0.0
            print()
            print("### %s entries, mixed, %s (%s)" % (format(entries, ","), order, directory))
            print()
            print("| typed | Korvana ms (narrowed) | Korvana ms (from scratch) | matches "
                  "| find -iname ms | find's matches |")
            print("|---|---:|---:|---:|---:|---:|")
            read = None
            for text in texts:
                rows, read = korvana(directory, mode, text)
                for typed, narrowed, fresh, total in rows:
                    tool_ms, tool_count = find_tool(directory, typed)
                    worst = max(worst, narrowed)
                    print("| %s | %.2f | %.2f | %d | %.1f | %d |" % (
                        typed, narrowed, fresh, total, tool_ms, tool_count))
                    sys.stdout.flush()
            held = read["held_bytes"] / read["entries"]
            rss = (read["rss_read_kib"] - read["rss_before_kib"]) * 1024 / read["entries"]
            peak = (read["hwm_kib"] - read["rss_before_kib"]) / 1024
            print()
            print("- the read, once when find opens: %.0f ms for %d listable entries" % (
                read["read_ms"], read["entries"]))
            print("- kept: %.1f MiB, %.1f bytes per entry (the buffers); resident after the "
                  "read %.1f bytes per entry; peak during the read %.1f MiB above the start" % (
                      read["held_bytes"] / 1048576, held, rss, peak))
            goal = GOAL_MS.get(entries)
            verdict = "-" if goal is None else ("yes" if worst <= goal else "NO")
            summary.append("| %s | %s | %.0f | %.2f | %s | %.1f | %.0f |" % (
                format(entries, ","), order, read["read_ms"], worst,
                "%d ms: %s" % (goal, verdict) if goal else "-", held, peak))

    print()
    print("### Summary")
    print()
    print("| entries | order | read ms | slowest letter ms | goal | kept bytes per entry "
          "| read's peak MiB |")
    print("|---:|---|---:|---:|---|---:|---:|")
    for row in summary:
        print(row)
    print()
    print("- finished: %s; load average at the end: %s" % (time.strftime("%Y-%m-%d %H:%M:%S"),
                                                           benchlib.load_average()))


if __name__ == "__main__":
    main()
