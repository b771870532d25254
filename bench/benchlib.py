"""What bench/compare and bench/startup share: the benchmark folders, the tools, the machine."""

import os
import platform
import re
import subprocess
import sys
import time

BENCH = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(BENCH)
BUILD = os.environ.get("KORVANA_BUILD_DIR", os.path.join(REPO, "build"))
TOOLS = os.path.join(BUILD, "bench")

# Folders are made once and kept: the disk copies under KORVANA_BENCH_DIR, the memory copies
# under KORVANA_BENCH_TMPFS. A change of the generator changes the version and so the names.
DISK_ROOT = os.environ.get("KORVANA_BENCH_DIR", "/var/tmp/korvana-bench")
TMPFS_ROOT = os.environ.get("KORVANA_BENCH_TMPFS", "/dev/shm/korvana-bench")
GENERATOR_VERSION = "v1"
SHAPES = ("mixed", "files")


def tool(name):
    return os.path.join(TOOLS, "korvana-bench-" + name)


def mount_of(path):
    """The mount point, file system type, source and options of the mount holding path."""
    path = os.path.realpath(path)
    best = None
    with open("/proc/self/mountinfo") as mounts:
        for line in mounts:
            fields = line.split()
            point = fields[4].replace("\\040", " ")
            dash = fields.index("-")
            if path == point or path.startswith(point.rstrip("/") + "/"):
                if best is None or len(point) >= len(best[0]):
                    best = (point, fields[dash + 1], fields[dash + 2], fields[5])
    return best


def roots():
    """The two places the folders are kept: (file system type, path), the disk first."""
    places = []
    for path in (DISK_ROOT, TMPFS_ROOT):
        os.makedirs(path, exist_ok=True)
        places.append((mount_of(path)[1], path))
    return places


def folder(root, shape, entries):
    return os.path.join(root, "%s-%d-%s" % (shape, entries, GENERATOR_VERSION))


def ensure_folder(root, shape, entries):
    """Makes the folder unless a complete one is there already; returns its path."""
    os.makedirs(root, exist_ok=True)
    path = folder(root, shape, entries)
    if not os.path.isdir(path):
        began = time.monotonic()
        subprocess.run([tool("gen"), path, str(entries), shape], check=True,
                       stdout=subprocess.DEVNULL)
        print("made %s in %.0f s" % (path, time.monotonic() - began), file=sys.stderr, flush=True)
    return path


def cpu_model():
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown CPU"


def memory_gib():
    with open("/proc/meminfo") as info:
        for line in info:
            if line.startswith("MemTotal:"):
                return int(line.split()[1]) / 1024 / 1024
    return 0


def git_state():
    # A run of a copy of the tree names what it copied.
    if os.environ.get("KORVANA_BENCH_SOURCE"):
        return os.environ["KORVANA_BENCH_SOURCE"]

    def git(*args):
        return subprocess.run(["git", "-C", REPO, *args], capture_output=True,
                              text=True).stdout.strip()
    head = git("rev-parse", "--short", "HEAD")
    changed = git("status", "--short", "--untracked-files=no").splitlines()
    untracked = [line for line in git("status", "--short").splitlines() if line.startswith("??")]
    stat = git("diff", "--shortstat", "HEAD")
    text = "commit %s" % head
    if changed or untracked:
        text += ", work tree with changes: %s; %d untracked path(s)" % (
            stat or "no tracked changes", len(untracked))
    else:
        text += ", clean work tree"
    return text


def machine_lines():
    lines = ["machine: %s, %d cores, %.0f GiB memory, Linux %s" % (
        cpu_model(), os.cpu_count(), memory_gib(), platform.release())]
    kinds = []
    for option in ("--vm", "--container"):
        try:
            kind = subprocess.run(["systemd-detect-virt", option], capture_output=True,
                                  text=True).stdout.strip()
        except OSError:
            kind = ""
        if kind and kind != "none":
            kinds.append(kind)
    if kinds:
        lines.append("runs in: %s" % " / ".join(kinds))
    env = ", ".join("%s=%s" % (name, os.environ[name]) if name in os.environ
                    else "%s unset" % name for name in ("TZ", "LANG", "LC_ALL"))
    lines.append("environment as the user has it: %s" % env)
    lines.append("source: %s" % git_state())
    lines.append("build: %s" % BUILD)
    lines.append("load average at the start: %s" % load_average())
    return lines


def load_average():
    with open("/proc/loadavg") as load:
        return " ".join(load.read().split()[:3])


def mount_line(path):
    point, fstype, source, options = mount_of(path)
    return "%s on %s (%s, mounted at %s, %s)" % (path, fstype, source, point, options)


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    if not n:
        return float("nan")
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def parse_pairs(line):
    """key=value pairs; values are numbers, but those of "name" stay text."""
    return {key: value if key == "name" or not re.fullmatch(r"-?[0-9.]+", value)
            else float(value) for key, value in re.findall(r"(\w+)=(\S+)", line)}
