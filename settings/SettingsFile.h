#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "settings/Settings.h"

// What reading the settings file found.
struct SettingsLoad {
  bool read = false;  // false: there is no file, or it is over the size limit
  std::optional<Settings> settings;  // none also where the file could not be read
  QStringList log;    // the lines for the event log
};

SettingsLoad loadSettingsFile(const QString& path, int entryCount);

// Writes the settings into the file, every other line of it kept, and replaces it atomically.
// False where the file exists but cannot be read (its other lines would be lost), where a value
// could not be written, or where nothing was replaced.
bool saveSettingsFile(const QString& path, const Settings& settings);
