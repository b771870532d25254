import json
import os
import re
import socket
import struct
import time
import unittest

from harness import KorvanaTest, wait_until

FILES = ["Episode 1.wav", "Episode 2.wav"]


def silent_wav(seconds):
    """Media the real mpv plays and seeks in: silence, 8 kHz, one byte a sample."""
    samples = 8000 * seconds
    return (b"RIFF" + struct.pack("<I", 36 + samples) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) + b"data" +
            struct.pack("<I", samples) + b"\x80" * samples)


class Played(KorvanaTest):
    """A file opened from the list is marked played, the mark kept in a file of its own; W
    takes it back; mpv, opened as the desktop's default player, leaves a resume point that the
    row says."""

    def setUp(self):
        super().setUp()
        os.makedirs(self.documents)
        for name in FILES:
            with open(os.path.join(self.documents, name), "wb") as file:
                file.write(silent_wav(60))
        self.marks = os.path.join(self.home, ".local", "state", "korvana", "played")
        self.start_window_manager()

    def start_korvana(self):
        self.korvana = self.start(os.path.join(self.work, "bin"))
        self.korvana.wait_for_window()
        self.korvana.wait_for_keyboard()

    def row_name(self, row):
        return self.korvana.tree().list().getChildAtIndex(row).name

    def wait_for_row(self, row, wanted):
        wait_until(lambda: wanted(self.row_name(row)),
                   what="row %d said otherwise than %r" % (row, self.row_name(row)))

    def test_opened_is_played_kept_and_taken_back_and_a_replaced_file_is_not(self):
        self.install_recording_handler(["audio/x-wav", "audio/vnd.wave"])
        os.makedirs(os.path.join(self.work, "bin"))
        self.start_korvana()
        self.korvana.keys("Down", "Return")
        self.wait_for_row(1, lambda name: name.startswith("Episode 1.wav, file, played, "))
        self.assertFalse("played" in self.row_name(2))
        wait_until(lambda: os.path.exists(self.marks), what="the marks saved")
        self.close_as_a_user(self.korvana)

        # Kept: the next start says it; W takes it back and says so.
        self.start_korvana()
        self.wait_for_row(1, lambda name: "played" in name)
        self.wait_for_list(self.korvana, cursor=1)  # where it was left
        self.korvana.keys("w")
        self.wait_for_row(1, lambda name: name == "mark removed. Episode 1.wav, file, 2 of 3")
        self.korvana.keys("XF86Favorites")  # a remote's Favourites key, as W
        self.wait_for_row(1, lambda name:
                          name == "marked played. Episode 1.wav, file, played, 2 of 3")
        self.close_as_a_user(self.korvana)

        # Another file put in its place is not the one played.
        with open(os.path.join(self.documents, FILES[0]), "wb") as file:
            file.write(silent_wav(30))
        self.start_korvana()
        self.wait_for_row(2, lambda name: name.startswith("Episode 2.wav"))
        time.sleep(1)  # the notes come after the names
        self.assertNotIn("played", self.row_name(1))

    def test_the_players_resume_point_is_said(self):
        # mpv, the desktop's default for these files, headless, driven as a user who stops.
        socket_path = os.path.join(self.work, "mpv.sock")
        config = os.path.join(self.session["XDG_CONFIG_HOME"], "mpv")
        os.makedirs(config)
        with open(os.path.join(config, "mpv.conf"), "w") as conf:
            conf.write("vo=null\nao=null\npause=yes\ninput-ipc-server=%s\n" % socket_path)
        with open(os.path.join(self.session["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as apps:
            apps.write("[Default Applications]\naudio/x-wav=mpv.desktop\n"
                       "audio/vnd.wave=mpv.desktop\n")
        os.makedirs(os.path.join(self.work, "bin"))
        self.start_korvana()
        self.korvana.keys("Down", "Down", "Return")
        wait_until(lambda: os.path.exists(socket_path), timeout=20, what="mpv playing")
        player = socket.socket(socket.AF_UNIX)
        wait_until(lambda: player.connect_ex(socket_path) == 0, what="mpv's socket")
        for command in (["seek", 25, "absolute"], ["quit-watch-later"]):
            player.sendall(json.dumps({"command": command}).encode() + b"\n")
            time.sleep(0.5)
        player.close()
        watch_later = os.path.join(config, "watch_later")
        wait_until(lambda: os.path.isdir(watch_later) and os.listdir(watch_later),
                   what="mpv keeping the position")
        self.korvana.keys("r")  # read the folder again
        # mpv keeps the position it was paused at: 25 s, or a frame before.
        self.wait_for_row(2, lambda name: re.fullmatch(
            r"Documents\. Episode 2\.wav, file, played, resume 0:2[45], 3 of 3", name))


if __name__ == "__main__":
    unittest.main(verbosity=2)
