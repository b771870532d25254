#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What tells one file from another put later under the same name: its size and the time it was
// last written, to the nanosecond.
struct FileStamp {
  qint64 size = 0;
  qint64 modified = 0;  // nanoseconds since the epoch
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct StampedFile {
  QString path;
  FileStamp stamp;
};

// The stamp of a regular file, links followed; none for anything else or a name that cannot be
// looked at. Each is a stat: call these off the window's thread.
std::optional<FileStamp> fileStampOf(const QString& path);

// The same for each of `names` in `folder`, in their order.
QList<std::optional<FileStamp>> fileStampsIn(const QString& folder, const QStringList& names);

// Every regular file directly inside the folder (links followed), hidden ones left out as the
// list leaves them out; in no particular order.
QList<StampedFile> filesDirectlyIn(const QString& folder);
