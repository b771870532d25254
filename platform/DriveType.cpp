#include "platform/DriveType.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/FileNames.h"
#include "platform/PosixFiles.h"

namespace {

// Network file systems, and FUSE file systems that reach another machine. Shared folders of
// a virtual machine's host count too: the files live elsewhere.
constexpr std::string_view kRemoteTypes[] = {
    "nfs", "nfs4", "cifs", "smb3", "smbfs", "smb", "ncpfs", "ncp", "9p", "ceph", "glusterfs",
    "afs", "lustre", "davfs", "coda", "sshfs", "virtiofs", "vboxsf", "beegfs", "gpfs",
    "orangefs", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse", "fuse.s3fs", "fuse.gcsfuse",
    "fuse.curlftpfs", "fuse.smbnetfs", "fuse.glusterfs", "fuse.ceph-fuse", "fuse.davfs2",
    "fuse.goofys", "fuse.juicefs", "fuse.vmhgfs-fuse", "fuse.httpdirfs",
};

struct Mount {
  QByteArray device;  // "major:minor"
  QByteArray mountPoint;
  QByteArray type;
  QByteArray source;
};

QByteArray baseName(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// The kernel writes space, tab, newline and backslash in mountinfo as \040, \011, \012, \134.
QByteArray unescaped(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
        isOctal(field[i + 2]) && isOctal(field[i + 3])) {
      out += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool isDeviceNumber(const QByteArray& field) {
  const qsizetype colon = field.indexOf(':');
  if (colon <= 0 || colon == field.size() - 1) return false;
  return std::all_of(field.begin(), field.end(),
                     [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue": the
// optional fields before "-" vary in number.
bool parseLine(const QByteArray& line, Mount& mount) {
  const QList<QByteArray> fields = line.split(' ');
  if (fields.size() < 9) return false;
  const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
  if (separator < 0 || separator + 2 >= fields.size()) return false;
  mount.device = fields[2];
  mount.mountPoint = unescaped(fields[4]);
  mount.type = fields[separator + 1];
  mount.source = unescaped(fields[separator + 2]);
  return mount.mountPoint.startsWith('/');
}

bool holds(const QByteArray& mountPoint, const QByteArray& path) {
  return path.startsWith(mountPoint) &&
         (mountPoint.endsWith('/') || path.size() == mountPoint.size() ||
          path[mountPoint.size()] == '/');
}

DriveKind blockDeviceKind(const Mount& mount, const QByteArray& sysRoot) {
  const QByteArray root = realPathBytes(sysRoot);
  if (root.isEmpty()) return DriveKind::Unknown;
  QByteArray device;
  if (isDeviceNumber(mount.device)) device = realPathBytes(root + "/dev/block/" + mount.device);
  // btrfs and the like report an anonymous device number; their source names the device.
  const QByteArray sourceName = baseName(mount.source);
  if (device.isEmpty() && mount.source.startsWith("/dev/") && !sourceName.isEmpty() &&
      !sourceName.startsWith('.'))
    device = realPathBytes(root + "/class/block/" + sourceName);
  if (device.isEmpty()) return DriveKind::Unknown;

  if (baseName(device).startsWith("sr")) return DriveKind::CdRom;
  // Only the part below the sys root, whose own name may contain anything.
  const QByteArray below = device.startsWith(root + '/') ? device.mid(root.size()) : device;
  if (below.contains("/usb")) return DriveKind::Removable;
  // A partition has no "removable" of its own; its disk's is the one that counts.
  const bool partition = ::access((device + "/partition").constData(), F_OK) == 0;
  const std::optional<QByteArray> flag =
      readFileBytes((partition ? parentPathBytes(device) : device) + "/removable");
  if (!flag) return DriveKind::Unknown;
  const QByteArray removable = flag->trimmed();
  if (removable == "1") return DriveKind::Removable;
  if (removable == "0") return DriveKind::Fixed;
  return DriveKind::Unknown;
}

DriveKind kindOf(const Mount& mount, const QByteArray& sysRoot) {
  const std::string_view type(mount.type.constData(), size_t(mount.type.size()));
  if (std::find(std::begin(kRemoteTypes), std::end(kRemoteTypes), type) != std::end(kRemoteTypes))
    return DriveKind::Remote;
  if (type == "tmpfs" || type == "ramfs") return DriveKind::RamDisk;
  if ((type == "iso9660" || type == "udf") && baseName(mount.source).startsWith("sr"))
    return DriveKind::CdRom;
  return blockDeviceKind(mount, sysRoot);
}

// Where the entry itself lies: its folder with links, "." and ".." resolved, and its own name as
// it stands, so that a link is judged by the mount that holds it, not by where it points.
QByteArray entryLocation(QByteArray absolute) {
  while (absolute.size() > 1 && absolute.endsWith('/')) absolute.chop(1);
  const auto resolved = [](const QByteArray& path) {
    const QByteArray real = realPathBytes(path);
    return real.isEmpty() ? lexicallyCleanPath(path) : real;
  };
  const QByteArray name = absolute.mid(absolute.lastIndexOf('/') + 1);
  if (name.isEmpty() || name == "." || name == "..") return resolved(absolute);
  const QByteArray folder = resolved(parentPathBytes(absolute));
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

Drive classifyDrive(const QString& path, const QString& mountInfo, const QString& sysRoot) {
  Drive drive;
  QByteArray target = encodeFileName(path);
  if (target.isEmpty() || target.contains('\0')) return drive;
  target = absolutePathBytes(target);
  if (target.isEmpty()) return drive;
  target = entryLocation(target);

  const std::optional<QByteArray> table = readFileBytes(encodeFileName(mountInfo));
  if (!table) return drive;
  Mount best;
  bool found = false;
  for (const QByteArray& line : table->split('\n')) {
    Mount mount;
    if (!parseLine(line, mount) || !holds(mount.mountPoint, target)) continue;
    // Among equal mount points the later line wins: the later mount hides the earlier.
    if (!found || mount.mountPoint.size() >= best.mountPoint.size()) {
      best = mount;
      found = true;
    }
  }
  if (!found) return drive;
  drive.mountPoint = decodeFileName(best.mountPoint);
  drive.kind = kindOf(best, encodeFileName(sysRoot));
  return drive;
}
