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
#include "platform/MountTable.h"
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

QByteArray baseName(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

bool isDeviceNumber(const QByteArray& field) {
  const qsizetype colon = field.indexOf(':');
  if (colon <= 0 || colon == field.size() - 1) return false;
  return std::all_of(field.begin(), field.end(),
                     [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
}


// The device a /dev path names: its kernel name, or for /dev/mapper/NAME the device-mapper
// device of that name (dm-N); empty when the sys tree has none.
QByteArray deviceOfSource(const QByteArray& source, const QByteArray& root) {
  if (!source.startsWith("/dev/")) return {};
  const QByteArray name = baseName(source);
  if (name.isEmpty() || name.startsWith('.')) return {};
  if (source.startsWith("/dev/mapper/")) {
    for (const QByteArray& candidate : folderEntryNames(root + "/class/block")) {
      const std::optional<QByteArray> dmName =
          readFileBytes(root + "/class/block/" + candidate + "/dm/name");
      if (dmName && dmName->trimmed() == name)
        return realPathBytes(root + "/class/block/" + candidate);
    }
    return {};
  }
  QByteArray device = realPathBytes(root + "/class/block/" + name);
  if (device.isEmpty()) {
    // A link such as /dev/disk/by-uuid/…, on the machine itself.
    const QByteArray node = realPathBytes(source);
    if (node.startsWith("/dev/")) device = realPathBytes(root + "/class/block/" + baseName(node));
  }
  return device;
}

// The devices of a ZFS pool, which sysfs does not link: udev records each member's pool as
// its file system label.
QList<QByteArray> zfsPoolDevices(const QByteArray& dataset, const QByteArray& root,
                                 const QByteArray& udevData) {
  const qsizetype slash = dataset.indexOf('/');
  const QByteArray pool = slash < 0 ? dataset : dataset.left(slash);
  QList<QByteArray> devices;
  for (const QByteArray& entry : folderEntryNames(udevData)) {
    if (!entry.startsWith('b') || !isDeviceNumber(entry.mid(1))) continue;
    const std::optional<QByteArray> record = readFileBytes(udevData + '/' + entry);
    if (!record) continue;
    const QList<QByteArray> lines = record->split('\n');
    if (lines.contains("E:ID_FS_TYPE=zfs_member") && lines.contains("E:ID_FS_LABEL=" + pool))
      devices.append(realPathBytes(root + "/dev/block/" + entry.mid(1)));
  }
  return devices;
}

// The block devices a mount sits on: the device of its number where the kernel gives a real one;
// else what its source names (bcachefs: several, "a:b"); for btrfs, every device of the file
// system that holds the named one; for ZFS, the pool's members.
QList<QByteArray> mountDevices(const Mount& mount, const QByteArray& root,
                               const QByteArray& udevData) {
  if (mount.type == "zfs") return zfsPoolDevices(mount.source, root, udevData);
  if (isDeviceNumber(mount.device)) {
    const QByteArray device = realPathBytes(root + "/dev/block/" + mount.device);
    if (!device.isEmpty()) return {device};
  }
  QList<QByteArray> devices;
  const QList<QByteArray> sources =
      mount.type == "bcachefs" ? mount.source.split(':') : QList<QByteArray>{mount.source};
  for (const QByteArray& source : sources)
    if (const QByteArray device = deviceOfSource(source, root); !device.isEmpty())
      devices.append(device);
  if (mount.type == "btrfs" && devices.size() == 1) {
    for (const QByteArray& uuid : folderEntryNames(root + "/fs/btrfs")) {
      const QByteArray members = root + "/fs/btrfs/" + uuid + "/devices";
      QList<QByteArray> all;
      for (const QByteArray& member : folderEntryNames(members))
        all.append(realPathBytes(members + '/' + member));
      if (all.contains(devices.first())) return all;
    }
  }
  return devices;
}

// The disks under a device: device-mapper and md devices name theirs in slaves/.
void collectDisks(const QByteArray& device, const QByteArray& root, QList<QByteArray>& disks,
                  int depth = 0) {
  const QList<QByteArray> slaves = folderEntryNames(device + "/slaves");
  if (slaves.isEmpty() || depth > 16) {
    disks.append(device);
    return;
  }
  for (const QByteArray& slave : slaves)
    collectDisks(realPathBytes(device + "/slaves/" + slave), root, disks, depth + 1);
}

DriveKind diskKind(const QByteArray& device, const QByteArray& root) {
  if (device.isEmpty()) return DriveKind::Unknown;
  const QByteArray name = baseName(device);
  if (name.startsWith("sr")) return DriveKind::CdRom;
  if (name.startsWith("zram")) return DriveKind::RamDisk;
  // A card in a built-in reader: the kernel calls the slot fixed, the card is not.
  if (name.startsWith("mmcblk")) return DriveKind::Removable;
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

// Every disk under the mount counts: one removable or on USB makes it removable, one that
// cannot be told makes it unknown. A ZFS pool whose members are not known is taken as local.
DriveKind blockDeviceKind(const Mount& mount, const SystemTables& tables) {
  const QByteArray root = realPathBytes(encodeFileName(tables.sysRoot));
  if (root.isEmpty()) return DriveKind::Unknown;
  QList<QByteArray> disks;
  for (const QByteArray& device : mountDevices(mount, root, encodeFileName(tables.udevData)))
    collectDisks(device, root, disks);
  if (disks.isEmpty()) return mount.type == "zfs" ? DriveKind::Fixed : DriveKind::Unknown;
  QList<DriveKind> kinds;
  for (const QByteArray& disk : disks) kinds.append(diskKind(disk, root));
  for (const DriveKind first : {DriveKind::Removable, DriveKind::Unknown, DriveKind::CdRom,
                                DriveKind::RamDisk})
    if (kinds.contains(first)) return first;
  return DriveKind::Fixed;
}

DriveKind kindOf(const Mount& mount, const SystemTables& tables) {
  const std::string_view type(mount.type.constData(), size_t(mount.type.size()));
  if (std::find(std::begin(kRemoteTypes), std::end(kRemoteTypes), type) != std::end(kRemoteTypes))
    return DriveKind::Remote;
  if (type == "tmpfs" || type == "ramfs") return DriveKind::RamDisk;
  if ((type == "iso9660" || type == "udf") && baseName(mount.source).startsWith("sr"))
    return DriveKind::CdRom;
  return blockDeviceKind(mount, tables);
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

Drive classifyDrive(const QString& path, const SystemTables& tables) {
  Drive drive;
  QByteArray target = encodeFileName(path);
  if (target.isEmpty() || target.contains('\0')) return drive;
  target = absolutePathBytes(target);
  if (target.isEmpty()) return drive;
  target = entryLocation(target);

  const std::optional<QByteArray> table = readFileBytes(encodeFileName(tables.mountInfo));
  if (!table) return drive;
  const std::optional<Mount> mount = mountHolding(*table, target);
  if (!mount) return drive;
  drive.mountPoint = decodeFileName(mount->mountPoint);
  drive.kind = kindOf(*mount, tables);
  return drive;
}
