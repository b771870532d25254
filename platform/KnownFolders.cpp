#include "platform/KnownFolders.h"

#include <QStandardPaths>

namespace {

QStandardPaths::StandardLocation locationOf(KnownFolder folder) {
  switch (folder) {
    case KnownFolder::Documents: return QStandardPaths::DocumentsLocation;
    case KnownFolder::Desktop: return QStandardPaths::DesktopLocation;
    case KnownFolder::Downloads: return QStandardPaths::DownloadLocation;
    case KnownFolder::Pictures: return QStandardPaths::PicturesLocation;
    case KnownFolder::Videos: return QStandardPaths::MoviesLocation;
    case KnownFolder::Music: return QStandardPaths::MusicLocation;
    case KnownFolder::ApplicationData: return QStandardPaths::GenericConfigLocation;
  }
  return QStandardPaths::DocumentsLocation;
}

}  // namespace

QString knownFolderPath(KnownFolder folder) {
  // Qt passes a relative entry of user-dirs.dirs through unchanged; it would name a folder
  // relative to wherever the program happens to run.
  const QString path = QStandardPaths::writableLocation(locationOf(folder));
  if (path.isEmpty() || !path.startsWith(u'/')) return {};
  return path;
}
