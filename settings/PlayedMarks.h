#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/FileStamps.h"

// The newest marks kept; the oldest go first.
inline constexpr int kMostPlayedMarks = 100'000;
// The largest marks file written or read: far above 100,000 marks of usual paths, and still
// quick to read at start-up. Where long paths would pass it, the oldest marks go first.
inline constexpr qint64 kPlayedMarksSizeLimit = 64 * 1024 * 1024;

enum class MarkChange { Marked, Removed, None };

// Which files were played. A mark names a file by its path (any bytes, as FileNames decodes
// them) and remembers the file's size and modification time, so that another file put in its
// place later is not taken for the one played. Copies are cheap (the tables are shared until
// one is changed), so a copy can be saved on another thread.
//
// The text form: the line "korvana-played 1", then one line a mark, oldest first, of the time
// it was marked (milliseconds since the epoch), the size, the modification time (nanoseconds)
// and the path, separated by tabs; then "end" and the number of marks, so that a file cut
// short at a line's end shows. In the path "\\" stands for a backslash and "\xHH" for a byte
// that is a control character or no part of UTF-8.
class PlayedMarks {
 public:
  int size() const { return int(fMarks.size()); }
  bool isPlayed(const QString& path, const FileStamp& stamp) const;
  // When the file was marked, in milliseconds since the epoch; none where it is not marked.
  std::optional<qint64> markedAt(const QString& path, const FileStamp& stamp) const;

  // Marks the file played at `now`, as the newest mark (again, if it was marked before).
  void mark(const QString& path, const FileStamp& stamp, qint64 now);
  // Removes the file's mark where it has one, else marks it.
  MarkChange toggle(const QString& path, const FileStamp& stamp, qint64 now);
  // For the files of one folder: where every one is marked, every mark is removed; else each
  // file not yet marked is marked. None without files.
  MarkChange toggleAll(const QList<StampedFile>& files, qint64 now);

  QByteArray toBytes() const;
  // None for anything that is not a whole marks file of this version: another header, a line
  // of any other form, a path twice, or a missing or wrong end line.
  static std::optional<PlayedMarks> fromBytes(QByteArrayView bytes);

 private:
  struct Mark {
    FileStamp stamp;
    qint64 markedAt = 0;
    quint64 order = 0;  // the newer, the higher
    qsizetype lineBytes = 0;
  };
  void put(const QString& path, const FileStamp& stamp, qint64 markedAt, qsizetype lineBytes);
  void remove(const QString& path);
  void keepNewest();

  QHash<QString, Mark> fMarks;
  QMap<quint64, QString> fByAge;  // order to path, oldest first
  quint64 fNextOrder = 0;
  qint64 fBytes = 0;  // of the text form
};
