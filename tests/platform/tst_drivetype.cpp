#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "platform/DriveType.h"

Q_DECLARE_METATYPE(DriveKind)

const char* kindName(DriveKind kind) {
  static const char* const kNames[] = {"Fixed",  "Removable", "Remote",
                                       "CdRom",  "RamDisk",   "Unknown"};
  return kNames[int(kind)];
}

// Found by QCOMPARE, which frees the copy.
char* toString(DriveKind kind) { return qstrdup(kindName(kind)); }

namespace {

// One virtio disk with a partition, a card reader disk, a USB stick and an optical drive,
// linked from dev/block and class/block the way the kernel links them.
struct SysEntry {
  const char* device;  // below devices/
  const char* number;  // major:minor
  const char* removable;
  bool partition;
};

const SysEntry kSysTree[] = {
    {"pci0000:00/0000:00:05.0/virtio1/block/vda", "254:0", "0", false},
    {"pci0000:00/0000:00:05.0/virtio1/block/vda/vda1", "254:1", nullptr, true},
    {"platform/reader/host2/block/sdb", "8:16", "1", false},
    {"platform/reader/host2/block/sdb/sdb1", "8:17", nullptr, true},
    {"pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdc", "8:32", "0",
     false},
    {"pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/sdc/sdc1", "8:33",
     nullptr, true},
    {"pci0000:00/0000:00:1f.2/ata2/host1/target1:0:0/1:0:0:0/block/sr0", "11:0", "1", false},
    // Two SATA disks, an NVMe disk, a USB disk, a built-in card reader, zram, device-mapper.
    {"pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda", "8:0", "0", false},
    {"pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda1", "8:1", nullptr, true},
    {"pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda2", "8:2", nullptr, true},
    {"pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda3", "8:3", nullptr, true},
    {"pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sde", "8:64", "0", false},
    {"pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sde/sde1", "8:65", nullptr, true},
    {"pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sde/sde2", "8:66", nullptr, true},
    {"pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", "259:0", "0", false},
    {"pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1/nvme0n1p2", "259:2", nullptr, true},
    {"pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block/sdf", "8:80", "0",
     false},
    {"pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block/sdf/sdf1", "8:81",
     nullptr, true},
    {"pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block/sdf/sdf2", "8:82",
     nullptr, true},
    {"platform/soc/mmc0/mmc0:0001/block/mmcblk0", "179:0", "0", false},
    {"platform/soc/mmc0/mmc0:0001/block/mmcblk0/mmcblk0p1", "179:1", nullptr, true},
    {"virtual/block/zram0", "252:0", "0", false},
    {"virtual/block/dm-0", "253:0", "0", false},
    {"virtual/block/dm-1", "253:1", "0", false},
    {"virtual/block/dm-2", "253:2", "0", false},
    {"virtual/block/dm-3", "253:3", "0", false},
};

// Device-mapper devices: name, and the devices they sit on (below devices/block/ names).
struct MappedDevice {
  const char* device;
  const char* name;
  const char* slave;  // a device's path below devices/
};

const MappedDevice kMapped[] = {
    {"dm-0", "luks-2f1a", "pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1/nvme0n1p2"},
    {"dm-2", "luks-lvm", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda2"},
    {"dm-1", "vg-root", "virtual/block/dm-2"},
    {"dm-3", "luks-usb",
     "pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block/sdf/sdf2"},
};

// udev's records of block devices: ZFS pool members carry their pool as the label.
const char* const kUdevRecords[][2] = {
    {"b259:2", "S:disk/by-id/nvme-x-part2\nE:ID_FS_TYPE=zfs_member\nE:ID_FS_LABEL=tank\n"},
    {"b8:65", "E:ID_FS_TYPE=zfs_member\nE:ID_FS_LABEL=tank\n"},
    {"b8:66", "E:ID_FS_TYPE=zfs_member\nE:ID_FS_LABEL=usbtank\n"},
    {"b8:81", "E:ID_FS_TYPE=zfs_member\nE:ID_FS_LABEL=usbtank\n"},
    {"b8:1", "E:ID_FS_TYPE=ntfs\nE:ID_FS_LABEL=tank\n"},
    {"c4:1", "E:ID_FS_TYPE=zfs_member\nE:ID_FS_LABEL=tank\n"},
};

// btrfs file systems and their member devices (below devices/).
const char* const kBtrfsSingle[] = {"virtual/block/dm-0"};
const char* const kBtrfsPair[] = {
    "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda/sda3",
    "pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sde/sde1"};
const char* const kBtrfsWithUsb[] = {
    "pci0000:00/0000:00:17.0/ata3/host2/target2:0:0/2:0:0:0/block/sde/sde2",
    "pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/host7/target7:0:0/7:0:0:0/block/sdf/sdf1"};

// The separator "-" comes after a varying number of optional fields.
const char kMountInfo[] =
    "22 28 0:21 / /proc rw,relatime shared:12 - proc proc rw\n"
    "28 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "30 28 0:40 / /srv/nfs rw shared:20 - nfs4 server:/export rw,vers=4.2\n"
    "31 28 0:41 / /mnt/share rw - cifs //host/share rw\n"
    "32 28 0:42 / /home/u/remote rw,nosuid shared:5 master:3 - fuse.sshfs u@host: rw\n"
    "33 28 0:43 / /run/ram rw - tmpfs tmpfs rw\n"
    "34 28 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
    "35 28 11:0 / /media/dvd ro - udf /dev/cdrom ro\n"
    "36 28 8:17 / /media/my\\040disk rw - vfat /dev/sdb1 rw\n"
    "37 28 8:33 / /media/stick rw - ext4 /dev/sdc1 rw\n"
    "38 28 254:1 / /data rw - ext4 /dev/vda1 rw\n"
    "39 38 8:17 / /data/inner rw - vfat /dev/sdb1 rw\n"
    "40 28 0:44 / /var/lib/box rw - overlay overlay rw,lowerdir=/a,upperdir=/b\n"
    "41 28 0:33 / /btr rw - btrfs /dev/vda1 rw\n"
    "42 28 259:7 / /nvme rw - ext4 /dev/nvme0n1p7 rw\n"
    "43 28 0:45 / /shadow rw - tmpfs tmpfs rw\n"
    "44 28 254:1 / /shadow rw - ext4 /dev/vda1 rw\n"
    "45 28 0:46 / /fuse rw - fuse.encfs encfs rw\n"
    "60 28 0:50 / /crypt rw - btrfs /dev/mapper/luks-2f1a rw\n"
    "61 28 253:1 / /lvm rw - ext4 /dev/mapper/vg-root rw\n"
    "62 28 0:51 / /pool rw - btrfs /dev/sda3 rw\n"
    "63 28 0:52 / /usbpool rw - btrfs /dev/sde2 rw\n"
    "64 28 0:53 / /bcache rw - bcachefs /dev/sda1:/dev/sde1 rw\n"
    "65 28 8:1 / /win rw - ntfs3 /dev/sda1 rw\n"
    "66 28 0:54 / /win-3g rw - fuseblk /dev/sda1 rw\n"
    "67 28 8:82 / /usbwin rw - ntfs3 /dev/sdf2 rw\n"
    "68 28 0:55 / /usbwin-3g rw - fuseblk /dev/sdf2 rw\n"
    "69 28 179:1 / /sdcard rw - vfat /dev/mmcblk0p1 rw\n"
    "70 28 252:0 / /zram rw - ext4 /dev/zram0 rw\n"
    "71 28 0:56 / /cloud rw - fuse.rclone drive: rw\n"
    "72 28 0:57 / /smb rw - smb3 //host/share rw\n"
    "73 28 0:58 / /dav rw - davfs https://host/dav rw\n"
    "74 28 0:59 / /nfs4 rw - nfs4 host:/export rw\n"
    "75 28 253:3 / /usbcrypt rw - ext4 /dev/mapper/luks-usb rw\n"
    "76 28 0:60 / /tank/media rw - zfs tank/media rw\n"
    "77 28 0:61 / /usbtank rw - zfs usbtank rw\n"
    "78 28 0:62 / /ghost rw - zfs ghost/data rw\n";

bool writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

class TestDriveType : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void classifies_data();
  void classifies();
  void realMachine();

 private:
  QTemporaryDir fDir;
  QString fReal;  // fDir without links
  QString fSys;
  QString fUdev;
};

void TestDriveType::initTestCase() {
  QVERIFY(fDir.isValid());
  fSys = fDir.filePath(QStringLiteral("sys"));
  for (const SysEntry& entry : kSysTree) {
    const QString device = fSys + "/devices/" + entry.device;
    QVERIFY(QDir().mkpath(device));
    if (entry.removable) QVERIFY(writeFile(device + "/removable", entry.removable));
    if (entry.partition) QVERIFY(writeFile(device + "/partition", "1\n"));
    const QByteArray target = QByteArray("../../devices/") + entry.device;
    const QString name = QString::fromLatin1(entry.device).section('/', -1);
    for (const QString& link :
         {fSys + "/dev/block/" + entry.number, fSys + "/class/block/" + name}) {
      QVERIFY(QDir().mkpath(link.section('/', 0, -2)));
      QCOMPARE(::symlink(target.constData(), QFile::encodeName(link).constData()), 0);
    }
  }
  for (const MappedDevice& mapped : kMapped) {
    const QString device = fSys + "/devices/virtual/block/" + mapped.device;
    QVERIFY(QDir().mkpath(device + "/dm") && QDir().mkpath(device + "/slaves"));
    QVERIFY(writeFile(device + "/dm/name", QByteArray(mapped.name) + '\n'));
    const QString slave = QString::fromLatin1(mapped.slave);
    QVERIFY(QFile::link(fSys + "/devices/" + slave, device + "/slaves/" + slave.section('/', -1)));
  }
  const auto btrfs = [&](const char* uuid, const auto& members) {
    const QString folder = fSys + "/fs/btrfs/" + uuid + "/devices";
    QVERIFY(QDir().mkpath(folder));
    for (const char* member : members) {
      const QString path = QString::fromLatin1(member);
      QVERIFY(QFile::link(fSys + "/devices/" + path, folder + '/' + path.section('/', -1)));
    }
  };
  btrfs("6f0c", kBtrfsSingle);
  btrfs("8a41", kBtrfsPair);
  btrfs("93d2", kBtrfsWithUsb);
  fUdev = fDir.filePath(QStringLiteral("udev"));
  QVERIFY(QDir().mkpath(fUdev));
  for (const auto& record : kUdevRecords)
    QVERIFY(writeFile(fUdev + '/' + record[0], record[1]));
  // A mount on a real folder, reached through a link that only realpath resolves.
  fReal = QFileInfo(fDir.path()).canonicalFilePath();
  QVERIFY(QDir().mkpath(fReal + "/net"));
  QVERIFY(writeFile(fReal + "/net/file", "x"));
  QVERIFY(QFile::link(fReal + "/net", fReal + "/alias"));
  QVERIFY(writeFile(fReal + "/local.mp4", "x"));
  QVERIFY(QFile::link(fReal + "/local.mp4", fReal + "/net/link-out.mp4"));
  QVERIFY(QFile::link(fReal + "/net/file", fReal + "/link-in.mp4"));
  const QByteArray realMount = fReal.toUtf8().replace(' ', "\\040") + "/net";
  const QByteArray realLine = "50 28 0:47 / " + realMount + " rw - nfs server:/x rw\n";
  QVERIFY(writeFile(fDir.filePath(QStringLiteral("mountinfo")), kMountInfo + realLine));
  QVERIFY(writeFile(fDir.filePath(QStringLiteral("rootless")),
                    "30 28 0:40 / /srv/nfs rw - nfs4 server:/export rw\n"));
}

void TestDriveType::classifies_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QByteArray>("vdaRemovable");
  QTest::addColumn<DriveKind>("kind");
  QTest::addColumn<QString>("mountPoint");

  const QString table = QStringLiteral("mountinfo");
  const QByteArray fixed = "0\n";
  QTest::newRow("ext4 on a virtio partition")
      << "/home/u/film.mp4" << table << fixed << DriveKind::Fixed << "/";
  QTest::newRow("same partition, disk removable")
      << "/home/u/film.mp4" << table << QByteArray("1\n") << DriveKind::Removable << "/";
  QTest::newRow("removable neither 0 nor 1")
      << "/home/u/film.mp4" << table << QByteArray("\n") << DriveKind::Unknown << "/";
  QTest::newRow("card reader, removable disk")
      << "/media/my disk/a" << table << fixed << DriveKind::Removable << "/media/my disk";
  QTest::newRow("usb stick, removable=0") << "/media/stick/x" << table << fixed
                                          << DriveKind::Removable << "/media/stick";
  QTest::newRow("nfs4") << "/srv/nfs/x/y" << table << fixed << DriveKind::Remote << "/srv/nfs";
  QTest::newRow("mount point itself") << "/srv/nfs" << table << fixed << DriveKind::Remote
                                      << "/srv/nfs";
  QTest::newRow("cifs") << "/mnt/share/f" << table << fixed << DriveKind::Remote << "/mnt/share";
  QTest::newRow("fuse.sshfs") << "/home/u/remote/f" << table << fixed << DriveKind::Remote
                              << "/home/u/remote";
  QTest::newRow("tmpfs") << "/run/ram/f" << table << fixed << DriveKind::RamDisk << "/run/ram";
  QTest::newRow("iso9660 on sr0") << "/media/cd/f" << table << fixed << DriveKind::CdRom
                                  << "/media/cd";
  QTest::newRow("udf through a device link")
      << "/media/dvd/f" << table << fixed << DriveKind::CdRom << "/media/dvd";
  QTest::newRow("nested mount") << "/data/inner/f" << table << fixed << DriveKind::Removable
                                << "/data/inner";
  QTest::newRow("sibling of nested mount")
      << "/data/innerx/f" << table << fixed << DriveKind::Fixed << "/data";
  QTest::newRow("dot-dot out of nested mount")
      << "/data/inner/../f" << table << fixed << DriveKind::Fixed << "/data";
  QTest::newRow("later mount hides earlier")
      << "/shadow/f" << table << fixed << DriveKind::Fixed << "/shadow";
  QTest::newRow("btrfs, anonymous device")
      << "/btr/f" << table << fixed << DriveKind::Fixed << "/btr";
  QTest::newRow("block device missing in sys")
      << "/nvme/f" << table << fixed << DriveKind::Unknown << "/nvme";
  QTest::newRow("overlay") << "/var/lib/box/f" << table << fixed << DriveKind::Unknown
                           << "/var/lib/box";
  QTest::newRow("proc") << "/proc/1/status" << table << fixed << DriveKind::Unknown << "/proc";
  QTest::newRow("fuse, no block device")
      << "/fuse/f" << table << fixed << DriveKind::Unknown << "/fuse";
  QTest::newRow("link into a mount")
      << fReal + "/alias/file" << table << fixed << DriveKind::Remote << fReal + "/net";
  QTest::newRow("btrfs on dm-crypt on NVMe") << "/crypt/f" << table << fixed << DriveKind::Fixed
                                            << "/crypt";
  QTest::newRow("ext4 on LVM on LUKS on SATA") << "/lvm/f" << table << fixed << DriveKind::Fixed
                                               << "/lvm";
  QTest::newRow("btrfs over two SATA disks") << "/pool/f" << table << fixed << DriveKind::Fixed
                                             << "/pool";
  QTest::newRow("btrfs over a SATA and a USB disk")
      << "/usbpool/f" << table << fixed << DriveKind::Removable << "/usbpool";
  QTest::newRow("bcachefs over two devices") << "/bcache/f" << table << fixed << DriveKind::Fixed
                                             << "/bcache";
  QTest::newRow("ntfs3, SATA") << "/win/f" << table << fixed << DriveKind::Fixed << "/win";
  QTest::newRow("fuseblk (ntfs-3g), SATA") << "/win-3g/f" << table << fixed << DriveKind::Fixed
                                           << "/win-3g";
  QTest::newRow("ntfs3, USB") << "/usbwin/f" << table << fixed << DriveKind::Removable
                              << "/usbwin";
  QTest::newRow("fuseblk (ntfs-3g), USB") << "/usbwin-3g/f" << table << fixed
                                          << DriveKind::Removable << "/usbwin-3g";
  QTest::newRow("SD card in a built-in reader")
      << "/sdcard/f" << table << fixed << DriveKind::Removable << "/sdcard";
  QTest::newRow("zram") << "/zram/f" << table << fixed << DriveKind::RamDisk << "/zram";
  QTest::newRow("fuse.rclone") << "/cloud/f" << table << fixed << DriveKind::Remote << "/cloud";
  QTest::newRow("smb3") << "/smb/f" << table << fixed << DriveKind::Remote << "/smb";
  QTest::newRow("davfs") << "/dav/f" << table << fixed << DriveKind::Remote << "/dav";
  QTest::newRow("ext4 on LUKS on a USB disk")
      << "/usbcrypt/f" << table << fixed << DriveKind::Removable << "/usbcrypt";
  QTest::newRow("ZFS dataset on an NVMe and a SATA disk")
      << "/tank/media/f" << table << fixed << DriveKind::Fixed << "/tank/media";
  QTest::newRow("ZFS pool with a member on USB")
      << "/usbtank/f" << table << fixed << DriveKind::Removable << "/usbtank";
  QTest::newRow("ZFS pool whose members are not known: local")
      << "/ghost/f" << table << fixed << DriveKind::Fixed << "/ghost";
  QTest::newRow("nfs4, its own line") << "/nfs4/f" << table << fixed << DriveKind::Remote
                                      << "/nfs4";
  QTest::newRow("a link lies on its own mount, not where it points")
      << fReal + "/net/link-out.mp4" << table << fixed << DriveKind::Remote << fReal + "/net";
  QTest::newRow("a link on the local disk into a remote mount")
      << fReal + "/link-in.mp4" << table << fixed << DriveKind::Fixed << "/";
  QTest::newRow("outside every mount")
      << "/home/u/film.mp4" << "rootless" << fixed << DriveKind::Unknown << QString();
  QTest::newRow("unreadable mountinfo")
      << "/home/u/film.mp4" << "missing" << fixed << DriveKind::Unknown << QString();
  QTest::newRow("mountinfo is a folder")
      << "/home/u/film.mp4" << "sys" << fixed << DriveKind::Unknown << QString();
}

void TestDriveType::classifies() {
  QFETCH(QString, path);
  QFETCH(QString, table);
  QFETCH(QByteArray, vdaRemovable);
  QFETCH(DriveKind, kind);
  QFETCH(QString, mountPoint);
  QVERIFY(writeFile(fSys + "/devices/" + kSysTree[0].device + "/removable", vdaRemovable));
  const Drive drive = classifyDrive(path, {fDir.filePath(table), fSys, fUdev});
  QCOMPARE(drive.kind, kind);
  QCOMPARE(drive.mountPoint, mountPoint);
}

// What this machine truly is cannot be known in advance: the test prints it and checks only
// what holds anywhere.
void TestDriveType::realMachine() {
  const QByteArray home = qgetenv("HOME");
  char* resolved = ::realpath(home.constData(), nullptr);
  QVERIFY(resolved);
  const QString canonicalHome = QFile::decodeName(resolved);
  ::free(resolved);
  const Drive drive = classifyDrive(canonicalHome);
  qInfo().noquote() << "HOME" << canonicalHome << "is on" << drive.mountPoint << "kind"
                    << kindName(drive.kind);
  QVERIFY(!drive.mountPoint.isEmpty());
  QVERIFY(canonicalHome == drive.mountPoint || drive.mountPoint == "/" ||
          canonicalHome.startsWith(drive.mountPoint + '/'));

  // The last line for a mount point is the mount in force there.
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  QVERIFY(table.open(QIODevice::ReadOnly));
  QHash<QByteArray, QByteArray> typeAt;
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype separator = fields.indexOf("-");
    if (fields.size() > 5 && separator > 5 && separator + 1 < fields.size())
      typeAt[fields[4]] = fields[separator + 1];
  }
  // /dev/shm where there is one, else the first tmpfs by name.
  QList<QByteArray> mountPoints = typeAt.keys();
  std::sort(mountPoints.begin(), mountPoints.end(), [](const QByteArray& a, const QByteArray& b) {
    return (a == "/dev/shm") != (b == "/dev/shm") ? a == "/dev/shm" : a < b;
  });
  QByteArray ramDisk;
  for (const QByteArray& mountPoint : std::as_const(mountPoints)) {
    resolved = ::realpath(mountPoint.constData(), nullptr);
    const bool plain = resolved && mountPoint == resolved;
    ::free(resolved);
    if (typeAt[mountPoint] == "tmpfs" && plain && !mountPoint.contains('\\')) {
      ramDisk = mountPoint;
      break;
    }
  }
  if (ramDisk.isEmpty()) QSKIP("no tmpfs is mounted here");
  const Drive tmpfs = classifyDrive(QString::fromLatin1(ramDisk));
  qInfo().noquote() << "tmpfs mount" << ramDisk << "kind" << kindName(tmpfs.kind);
  QCOMPARE(tmpfs.kind, DriveKind::RamDisk);
  QCOMPARE(tmpfs.mountPoint, QString::fromLatin1(ramDisk));
}

QTEST_GUILESS_MAIN(TestDriveType)
#include "tst_drivetype.moc"
