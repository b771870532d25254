"""A FUSE file system whose folders answer at the pace a test sets, the way a dead network
share, a sleeping disk or a slow USB stick does:

  hang/  its listing waits until the file "release" appears in the control folder, then lists
         HANG_NAMES; while it waits, the control folder holds "hang-waiting". A reader whose
         process is being killed gets EINTR, as from a hard NFS mount; without that it would
         stay in the kernel until the release, whatever signal it got
  stuck/ the same, but it waits for the release whatever happens to the reader, as sshfs and a
         python listing that just sleeps do: a process being killed stays with its reader in the
         kernel, a zombie that keeps its descriptors
  slow/  SLOW_COUNT files, each stat taking SLOW_STAT seconds; the listing gives no entry types,
         so a reader has to stat every entry to learn what it is
  fast/  FAST_NAMES, answered at once

Usage: /usr/bin/python3 hangfs.py CONTROL MOUNTPOINT -f [FUSE options]"""

import errno
import os
import signal
import stat
import sys
import time

import fuse

fuse.fuse_python_api = (0, 2)

HANG_NAMES = ["a.mkv", "b.mkv", "c.mkv", "d.mkv"]
FAST_NAMES = ["one.mkv", "two.mkv", "three.mkv"]
SLOW_COUNT = 40
SLOW_STAT = 0.05
SLOW_NAMES = ["s%02d.mkv" % index for index in range(SLOW_COUNT)]
FOLDERS = {"hang": HANG_NAMES, "stuck": HANG_NAMES, "slow": SLOW_NAMES, "fast": FAST_NAMES}
CONTENT = b"not really a film\n"
# How often a waiting listing looks for the release: short beside any time a test measures.
RELEASE_POLL = 0.01
# Entry types as a listing gives them (the upper bits of st_mode).
DT_DIR = stat.S_IFDIR >> 12
DT_REG = stat.S_IFREG >> 12
DT_UNKNOWN = 0


def attributes(mode, size, links):
    # A fixed time: a newest-first order must not depend on when the test ran.
    return fuse.Stat(st_mode=mode, st_ino=0, st_dev=0, st_nlink=links, st_uid=os.getuid(),
                     st_gid=os.getgid(), st_size=size, st_atime=1_600_000_000,
                     st_mtime=1_600_000_000, st_ctime=1_600_000_000)


def being_killed(thread):
    """Whether the thread has SIGKILL pending, as every thread of a process that ends has, or is
    gone. The kernel waits out a request already handed to the file system even then."""
    try:
        with open("/proc/%d/status" % thread) as status:
            for line in status:
                if line.startswith(("SigPnd:", "ShdPnd:")) and \
                        int(line.split()[1], 16) & (1 << (signal.SIGKILL - 1)):
                    return True
    except FileNotFoundError:
        return True
    return False


class HangFs(fuse.Fuse):
    def __init__(self, control, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.control = control

    def split(self, path):
        """(folder, name) of a path in the tree, name None for a folder; None when there is no
        such path."""
        parts = path.strip("/").split("/") if path != "/" else []
        if not parts:
            return ("", None)
        if parts[0] not in FOLDERS or len(parts) > 2:
            return None
        if len(parts) == 1:
            return (parts[0], None)
        return (parts[0], parts[1]) if parts[1] in FOLDERS[parts[0]] else None

    def getattr(self, path):
        found = self.split(path)
        if found is None:
            return -errno.ENOENT
        folder, name = found
        if name is None:
            return attributes(stat.S_IFDIR | 0o755, 0, 2)
        if folder == "slow":
            time.sleep(SLOW_STAT)
        return attributes(stat.S_IFREG | 0o644, len(CONTENT), 1)

    def wait_for_release(self, reader, heeds_kill):
        """Whether the release came; False when the reader's process is being killed first and
        the folder heeds that."""
        open(os.path.join(self.control, "hang-waiting"), "w").close()
        release = os.path.join(self.control, "release")
        while not os.path.exists(release):
            if heeds_kill and being_killed(reader):
                return False
            time.sleep(RELEASE_POLL)
        return True

    def readdir(self, path, offset):
        found = self.split(path)
        if found is None or found[1] is not None:
            return -errno.ENOTDIR
        folder = found[0]
        if folder in ("hang", "stuck") and \
                not self.wait_for_release(self.GetContext()["pid"], heeds_kill=folder == "hang"):
            return -errno.EINTR
        names = FOLDERS[folder] if folder else sorted(FOLDERS)
        kind = DT_DIR if not folder else DT_UNKNOWN if folder == "slow" else DT_REG
        return [fuse.Direntry(".", type=DT_DIR), fuse.Direntry("..", type=DT_DIR)] + \
            [fuse.Direntry(name, type=kind) for name in names]

    def open(self, path, flags):
        found = self.split(path)
        if found is None or found[1] is None:
            return -errno.ENOENT
        if flags & (os.O_WRONLY | os.O_RDWR):
            return -errno.EROFS
        return 0

    def read(self, path, size, offset):
        return CONTENT[offset:offset + size]


def main():
    control = sys.argv.pop(1)
    server = HangFs(control, usage=__doc__)
    server.parse(errex=1)
    server.main()


if __name__ == "__main__":
    main()
