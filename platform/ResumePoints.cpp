#include "platform/ResumePoints.h"

#include <glib.h>

#include <QCryptographicHash>
#include <QSet>
#include <cmath>
#include <memory>

#include "platform/FileNames.h"
#include "platform/PosixFiles.h"
#include "platform/XdgFolders.h"

namespace {

// mpv writes a handful of short lines per file; anything far larger is not its.
constexpr qint64 kMostWatchLaterBytes = 64 * 1024;

// GIO's own cleaning, so that the text is the one it hands the player (it keeps a leading "//").
QByteArray pathAsLaunched(const QString& path) {
  const std::unique_ptr<gchar, decltype(&g_free)> clean(
      g_canonicalize_filename(encodeFileName(path).constData(), "/"), &g_free);
  return QByteArray(clean.get());
}

std::optional<double> startIn(const QByteArray& content) {
  for (const QByteArray& line : content.split('\n')) {
    if (!line.startsWith("start=")) continue;
    bool ok = false;
    const double seconds = line.mid(6).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0) return std::nullopt;
    return seconds;
  }
  return std::nullopt;
}

struct WatchLaterFolder {
  QByteArray path;
  QSet<QByteArray> names;
};

}  // namespace

QStringList mpvWatchLaterFolders() {
  return {xdgStateHome() + QStringLiteral("/mpv/watch_later"),
          xdgConfigHome() + QStringLiteral("/mpv/watch_later")};
}

QByteArray mpvWatchLaterName(const QString& path) {
  return QCryptographicHash::hash(pathAsLaunched(path), QCryptographicHash::Md5).toHex().toUpper();
}

QList<std::optional<double>> resumePoints(const QStringList& paths, const QStringList& folders) {
  QList<std::optional<double>> points(paths.size());
  std::vector<WatchLaterFolder> present;
  for (const QString& folder : folders) {
    const QByteArray bytes = encodeFileName(folder);
    const QList<QByteArray> names = folderEntryNames(bytes);
    if (!names.isEmpty()) present.push_back({bytes, QSet<QByteArray>(names.begin(), names.end())});
  }
  if (present.empty()) return points;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QByteArray name = mpvWatchLaterName(paths[i]);
    for (const WatchLaterFolder& folder : present) {
      if (!folder.names.contains(name)) continue;
      // The first folder that holds the file decides, as the newer player would read it first.
      if (const std::optional<QByteArray> content =
              readRegularFileBytes(folder.path + '/' + name, kMostWatchLaterBytes))
        points[i] = startIn(*content);
      break;
    }
  }
  return points;
}
