#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

#include "platform/FileUrls.h"
#include "platform/Paths.h"

namespace {

void call(const char* method, const QString& item, const QString& fallbackFolder) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QString::fromLatin1(method));
  message << QStringList{QString::fromLatin1(fileUrl(item).toEncoded())} << QString();
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, fallbackFolder] {
    if (watcher->isError()) QDesktopServices::openUrl(fileUrl(fallbackFolder));
    watcher->deleteLater();
  });
}

}  // namespace

void showFolderInFileManager(const QString& folder) { call("ShowFolders", folder, folder); }

void showFileInFileManager(const QString& file) { call("ShowItems", file, folderOf(file)); }

ShownAs howToShow(const QString& path) {
  return isExistingDirectory(path) ? ShownAs::Folder
         : isExistingFile(path)    ? ShownAs::File
                                   : ShownAs::Nothing;
}

bool showPathInFileManager(const QString& path, ShownAs how) {
  switch (how) {
    case ShownAs::Folder:
      showFolderInFileManager(path);
      return true;
    case ShownAs::File:
      showFileInFileManager(path);
      return true;
    case ShownAs::Nothing:
      break;
  }
  return false;
}
