/*
 * Asks the session bus to show a folder or file, and falls back to opening a folder when the call
 * fails. Callers first get a kind from howToShow(), then pass it to showPathInFileManager(), which
 * returns before the answer comes. The outcome arrives later through the event loop.
 */
#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include "platform/FileUrls.h"
#include "platform/FolderApplications.h"
#include "platform/Paths.h"

namespace {

void call(const char* method, const QString& item, const QString& fallbackFolder,
          NothingShows nothingShows) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"),
      QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QString::fromLatin1(method));
  message << QStringList{QString::fromLatin1(fileUrl(item).toEncoded())} << QString();
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message));
  // Captures by copy, as call() has returned by the time the answer comes.
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [=] {
    // Tried in order: the fallback opens only after an error, and the callback, which may be
    // empty, runs only if that fails too.
    if (watcher->isError() && !openFolderWithDesktop(fallbackFolder) && nothingShows)
      nothingShows(fallbackFolder);
    // Deferred because the watcher is still emitting the signal.
    watcher->deleteLater();
  });
}

}  // namespace

void showFolderInFileManager(const QString& folder, NothingShows nothingShows) {
  call("ShowFolders", folder, folder, std::move(nothingShows));
}

void showFileInFileManager(const QString& file, NothingShows nothingShows) {
  call("ShowItems", file, folderOf(file), std::move(nothingShows));
}

ShownAs howToShow(const QString& path) {
  return isExistingDirectory(path) ? ShownAs::Folder
         : isExistingFile(path)    ? ShownAs::File
                                   : ShownAs::Nothing;
}

// True means only that a request was sent, not that anything was shown.
bool showPathInFileManager(const QString& path, ShownAs how, NothingShows nothingShows) {
  switch (how) {
    case ShownAs::Folder:
      showFolderInFileManager(path, std::move(nothingShows));
      return true;
    case ShownAs::File:
      showFileInFileManager(path, std::move(nothingShows));
      return true;
    case ShownAs::Nothing:
      break;
  }
  return false;
}
