#include "listing/SpokenEntry.h"

QString spokenEntry(const QString& name, EntryKind kind, int position, int count) {
  const QString place = QStringLiteral("%1 of %2").arg(position).arg(count);
  switch (kind) {
    case EntryKind::Parent:
      return QStringLiteral("parent folder, ") + place;
    case EntryKind::Folder:
      return name + QStringLiteral(", folder, ") + place;
    case EntryKind::File:
      break;
  }
  return name + QStringLiteral(", file, ") + place;
}
