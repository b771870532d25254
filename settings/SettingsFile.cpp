#include "settings/SettingsFile.h"

#include "platform/SettingsStorage.h"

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
    if (*status.size > kSettingsSizeLimit) {
      load.log << path + QStringLiteral(" : Size over Limit=%1 bytes").arg(kSettingsSizeLimit);
      load.refused = true;
      return load;
    }
  }
  load.read = true;
  const std::optional<QByteArray> bytes = readWholeFile(path, kSettingsSizeLimit);
  if (!bytes) {
    load.log << QStringLiteral("Loading error : ") + path;
    load.refused = true;
    return load;
  }
  load.settings = readSettings(IniFile::fromBytes(*bytes), entryCount);
  return load;
}

bool saveSettingsFile(const QString& path, const Settings& settings) {
  removeUnfinishedSaves(path);
  const std::optional<QByteArray> bytes = fileStatus(path).exists
                                              ? readWholeFile(path, kSettingsSizeLimit)
                                              : std::optional(QByteArray());
  if (!bytes) return false;
  IniFile ini = IniFile::fromBytes(*bytes);
  const bool written = writeSettings(settings, ini);
  const QByteArray text = ini.toBytes();
  return text.size() <= kSettingsSizeLimit && replaceFileAtomically(path, text) && written;
}
