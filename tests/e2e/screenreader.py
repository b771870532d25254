"""Orca, the desktop's screen reader, run for real on the test's display: what it says is what
its debug log records as speech output. Speech goes to speech-dispatcher and espeak-ng, whose
sound goes nowhere."""

import os
import re
import subprocess
import time

from harness import EFFECT_TIMEOUT, POLL_INTERVAL, wait_until

# Orca has said all it will about a key once its log has been quiet this long.
QUIET_TIME = 1.5
# An entry of Orca's log: "SPEECH OUTPUT: 'what it says'" and, in Orca 43, its voice's
# settings. What runs over several lines goes on in lines indented under the first.
SPOKEN = re.compile(r"^[0-9:.]+ - SPEECH OUTPUT: '(.*?)' ?(?:\{[^{}]*\})?\n(?![ ]{18})",
                    re.MULTILINE | re.DOTALL)
CONTINUED = re.compile(r"\n {18}")

# Orca writes its log through a buffered file; opened line-buffered, each line is there as soon
# as it is written.
RUNNER = """
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == log and ("w" in mode or "a" in mode):
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def silent_sound(home, config):
    """speech-dispatcher speaks through ALSA into a null device."""
    os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
    with open(os.path.join(home, ".asoundrc"), "w") as alsa:
        alsa.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")


class Orca:
    def __init__(self, display, env, work):
        self.log = os.path.join(work, "orca.log")
        prefs = os.path.join(work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        silent_sound(env["HOME"], env["XDG_CONFIG_HOME"])
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", RUNNER, self.log, "-u", prefs, "--debug-file", self.log],
            env=dict(env, DISPLAY=display.name), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        wait_until(lambda: self.spoken(), timeout=30, what="Orca speaking its welcome")
        self.quiet()

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def spoken(self):
        """Everything Orca has said so far, a line each."""
        if not os.path.exists(self.log):
            return []
        with open(self.log, errors="replace") as log:
            return [CONTINUED.sub("\n", match.group(1)).strip()
                    for match in SPOKEN.finditer(log.read())]

    def quiet(self):
        """Waits until Orca has been silent for QUIET_TIME; returns what it has said."""
        said = self.spoken()
        since = time.monotonic()
        deadline = since + EFFECT_TIMEOUT + QUIET_TIME
        while time.monotonic() < deadline:
            time.sleep(POLL_INTERVAL)
            now = self.spoken()
            if now != said:
                said, since = now, time.monotonic()
            elif time.monotonic() - since >= QUIET_TIME:
                return said
        raise AssertionError("Orca did not fall silent")

    def says_after(self, action):
        """What Orca says in reply to the action, once it has fallen silent."""
        before = len(self.quiet())
        action()
        return self.quiet()[before:]
