#include "platform/XdgFolders.h"

#include <QDir>

#include "platform/FileNames.h"

namespace {

// Decoded as every file name is, so that a home folder whose name is not UTF-8 still works.
QString baseFolder(const char* variable, const char* underHome) {
  const QByteArray value = qgetenv(variable);
  if (value.startsWith('/')) return decodeFileName(value);
  const QByteArray home = qgetenv("HOME");
  const QString homeFolder = home.isEmpty() ? QDir::homePath() : decodeFileName(home);
  return homeFolder + u'/' + QLatin1String(underHome);
}

}  // namespace

QString xdgStateHome() { return baseFolder("XDG_STATE_HOME", ".local/state"); }

QString xdgConfigHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

QString xdgCacheHome() { return baseFolder("XDG_CACHE_HOME", ".cache"); }
