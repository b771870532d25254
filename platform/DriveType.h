#pragma once

#include <QString>

enum class DriveKind { Fixed, Removable, Remote, CdRom, RamDisk, Unknown };

struct Drive {
  DriveKind kind = DriveKind::Unknown;
  QString mountPoint;  // the mount that holds the path; empty when none does
};

// Classifies the mount that holds `path` (a link: the mount the link lies on) from a mount table in /proc/<pid>/mountinfo form and
// a sysfs tree. Only a local, non-removable block device is Fixed; what cannot be told is
// Unknown. Both sources are parameters so that made-up tables can stand in for the real ones.
Drive classifyDrive(const QString& path,
                    const QString& mountInfo = QStringLiteral("/proc/self/mountinfo"),
                    const QString& sysRoot = QStringLiteral("/sys"));
