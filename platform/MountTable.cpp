#include "platform/MountTable.h"

#include <QList>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/PosixFiles.h"

namespace {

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

}  // namespace

std::optional<Mount> mountHolding(const QByteArray& table, const QByteArray& path) {
  std::optional<Mount> best;
  for (const QByteArray& line : table.split('\n')) {
    Mount mount;
    if (!parseLine(line, mount) || !holds(mount.mountPoint, path)) continue;
    if (!best || mount.mountPoint.size() >= best->mountPoint.size()) best = mount;
  }
  return best;
}

QString mountPointOf(const QString& path) {
  const std::optional<QByteArray> table = readFileBytes("/proc/self/mountinfo");
  if (!table) return {};
  const std::optional<Mount> mount =
      mountHolding(*table, encodeFileName(absoluteCleanPath(path)));
  return mount ? decodeFileName(mount->mountPoint) : QString();
}
