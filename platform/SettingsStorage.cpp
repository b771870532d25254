#include "platform/SettingsStorage.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileNames.h"
#include "platform/Paths.h"
#include "platform/PosixFiles.h"

FileStatus fileStatus(const QString& path) {
  struct stat status;
  if (::stat(encodeFileName(path).constData(), &status) == 0) return {true, status.st_size};
  return {errno != ENOENT && errno != ENOTDIR, std::nullopt};
}

std::optional<QByteArray> readWholeFile(const QString& path) {
  return readFileBytes(encodeFileName(path));
}

bool replaceFileAtomically(const QString& path, const QByteArray& bytes) {
  const QByteArray name = encodeFileName(path);
  // QSaveFile names files through the locale's encoding: a name it cannot carry is refused
  // rather than written under another name.
  if (QFile::encodeName(path) != name) return false;
  struct stat status;
  if (::stat(name.constData(), &status) == 0 && !(status.st_mode & S_IWUSR)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

QString settingsFilePath(const QString& programPath) {
  const qsizetype slash = programPath.lastIndexOf(kPathSeparator);
  const QString folder = programPath.left(slash + 1);
  const QString programName = programPath.mid(slash + 1);
  const QString name = programName.chopped(extensionOf(programName).size()) + QStringLiteral(".ini");
  if (::access(encodeFileName(folder.isEmpty() ? QStringLiteral(".") : folder).constData(),
               W_OK) == 0)
    return folder + name;
  const QString config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
      QStringLiteral("/korvana");
  QDir().mkpath(config);
  return config + kPathSeparator + name;
}
