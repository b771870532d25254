"""Installs Korvana as a distribution would and looks at the result with the distribution's
tools: Layout installs the build tree (KORVANA_BUILD_DIR) into a temporary DESTDIR, Package
builds the Debian package with tools/make-deb."""

import gzip
import io
import os
import re
import shutil
import struct
import subprocess
import tarfile
import tempfile
import time
import unittest
from xml.etree import ElementTree

from gi.repository import GLib

SOURCE = os.environ["KORVANA_SOURCE_DIR"]
BUILD = os.environ["KORVANA_BUILD_DIR"]
ICON_SIZES = (48, 64, 128, 256)
METAINFO = "share/metainfo/io.github.korvana.Korvana.metainfo.xml"
# "Open in Korvana" for folders, where each file manager looks.
FILE_MANAGER_ACTION = "share/file-manager/actions/korvana.desktop"  # libfm, Caja
NEMO_ACTION = "share/nemo/actions/korvana.nemo_action"
SERVICE_MENU = "share/kio/servicemenus/korvana.desktop"  # Dolphin
OPEN_IN_KORVANA = {"en": "Open in Korvana", "ja": "Korvanaで開く"}
# Where the freedesktop specifications and man look, below the prefix.
FILES = ["bin/korvana",
         "share/applications/korvana.desktop",
         FILE_MANAGER_ACTION,
         NEMO_ACTION,
         SERVICE_MENU,
         "share/icons/hicolor/scalable/apps/korvana.svg",
         METAINFO,
         "share/man/man1/korvana.1.gz",
         "share/doc/korvana/copyright",
         "share/doc/korvana/changelog.gz"] + [
         "share/icons/hicolor/%dx%d/apps/korvana.png" % (size, size) for size in ICON_SIZES]


def run(*args, **kwargs):
    kwargs.setdefault("text", True)
    return subprocess.run(args, capture_output=True, **kwargs)


def desktop_entry(path):
    with open(path, encoding="utf-8") as file:
        return dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)


def key_file(path):
    keys = GLib.KeyFile()
    keys.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    return keys


def plain_env(home, **variables):
    """A session of no desktop environment, with private XDG folders under home."""
    return dict(PATH=os.environ["PATH"], HOME=home,
                XDG_CONFIG_HOME=os.path.join(home, "config"),
                XDG_CONFIG_DIRS=os.path.join(home, "etc-xdg"),
                XDG_DATA_HOME=os.path.join(home, "data"), **variables)


# A file manager as its package installs it: the desktop's application for folders.
FILE_MANAGER = "pcmanfm-qt.desktop"
FILE_MANAGER_ENTRY = ("[Desktop Entry]\nType=Application\nName=PCManFM-Qt\n"
                      "Exec=pcmanfm-qt %U\nMimeType=inode/directory;\n")


def folder_opener(root, prefix, system):
    """What xdg-open hands a folder to on a desktop xdg-mime knows nothing of, with Korvana's
    tree (root + prefix, installed or not yet) beside the system's share folder, and the
    desktop database brought up to date as a package's installation does."""
    share = os.path.join(root + prefix, "share")
    data_dirs = list(dict.fromkeys([share, system]))  # as XDG_DATA_DIRS lists /usr/local first
    for folder in data_dirs:
        if os.path.isdir(os.path.join(folder, "applications")):
            run("update-desktop-database", os.path.join(folder, "applications"), check=True)
    env = plain_env(os.path.join(root, "home"), XDG_DATA_DIRS=":".join(data_dirs))
    env["PATH"] = os.path.join(root + prefix, "bin") + ":" + env["PATH"]
    return run("xdg-mime", "query", "default", "inode/directory", env=env,
               check=True).stdout.strip(), env


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", path
    return struct.unpack(">II", header[16:24])


def pixel(path, x, y):
    return run("convert", path, "-format", "%%[pixel:p{%d,%d}]" % (x, y), "info:",
               check=True).stdout


class Layout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.TemporaryDirectory()
        installed = run("cmake", "--install", BUILD, "--prefix", "/usr",
                        env=dict(os.environ, DESTDIR=cls.destdir.name))
        assert installed.returncode == 0, installed.stdout + installed.stderr
        cls.usr = os.path.join(cls.destdir.name, "usr")
        cls.entry_path = os.path.join(cls.usr, "share/applications/korvana.desktop")
        cls.entry = desktop_entry(cls.entry_path)

    @classmethod
    def tearDownClass(cls):
        cls.destdir.cleanup()

    def path(self, relative):
        return os.path.join(self.usr, relative)

    def test_every_file_is_where_it_is_looked_for(self):
        for relative in FILES:
            self.assertTrue(os.path.isfile(self.path(relative)), relative)
        self.assertTrue(os.access(self.path("bin/korvana"), os.X_OK))

    def test_each_icon_is_as_large_as_its_folder_says(self):
        for size in ICON_SIZES:
            self.assertEqual(
                png_size(self.path("share/icons/hicolor/%dx%d/apps/korvana.png" % (size, size))),
                (size, size))

    def test_the_icon_is_the_window_icon(self):
        # Points well inside the window icon's shapes (ui/Pictures.cpp) on its 64x64 canvas.
        icon = self.path("share/icons/hicolor/64x64/apps/korvana.png")
        self.assertEqual(pixel(icon, 30, 32), "srgba(46,158,88,1)")  # the triangle
        self.assertEqual(pixel(icon, 10, 32), "srgba(16,48,64,1)")  # the rounded square
        self.assertEqual(pixel(icon, 0, 32), "srgba(0,0,0,0)")
        self.assertEqual(pixel(icon, 3, 3), "srgba(0,0,0,0)")  # outside the rounded corner

    def test_the_desktop_entry_and_the_metainfo_name_the_installed_files(self):
        self.assertTrue(os.access(self.path("bin/" + self.entry["Exec"].split()[0]), os.X_OK))
        for folder in ["scalable"] + ["%dx%d" % (size, size) for size in ICON_SIZES]:
            icons = os.listdir(self.path("share/icons/hicolor/%s/apps" % folder))
            self.assertEqual([os.path.splitext(name)[0] for name in icons], [self.entry["Icon"]])
        metainfo = ElementTree.parse(self.path(METAINFO))
        self.assertEqual(metainfo.find("launchable").text,
                         os.path.basename(self.entry_path))
        self.assertEqual(metainfo.find("provides/binary").text, "korvana")

    def test_the_installed_program_shows_the_entrys_class_and_keeps_its_settings_apart(self):
        read_fd, write_fd = os.pipe()
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp"],
                                  pass_fds=[write_fd], stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as number:
            env = dict(os.environ, DISPLAY=":" + number.readline().strip())
        program = subprocess.Popen([self.path("bin/korvana")], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 20
            while not (window := run("xdotool", "search", "--onlyvisible", "--pid",
                                     str(program.pid), env=env).stdout.split()):
                # Only one copy runs for each user: another one running makes this one leave.
                self.assertIsNone(program.poll(), "korvana ended without a window")
                self.assertLess(time.monotonic(), deadline, "no window shown")
                time.sleep(0.1)
            wm_class = run("xprop", "-id", window[0], "WM_CLASS", env=env, check=True).stdout
            # WM_CLASS(STRING) = "instance", "class"
            self.assertEqual(wm_class.split('"')[3], self.entry["StartupWMClass"])
        finally:
            program.terminate()  # as at a logout: the program saves its settings
            ended = program.wait()
            server.terminate()
            server.wait()
        self.assertEqual(ended, 0)
        # An installed copy never writes beside itself, even run as root.
        self.assertEqual(os.listdir(self.path("bin")), ["korvana"])
        settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "korvana", "korvana.ini")
        with open(settings, encoding="utf-8") as file:
            self.assertIn("[Setting]", file.read())

    def test_the_desktop_entry_and_the_metainfo_speak_japanese_too(self):
        japanese = re.compile("[\u3040-\u30ff\u4e00-\u9fff]")
        for key in ["GenericName", "Comment", "Keywords"]:
            self.assertRegex(self.entry.get(key + "[ja]", ""), japanese, key)
        metainfo = ElementTree.parse(self.path(METAINFO)).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        for tag in ["summary", "description/p"]:
            texts = [element.text for element in metainfo.findall(tag)
                     if element.get(lang) == "ja"]
            self.assertTrue(texts and all(japanese.search(text) for text in texts), tag)

    def test_installing_never_changes_what_opens_a_folder(self):
        # Korvana beside the file manager in /usr, as its package goes, or in /usr/local,
        # which XDG_DATA_DIRS lists before /usr.
        for prefix in ("/usr", "/usr/local"):
            with self.subTest(prefix=prefix), tempfile.TemporaryDirectory() as root:
                system = os.path.join(root, "usr/share")
                os.makedirs(os.path.join(system, "applications"))
                with open(os.path.join(system, "applications", FILE_MANAGER), "w") as entry:
                    entry.write(FILE_MANAGER_ENTRY)
                before, _ = folder_opener(root, prefix, system)
                installed = run("cmake", "--install", BUILD, "--prefix", prefix,
                                env=dict(os.environ, DESTDIR=root))
                self.assertEqual(installed.returncode, 0, installed.stderr)
                after, env = folder_opener(root, prefix, system)
                self.assertEqual((before, after), (FILE_MANAGER, FILE_MANAGER))
                # Only the user's own choice makes it Korvana.
                run("xdg-mime", "default", "korvana.desktop", "inode/directory", env=env,
                    check=True)
                self.assertEqual(folder_opener(root, prefix, system)[0], "korvana.desktop")

    def test_libfm_offers_open_in_korvana_for_one_folder_and_runs_it_on_that_folder(self):
        # PCManFM's own library finds, names and starts the action, as its context menu does,
        # with a stand-in korvana that writes down what it was given.
        with tempfile.TemporaryDirectory() as work:
            helper = os.path.join(work, "fm_actions")
            flags = run("pkg-config", "--cflags", "--libs", "libfm", check=True).stdout.split()
            run("cc", "-o", helper, os.path.join(SOURCE, "tests/install/fm_actions.c"), *flags,
                check=True)
            os.mkdir(os.path.join(work, "bin"))
            received = os.path.join(work, "received")
            with open(os.path.join(work, "bin/korvana"), "w") as stand_in:
                stand_in.write('#!/bin/sh\nprintf "%%s\\n" "$@" > %s.new\nmv %s.new %s\n'
                               % (received, received, received))
            os.chmod(os.path.join(work, "bin/korvana"), 0o755)
            folder = os.path.join(work, "Bob's Music")
            os.mkdir(folder)
            song = os.path.join(work, "song.mp3")
            open(song, "w").close()
            env = plain_env(os.path.join(work, "home"), LANG="ja_JP.UTF-8",
                            XDG_DATA_DIRS=os.path.join(self.usr, "share"))
            env["PATH"] = os.path.join(work, "bin") + ":" + env["PATH"]
            for selection, offered in (([folder], [OPEN_IN_KORVANA["ja"]]),
                                       ([song], []),
                                       ([folder, work], [])):
                shown = run(helper, *selection, env=env)
                self.assertEqual((shown.returncode, shown.stdout.splitlines()), (0, offered),
                                 selection)
            self.assertEqual(run(helper, "--run", folder, env=env).returncode, 0)
            deadline = time.monotonic() + 10
            while not os.path.exists(received):
                self.assertLess(time.monotonic(), deadline, "korvana not started")
                time.sleep(0.05)
            with open(received, encoding="utf-8") as arguments:
                self.assertEqual(arguments.read().splitlines(), [folder])
        # libfm takes an entry without Type for an action; PCManFM-Qt's libfm-qt does not.
        self.assertEqual(
            key_file(self.path(FILE_MANAGER_ACTION)).get_string("Desktop Entry", "Type"), "Action")

    def test_nemo_and_dolphin_offer_open_in_korvana_for_one_folder(self):
        nemo = key_file(self.path(NEMO_ACTION))
        # Nemo needs Name, Exec, Selection and Extensions or Mimetypes; "s" is one selected.
        self.assertEqual((nemo.get_string("Nemo Action", "Selection"),
                          nemo.get_string_list("Nemo Action", "Extensions")), ("s", ["dir"]))
        dolphin = key_file(self.path(SERVICE_MENU))
        entry = "Desktop Entry"
        self.assertEqual(dolphin.get_string(entry, "Type"), "Service")
        self.assertIn("KonqPopupMenu/Plugin",
                      dolphin.get_string(entry, "X-KDE-ServiceTypes").split(","))
        self.assertEqual(dolphin.get_string_list(entry, "MimeType"), ["inode/directory"])
        self.assertEqual(dolphin.get_string(entry, "X-KDE-RequiredNumberOfUrls"), "1")
        (action,) = dolphin.get_string_list(entry, "Actions")
        # Nemo's path of the selection is %F (its %f is the display name), KIO's is %f.
        for keys, group, field in ((nemo, "Nemo Action", "%F"),
                                   (dolphin, "Desktop Action " + action, "%f")):
            program, argument = keys.get_string(group, "Exec").split()
            self.assertEqual((shutil.which(program, path=self.path("bin")), argument),
                             (self.path("bin/korvana"), field))
            self.assertEqual({language: keys.get_locale_string(group, "Name", language)
                              for language in OPEN_IN_KORVANA}, OPEN_IN_KORVANA)

    def test_the_desktop_entry_is_valid(self):
        checked = run("desktop-file-validate", self.entry_path)
        self.assertEqual((checked.returncode, checked.stdout + checked.stderr), (0, ""))

    def test_the_metainfo_is_valid(self):
        checked = run("appstreamcli", "validate", "--no-net", self.path(METAINFO))
        self.assertEqual(checked.returncode, 0, checked.stdout)
        self.assertNotRegex(checked.stdout, r"(?m)^[EW]:")

    def test_the_man_page_formats_without_warnings(self):
        shown = run("man", "--warnings", "-l", self.path("share/man/man1/korvana.1.gz"),
                    env=dict(os.environ, MANPAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual((shown.returncode, shown.stderr), (0, ""))
        self.assertIn("XDG_CONFIG_HOME", shown.stdout)
        # The key table is README's; groff spreads a justified line's blanks from either end.
        self.assertRegex(shown.stdout, r"\n {7}Ctrl\+Z +Undoes +the +last +move")


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        made = run(os.path.join(SOURCE, "tools/make-deb"), os.path.join(BUILD, "deb"))
        assert made.returncode == 0, made.stdout + made.stderr
        cls.deb = made.stdout.splitlines()[-1]

    def field(self, name):
        return run("dpkg-deb", "--field", self.deb, name, check=True).stdout.strip()

    def test_it_depends_on_qt_and_on_what_the_program_runs_and_draws_with(self):
        depends = [item.split()[0] for item in self.field("Depends").split(", ")]
        # SDL is loaded when the pads start: no library dependency finds it.
        for package in ("shared-mime-info", "fonts-ipafont-gothic", "fonts-dejavu-core",
                        "libsdl2-2.0-0"):
            self.assertIn(package, depends)
        self.assertIn("libqt6widgets6", depends)  # found by dpkg-shlibdeps

    def test_it_holds_the_installed_files_owned_by_root(self):
        tar = run("dpkg-deb", "--fsys-tarfile", self.deb, check=True, text=False).stdout
        with tarfile.open(fileobj=io.BytesIO(tar)) as archive:
            members = {member.name: member for member in archive.getmembers()}
            for relative in FILES:
                self.assertIn("./usr/" + relative, members)
            self.assertEqual({(m.uid, m.gid) for m in members.values()}, {(0, 0)})
            self.assertEqual(members["./usr/bin/korvana"].mode, 0o755)
            changelog = gzip.decompress(
                archive.extractfile("./usr/share/doc/korvana/changelog.gz").read()).decode()
        self.assertEqual(re.match(r"korvana \(([^)]+)\)", changelog).group(1),
                         self.field("Version"))

    def test_lintian_finds_no_error(self):
        checked = run("lintian", self.deb)
        self.assertEqual(checked.returncode, 0, checked.stderr)
        self.assertNotRegex(checked.stdout, r"(?m)^E:")


if __name__ == "__main__":
    unittest.main(verbosity=2)
