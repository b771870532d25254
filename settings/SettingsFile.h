#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "settings/Settings.h"

// The largest settings file that is read, and the largest that a save writes. Far above what
// the program's own keys can take (every path at its longest, in UTF-16 with a mark: about
// 840,000 bytes), so that no file the program wrote is ever refused by its next start.
inline constexpr qint64 kSettingsSizeLimit = 1024 * 1024;

// What reading the settings file found.
struct SettingsLoad {
  bool read = false;  // false: there is no file, or it is over the size limit
  // The file is there but was not read whole: a save must leave it as it is.
  bool refused = false;
  std::optional<Settings> settings;  // none also where the file could not be read
  QStringList log;                   // the lines for the event log
};

SettingsLoad loadSettingsFile(const QString& path, int entryCount);

// Writes the settings into the file, every other line of it kept, and replaces it atomically;
// first it removes what a killed save left beside it. False where the file exists but cannot
// be read (its other lines would be lost), where a value could not be written, where the file
// would grow over the size limit, or where nothing was replaced.
bool saveSettingsFile(const QString& path, const Settings& settings);
