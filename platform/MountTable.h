#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A line of the kernel's mount table (/proc/self/mountinfo).
struct Mount {
  QByteArray device;  // "major:minor"
  QByteArray mountPoint;
  QByteArray type;
  QByteArray source;
};

// The mount of the table's text that holds the absolute path, by the path's text alone: the
// longest mount point it lies under, the later of equal ones (a later mount hides the earlier).
std::optional<Mount> mountHolding(const QByteArray& table, const QByteArray& path);

// The mount point that holds the path in this process's mount table, found without looking at
// the path: on a mount that does not answer, even a stat of it would hang. Empty where none
// does or the table cannot be read.
QString mountPointOf(const QString& path);
