#include "listing/SpokenEntry.h"

#include <QCoreApplication>

QString spokenEntry(const QString& name, EntryKind kind, int position, int count,
                    const QString& note) {
  const QString place = QString::number(position);
  const QString total = QString::number(count);
  // arg() with several texts fills them in one pass: a name holding "%2" stays as it is.
  switch (kind) {
    case EntryKind::Parent:
      return QCoreApplication::translate("SpokenEntry", "parent folder, %1 of %2")
          .arg(place, total);
    case EntryKind::Folder:
      return QCoreApplication::translate("SpokenEntry", "%1, folder, %2 of %3")
          .arg(name, place, total);
    case EntryKind::File:
      break;
  }
  if (!note.isEmpty())
    return QCoreApplication::translate("SpokenEntry", "%1, file, %2, %3 of %4")
        .arg(name, note, place, total);
  return QCoreApplication::translate("SpokenEntry", "%1, file, %2 of %3").arg(name, place, total);
}

QString spokenBlankRow(int rowNumber) {
  return QCoreApplication::translate("SpokenEntry", "blank row %1").arg(rowNumber);
}

QString spokenFolder(const QString& path) {
  const QString name = path.section(u'/', -1, -1, QString::SectionSkipEmpty);
  return name.isEmpty() ? path : name;
}
