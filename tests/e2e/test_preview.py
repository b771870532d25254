import hashlib
import os
import struct
import subprocess
import time
import unittest
import zlib

import harness
from harness import KorvanaTest, wait_until

BLUE, RED, GREEN = (0, 0, 255), (255, 0, 0), (0, 255, 0)


def png(path, size, colour, texts=()):
    """A PNG of one colour, with tEXt chunks as the thumbnail cache writes them."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    width, height = size
    rows = b"".join(b"\0" + bytes(colour) * width for _ in range(height))
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" +
                   chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                   b"".join(chunk(b"tEXt", key.encode() + b"\0" + value.encode())
                            for key, value in texts) +
                   chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def near(pixel, colour):
    return all(abs(a - b) < 60 for a, b in zip(pixel, colour))


class Preview(KorvanaTest):
    """P shows the entry under the cursor large beside the list, from the shared thumbnails:
    tumbler itself, started by the test's session bus, makes what the cache lacks."""

    def setUp(self):
        super().setUp()
        os.makedirs(self.documents)
        # The bus starts tumbler with its own environment: Korvana reads the cache it writes.
        self.cache = os.path.join(os.environ["HOME"], ".cache", "thumbnails")
        png(os.path.join(self.documents, "blue.png"), (400, 300), BLUE)
        subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                        "color=c=red:s=320x240:d=2", "-pix_fmt", "yuv420p",
                        os.path.join(self.documents, "red.mp4")], check=True)
        self.korvana = self.start(env={"XDG_CACHE_HOME": os.path.dirname(self.cache)})
        self.korvana.wait_for_window()
        self.korvana.wait_for_keyboard()

    def cached(self, name):
        """Where the cache keeps the thumbnail of a file of Documents, and its URI: 1024 pixels
        for a panel of 606 at scale 1."""
        uri = "file://" + os.path.join(self.documents, name)
        return (os.path.join(self.cache, "xx-large", hashlib.md5(uri.encode()).hexdigest() + ".png"),
                uri)

    def panel_middle(self):
        """The preview takes the right two fifths of the list's place."""
        left, top, width, height = self.korvana.geometry()
        list_width, list_height = width - 20, height - 128
        side = min(list_width * 2 // 5, list_height)
        return left + 10 + list_width - side // 2, top + 120 + list_height // 2

    def wait_for_preview(self, colour):
        x, y = self.panel_middle()
        self.korvana.wait_for_screen(lambda shot: near(shot.pixel(x, y), colour),
                                     what="the preview in %s" % (colour,))

    def select(self, row):
        self.korvana.keys("ctrl+Up", *(["Down"] * row))
        self.wait_for_list(self.korvana, cursor=row)

    def test_a_picture_and_a_film_are_previewed_and_the_cache_kept_for_others(self):
        self.korvana.keys("p")
        self.select(1)  # blue.png
        self.wait_for_preview(BLUE)
        self.select(2)  # red.mp4, through tumbler's video thumbnailer
        self.wait_for_preview(RED)
        self.assertTrue(os.path.exists(self.cached("red.mp4")[0]))

    def test_a_cached_thumbnail_is_used_and_a_stale_one_replaced(self):
        mtime = str(int(os.stat(os.path.join(self.documents, "blue.png")).st_mtime))
        thumbnail, uri = self.cached("blue.png")
        os.makedirs(os.path.dirname(thumbnail), exist_ok=True)
        # Green, though the picture is blue: what shows is the cache's.
        png(thumbnail, (1024, 768), GREEN, [("Thumb::URI", uri), ("Thumb::MTime", mtime)])
        self.korvana.keys("XF86AudioMedia")  # a remote's Media key, as P
        self.select(1)
        self.wait_for_preview(GREEN)
        # The file changed since: the thumbnail is made anew.
        harness.settle()  # nothing else is asked for: the green one stays
        x, y = self.panel_middle()
        self.assertTrue(near(self.korvana.screenshot().pixel(x, y), GREEN))
        png(thumbnail, (1024, 768), GREEN, [("Thumb::URI", uri), ("Thumb::MTime", "1")])
        self.korvana.keys("r")
        self.wait_for_preview(BLUE)

    def test_nothing_is_asked_for_a_file_in_memory(self):
        folder = self.folder_in_memory()  # holds clip.mp4
        # A picture tumbler would make a thumbnail of, were it asked.
        png(os.path.join(folder, "pic.png"), (400, 300), BLUE)
        self.korvana.close()
        self.korvana = self.start(env={"XDG_CACHE_HOME": os.path.dirname(self.cache)},
                                  args=(folder,))
        self.korvana.wait_for_window()
        self.korvana.wait_for_keyboard()
        self.korvana.keys("p")
        self.select(2)
        harness.settle()
        time.sleep(1)
        uri = "file://" + os.path.join(folder, "pic.png")
        self.assertFalse(any(os.path.exists(os.path.join(self.cache, flavour,
                                                         hashlib.md5(uri.encode()).hexdigest() +
                                                         ".png"))
                             for flavour in ("normal", "large", "x-large", "xx-large")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
