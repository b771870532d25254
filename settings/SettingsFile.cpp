#include "settings/SettingsFile.h"

#include "platform/SettingsStorage.h"

namespace {

constexpr qint64 kSizeLimit = 52000;

}  // namespace

SettingsLoad loadSettingsFile(const QString& path, int entryCount) {
  SettingsLoad load;
  const FileStatus status = fileStatus(path);
  if (!status.exists) {
    load.log << path + QStringLiteral(" : Not found.");
    return load;
  }
  if (!status.size) {
    load.log << path + QStringLiteral(" : stat failed. size check skipped.");
  } else {
    load.log << path + QStringLiteral(" : %1 bytes").arg(*status.size);
    if (*status.size > kSizeLimit) {
      load.log << path + QStringLiteral(" : Size over Limit=%1 bytes").arg(kSizeLimit);
      return load;
    }
  }
  load.read = true;
  const std::optional<QByteArray> bytes = readWholeFile(path);
  if (!bytes) {
    load.log << QStringLiteral("Loading error : ") + path;
    return load;
  }
  load.settings = readSettings(IniFile::fromBytes(*bytes), entryCount);
  return load;
}

bool saveSettingsFile(const QString& path, const Settings& settings) {
  const std::optional<QByteArray> bytes =
      fileStatus(path).exists ? readWholeFile(path) : std::optional(QByteArray());
  if (!bytes) return false;
  IniFile ini = IniFile::fromBytes(*bytes);
  const bool written = writeSettings(settings, ini);
  return replaceFileAtomically(path, ini.toBytes()) && written;
}
