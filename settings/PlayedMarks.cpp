/*
 * Keeps the marks in two tables that must change together: fMarks finds a mark by path, fByAge
 * lists the paths by a rising order number, the oldest lowest. Changes to single entries go
 * through put and remove, which also keep fBytes, so the size limit is checked without building
 * the text. A mark counts only while the file's stamp equals the stored one. fromBytes fills a
 * fresh object and hands it out only once the end line has confirmed the count.
 */
#include "settings/PlayedMarks.h"

#include "settings/EscapedPath.h"

namespace {

constexpr QByteArrayView kHeader = "korvana-played 1";
constexpr QByteArrayView kEndWord = "end ";
// The header's line and the end line at its longest.
constexpr qint64 kFrameBytes = 16 + 1 + 4 + 19 + 1;

// Only the form toBytes() writes: digits, a "-" before them where the value may be negative.
std::optional<qint64> numberIn(QByteArrayView field, bool mayBeNegative) {
  const QByteArrayView digits = mayBeNegative && field.startsWith('-') ? field.sliced(1) : field;
  // The largest qint64, 9223372036854775807, has 19 digits. 9999999999999999999 passes this test
  // too, but toLongLong then reports the overflow through ok.
  if (digits.isEmpty() || digits.size() > 19) return std::nullopt;
  for (const char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  bool ok = false;
  const qint64 value = field.toLongLong(&ok);
  return ok ? std::optional(value) : std::nullopt;
}

// mark() measures a line with this and toBytes() writes with it, so the length counted for a new
// mark is the length written.
QByteArray markLine(qint64 markedAt, const FileStamp& stamp, const QByteArray& path) {
  return QByteArray::number(markedAt) + '\t' + QByteArray::number(stamp.size) + '\t' +
         QByteArray::number(stamp.modified) + '\t' + path + '\n';
}

struct ParsedMark {
  QString path;
  FileStamp stamp;
  qint64 markedAt = 0;
};

std::optional<ParsedMark> parsedMark(QByteArrayView line) {
  QByteArrayView fields[4];
  qsizetype start = 0;
  for (int f = 0; f < 3; ++f) {
    const qsizetype tab = line.indexOf('\t', start);
    if (tab < 0) return std::nullopt;
    fields[f] = line.sliced(start, tab - start);
    start = tab + 1;
  }
  // Takes the whole rest of the line. A fourth tab would land in this field, where unescapedPath
  // refuses it as a raw control character.
  fields[3] = line.sliced(start);
  const std::optional<qint64> markedAt = numberIn(fields[0], false);
  const std::optional<qint64> size = numberIn(fields[1], false);
  const std::optional<qint64> modified = numberIn(fields[2], true);
  const std::optional<QString> path = unescapedPath(fields[3]);
  if (!markedAt || !size || !modified || !path) return std::nullopt;
  return ParsedMark{*path, {*size, *modified}, *markedAt};
}

}  // namespace

bool PlayedMarks::isPlayed(const QString& path, const FileStamp& stamp) const {
  return markedAt(path, stamp).has_value();
}

std::optional<qint64> PlayedMarks::markedAt(const QString& path, const FileStamp& stamp) const {
  const auto found = fMarks.constFind(path);
  // A mark with another stamp is reported as none but stays in the tables until the path is marked
  // again or the mark is dropped as the oldest.
  if (found == fMarks.cend() || !(found->stamp == stamp)) return std::nullopt;
  return found->markedAt;
}

void PlayedMarks::mark(const QString& path, const FileStamp& stamp, qint64 now) {
  // Removing the old mark first gives the path a new order number and keeps put from leaving a
  // second entry in fByAge and counting its bytes twice.
  remove(path);
  put(path, stamp, now, markLine(now, stamp, escapedPath(path)).size());
  keepNewest();
}

MarkChange PlayedMarks::toggle(const QString& path, const FileStamp& stamp, qint64 now) {
  if (isPlayed(path, stamp)) {
    remove(path);
    return MarkChange::Removed;
  }
  mark(path, stamp, now);
  return MarkChange::Marked;
}

MarkChange PlayedMarks::toggleAll(const QList<StampedFile>& files, qint64 now) {
  if (files.isEmpty()) return MarkChange::None;
  // Decided for the whole list before the first change, since the changes below would alter the
  // answer. With two of three files marked, the third gets a mark and the other two keep their
  // time and age.
  bool allPlayed = true;
  for (const StampedFile& file : files) allPlayed = allPlayed && isPlayed(file.path, file.stamp);
  for (const StampedFile& file : files) {
    if (allPlayed)
      remove(file.path);
    else if (!isPlayed(file.path, file.stamp))
      mark(file.path, file.stamp, now);
  }
  return allPlayed ? MarkChange::Removed : MarkChange::Marked;
}

QByteArray PlayedMarks::toBytes() const {
  QByteArray text;
  text.reserve(fBytes + kFrameBytes);
  text += kHeader;
  text += '\n';
  // QMap runs through its keys in rising order, so the oldest mark is written first, and
  // fromBytes, which numbers the lines as it reads them, restores the same ages.
  for (const QString& path : fByAge) {
    const Mark& mark = fMarks[path];
    text += markLine(mark.markedAt, mark.stamp, escapedPath(path));
  }
  text += kEndWord;
  text += QByteArray::number(fMarks.size()) + '\n';
  return text;
}

std::optional<PlayedMarks> PlayedMarks::fromBytes(QByteArrayView bytes) {
  if (!bytes.startsWith(kHeader) || bytes.size() <= kHeader.size() ||
      bytes[kHeader.size()] != '\n' || !bytes.endsWith('\n'))
    return std::nullopt;
  PlayedMarks marks;
  qsizetype start = kHeader.size() + 1;
  while (start < bytes.size()) {
    // Finds a line end each time, because the text was checked to finish with one.
    const qsizetype end = bytes.indexOf('\n', start);
    const QByteArrayView line = bytes.sliced(start, end - start);
    start = end + 1;
    // A mark line has to begin with a digit, so the two kinds of line cannot be confused.
    if (line.startsWith(kEndWord)) {
      const std::optional<qint64> count = numberIn(line.sliced(kEndWord.size()), false);
      // Nothing may follow the end line. A count that is no number is an empty optional, which
      // equals no size. The comparison comes before keepNewest(), as the count is that of the
      // lines in the file.
      if (start != bytes.size() || count != marks.fMarks.size()) return std::nullopt;
      marks.keepNewest();  // a file of a build that kept more
      return marks;
    }
    const std::optional<ParsedMark> mark = parsedMark(line);
    // A repeated path must not reach put, which would replace it in fMarks but leave its old
    // number in fByAge.
    if (!mark || marks.fMarks.contains(mark->path)) return std::nullopt;
    marks.put(mark->path, mark->stamp, mark->markedAt, line.size() + 1);
  }
  return std::nullopt;
}

// The path must not be in the tables yet; callers remove it or test for it first.
void PlayedMarks::put(const QString& path, const FileStamp& stamp, qint64 markedAt,
                      qsizetype lineBytes) {
  const quint64 order = fNextOrder++;
  fMarks.insert(path, {stamp, markedAt, order, lineBytes});
  fByAge.insert(order, path);
  fBytes += lineBytes;
}

void PlayedMarks::remove(const QString& path) {
  const auto found = fMarks.find(path);
  if (found == fMarks.end()) return;
  // `path` may be the very string held in fByAge, as keepNewest() passes it, so it must not be
  // used from here on; the rest works through `found`.
  fByAge.remove(found->order);
  fBytes -= found->lineBytes;
  fMarks.erase(found);
}

void PlayedMarks::keepNewest() {
  // The frame is counted with the longest end line, 41 bytes in all. An empty table meets both
  // limits, so first() always has an entry to return.
  while (fMarks.size() > kMostPlayedMarks || fBytes + kFrameBytes > kPlayedMarksSizeLimit)
    remove(fByAge.first());
}
