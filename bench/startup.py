"""Korvana's start-up, memory and key response under Xvfb, beside a bare Qt window with one word
and without, and the hand-over of a second start. Run through
bench/startup, which builds the tools first and gives this script a session bus of its own.

The real program (the build's korvana) is copied into a folder of its own with its settings
file beside it and runs with its own HOME and XDG folders, as the end-to-end tests run it.
korvana-bench-xprobe starts each program after selecting the X events, so it sees the window
created, mapped (MapNotify) and drawn (DAMAGE) with no polling; keys go in through XTEST like a
keyboard's, and the repaint they cause is the next drawing the X server does into the window."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import benchlib
from benchlib import median, parse_pairs

ROUNDS = int(os.environ.get("KORVANA_BENCH_ROUNDS", "15"))
KEY_PROCESSES = 3
KEY_ROUNDS = 10
KEY_LIST = ["Down", "Up", "ctrl+Down", "ctrl+Up", "1", "2", "3", "2"]
KEY_MEANING = {
    "Down": "cursor one row down",
    "Up": "cursor one row up",
    "ctrl+Down": "jump to the last of 500 listed entries (the grid scrolls)",
    "ctrl+Up": "jump back to the first entry (the grid scrolls)",
    "1": "slot 1: a folder of 30 entries",
    "2": "slot 2: a folder of 10,000 entries (mixed, ext4)",
    "3": "slot 3: a folder of 100,000 entries (mixed, ext4)",
}


class Xvfb:
    """A screen of that size; with a dpi, the desktop's scale is dpi / 96 (Xft.dpi, as desktops
    set it)."""

    def __init__(self, size="1920x1080", dpi=None):
        read_fd, write_fd = os.pipe()
        # -noreset: the resource set below must outlive its client.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as numbers:
            self.name = ":" + numbers.readline().strip()
        if dpi:
            subprocess.run(["xrdb", "-nocpp", "-merge"], input="Xft.dpi: %d\n" % dpi, text=True,
                           env=dict(os.environ, DISPLAY=self.name), check=True)

    def close(self):
        self.server.terminate()
        self.server.wait()


def make_small_folder(path):
    os.makedirs(path, exist_ok=True)
    for index in range(4):
        os.makedirs(os.path.join(path, "Folder %d" % index), exist_ok=True)
    for index in range(26):
        with open(os.path.join(path, "Track %02d.mp4" % index), "wb") as file:
            file.write(b"x" * 100)


def write_settings(ini, slots, slot, preview=False):
    lines = ["[Setting]"] + (["preview=1"] if preview else [])
    lines += ["folder%d=%s" % (number, path) for number, path in enumerate(slots, start=1)]
    lines += ["[Log]", "cur_folder_no=%d" % slot, "cur_folder=%s" % slots[slot - 1],
              "cur_file_no=1"]
    with open(ini, "w") as file:
        file.write("\n".join(lines) + "\n")


def probe(display_env, command, *options):
    argv = [benchlib.tool("xprobe"), *options, "--", *command]
    out = subprocess.run(argv, env=display_env, capture_output=True, text=True, timeout=600)
    if out.returncode != 0:
        sys.exit("startup: the probe failed: %s%s" % (out.stdout, out.stderr))
    lines = {}
    keys = []
    for line in out.stdout.splitlines():
        kind, _, rest = line.partition(" ")
        values = parse_pairs(rest)
        if kind == "key":
            keys.append(values)
        else:
            lines[kind] = values
    return lines, keys


def mib(kib):
    return kib / 1024


def main():
    # A desktop session runs the accessibility bus, which Korvana joins with or without a
    # screen reader; KORVANA_BENCH_ACCESSIBILITY_BUS=1 measures it so.
    if os.environ.get("KORVANA_BENCH_ACCESSIBILITY_BUS") == "1":
        subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True,
                       stdout=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="korvana-bench-startup-")
    display = Xvfb()
    scaled = Xvfb("3840x2160", dpi=192)
    try:
        run(work, display, scaled)
    finally:
        display.close()
        scaled.close()
        shutil.rmtree(work, ignore_errors=True)


def run(work, display, scaled):
    ext4 = benchlib.roots()[0][1]
    big = [benchlib.ensure_folder(ext4, "mixed", n) for n in (10000, 100000, 1000000)]
    home = os.path.join(work, "home")
    documents = os.path.join(home, "Documents")
    make_small_folder(documents)
    env = dict(os.environ, DISPLAY=display.name, HOME=home)
    for variable, name in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                           ("XDG_RUNTIME_DIR", "runtime")):
        env[variable] = os.path.join(work, name)
        os.makedirs(env[variable], mode=0o700)
    folder = os.path.join(work, "korvana-bin")
    os.makedirs(folder)
    korvana = os.path.join(folder, "korvana")
    shutil.copy(os.path.join(benchlib.BUILD, "korvana"), korvana)
    ini = os.path.join(folder, "korvana.ini")
    slots = [documents] + big
    bare = [benchlib.tool("bare")]

    print("## Start-up, memory and key response")
    print()
    for line in benchlib.machine_lines():
        print("- " + line)
    xvfb = subprocess.run(["Xvfb", "-version"], capture_output=True, text=True).stderr
    version = next((l for l in xvfb.splitlines() if "Server" in l), "Xvfb").strip()
    print("- display: %s, 1920x1080x24, no window manager, a session bus of its own "
          "(dbus-run-session); for scale 2 a second one of 3840x2160 with Xft.dpi 192" % version)
    print("- Korvana starts in a folder of 30 entries (its settings file names it); the bare "
          "window is a QWidget of the same size, shown and activated, once empty and once with "
          "a QLabel of one word in the default font")
    print("- started: " + time.strftime("%Y-%m-%d %H:%M:%S"))
    sys.stdout.flush()

    # Start-up: in rotated order, after one warm-up start of each.
    scaled_env = dict(env, DISPLAY=scaled.name)
    commands = {"korvana": (env, [korvana]), "bare": (env, bare),
                "text": (env, bare + ["--text"]), "korvana2": (scaled_env, [korvana]),
                "bare2": (scaled_env, bare), "text2": (scaled_env, bare + ["--text"])}
    results = {name: [] for name in commands}
    for number in range(ROUNDS + 1):
        order = list(commands)
        order = order[number % len(order):] + order[:number % len(order)]
        for name in order:
            if name.startswith("korvana"):
                write_settings(ini, slots, 1)
            lines, _ = probe(*commands[name])
            if number > 0:
                results[name].append(lines)

    def stat(name, section, key):
        return median([r[section][key] for r in results[name]])

    rows = (("start", "map_ms", "window mapped (MapNotify), ms"),
            ("start", "paint_ms", "first drawing into it (DAMAGE), ms"),
            ("start", "drawn_ms", "last drawing before 300 ms of quiet, ms"),
            ("start", "cpu_ms", "CPU time used by then, ms"),
            ("memory", "rss_kib", "idle VmRSS 1 s after drawn, MiB"),
            ("memory", "hwm_kib", "peak VmHWM by then, MiB"))

    # Korvana beside the one-word window first (the floor it is held to), then the bare one.
    def table(korvana, text, bare):
        print("| | Korvana | bare window with one word | Korvana / that | bare Qt window | "
              "Korvana / bare |")
        print("|---|---:|---:|---:|---:|---:|")
        for section, key, label in rows:
            k, t, b = (stat(name, section, key) for name in (korvana, text, bare))
            if section == "memory":
                print("| %s | %.1f | %.1f | +%.1f MiB | %.1f | +%.1f MiB |" % (
                    label, mib(k), mib(t), mib(k - t), mib(b), mib(k - b)))
            else:
                print("| %s | %.1f | %.1f | %.2fx | %.1f | %.2fx |" % (label, k, t, k / t, b,
                                                                     k / b))

    print()
    print("### Start-up: from just before the fork to the window (medians of %d starts each, "
          "in rotated order)" % ROUNDS)
    print()
    table("korvana", "text", "bare")
    print()
    print("### Start-up at scale 2: the same windows on a 3840x2160 screen at 200 %")
    print()
    table("korvana2", "text2", "bare2")
    sys.stdout.flush()
    idle_kib = stat("korvana", "memory", "rss_kib")

    # Keys: a few processes, each pressing the list of keys several times. The program starts
    # in slot 2 (10,000 entries, 500 listed); slot 4 (1,000,000 entries) comes last, once. Then
    # the same with the preview of the entry under the cursor shown, and at 200 %.
    if os.environ.get("KORVANA_BENCH_START_ONLY") != "1":
        for preview in (False, True):
            presses, finals = press_keys(env, korvana, ini, slots, preview)
            print_keys(presses, finals, idle_kib, ", the preview shown" if preview else "")
        presses, finals = press_keys(scaled_env, korvana, ini, slots, False)
        print_keys(presses, finals, stat("korvana2", "memory", "rss_kib"), " at 200 %")
    write_settings(ini, slots, 1)
    print_hand_overs(time_hand_overs(env, korvana, documents))
    print("- finished: %s; load average at the end: %s" % (time.strftime("%Y-%m-%d %H:%M:%S"),
                                                          benchlib.load_average()))


def time_hand_overs(env, korvana, folder):
    """Starts of a second copy while one runs: each hands a folder over and ends. Returns the
    wall and CPU milliseconds of each, from the fork to its end."""
    subfolder = os.path.join(folder, "Folder 0")
    first = subprocess.Popen([korvana], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        while not running_copy_published(env):
            if time.monotonic() > deadline or first.poll() is not None:
                sys.exit("startup: the first copy did not publish itself on the session bus")
            time.sleep(0.05)
        times = []
        for number in range(ROUNDS):
            began = time.perf_counter()
            second = subprocess.Popen([korvana, subfolder if number % 2 == 0 else folder],
                                      env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            _, status, usage = os.wait4(second.pid, 0)
            wall = (time.perf_counter() - began) * 1000
            second.returncode = os.waitstatus_to_exitcode(status)
            if second.returncode != 0:
                sys.exit("startup: a second copy ended with %d" % second.returncode)
            times.append((wall, (usage.ru_utime + usage.ru_stime) * 1000))
            time.sleep(0.3)  # the first copy reads the folder it was given
        return times
    finally:
        first.terminate()
        first.wait()


def running_copy_published(env):
    out = subprocess.run(["dbus-send", "--session", "--print-reply",
                          "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.NameHasOwner", "string:io.github.korvana.Korvana"],
                         env=env, capture_output=True, text=True)
    return "boolean true" in out.stdout


def print_hand_overs(times):
    walls = [wall for wall, _ in times]
    cpus = [cpu for _, cpu in times]
    print()
    print("### A second start while Korvana runs: it hands its folder over and ends")
    print()
    print("| | median | max | starts |")
    print("|---|---:|---:|---:|")
    print("| from the fork to its end, ms | %.1f | %.1f | %d |" % (median(walls), max(walls),
                                                                  len(walls)))
    print("| CPU time it used, ms | %.1f | %.1f | %d |" % (median(cpus), max(cpus), len(cpus)))
    print()


def press_keys(env, korvana, ini, slots, preview):
    presses = {}
    finals = []
    for _ in range(KEY_PROCESSES):
        write_settings(ini, slots, 2, preview)
        lines, keys = probe(env, [korvana], "--keys", ",".join(KEY_LIST), "--rounds",
                            str(KEY_ROUNDS), "--final-key", "4")
        for key in keys:
            presses.setdefault(key["name"], []).append(key)
        finals.append(lines["final"])
    return presses, finals


def print_keys(presses, finals, idle_kib, where):
    print()
    print("### Key press to repaint%s: from the XTEST key press to the X server's next drawing "
          "into the window (DAMAGE)" % where)
    print()
    print("%d processes x %d rounds; \"done\" is the last drawing before 150 ms of quiet (for "
          "key 4, 1 s: a read that lasts shows the busy sign first, the list later)." % (
              KEY_PROCESSES, KEY_ROUNDS))
    print()
    print("| key | what it does | first drawing, median ms | max ms | done, median ms | "
          "max ms | presses |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for name in dict.fromkeys(KEY_LIST):
        values = presses.get(name, [])
        firsts = [v["first_ms"] for v in values if v["first_ms"] >= 0]
        lasts = [v["last_ms"] for v in values if v["last_ms"] >= 0]
        missed = len(values) - len(firsts)
        print("| %s | %s | %.1f | %.1f | %.1f | %.1f | %d%s |" % (
            name, KEY_MEANING[name], median(firsts), max(firsts, default=float("nan")),
            median(lasts), max(lasts, default=float("nan")), len(values),
            " (%d without repaint)" % missed if missed else ""))
    print("| 4 | slot 4: a folder of 1,000,000 entries (mixed, ext4), once per process | "
          "%.1f | %.1f | %.1f | %.1f | %d |" % (
              median([f["first_ms"] for f in finals]), max(f["first_ms"] for f in finals),
              median([f["last_ms"] for f in finals]), max(f["last_ms"] for f in finals),
              len(finals)))
    print()
    hwm = median([f["hwm_after_kib"] for f in finals])
    print("- memory around key 4 (1,000,000 entries), medians: VmRSS before %.1f MiB, VmHWM "
          "after %.1f MiB, VmRSS after %.1f MiB; peak above the idle start-up VmRSS (%.1f MiB): "
          "%.1f MiB" % (mib(median([f["rss_before_kib"] for f in finals])), mib(hwm),
                        mib(median([f["rss_after_kib"] for f in finals])), mib(idle_kib),
                        mib(hwm - idle_kib)))


if __name__ == "__main__":
    main()
