#pragma once

#include <QString>

enum class DriveKind { Fixed, Removable, Remote, CdRom, RamDisk, Unknown };

struct Drive {
  DriveKind kind = DriveKind::Unknown;
  QString mountPoint;  // the mount that holds the path; empty when none does
};

// Where the classifier reads the system's state; made-up tables stand in for them in tests.
struct SystemTables {
  QString mountInfo = QStringLiteral("/proc/self/mountinfo");
  QString sysRoot = QStringLiteral("/sys");
  QString udevData = QStringLiteral("/run/udev/data");  // only for the members of ZFS pools
};

// Classifies the mount that holds `path` (a link: the mount the link lies on) by what it sits
// on: the disks under its device-mapper, md, btrfs, bcachefs or ZFS devices. Removable if any of
// them is removable or on USB, Fixed if all are local and fixed; network file systems are
// Remote, tmpfs and zram RamDisk; what cannot be told is Unknown.
Drive classifyDrive(const QString& path, const SystemTables& tables = {});
