#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct FileStatus {
  bool exists = false;
  std::optional<qint64> size;  // none when the file exists but its status cannot be read
};

FileStatus fileStatus(const QString& path);
std::optional<QByteArray> readWholeFile(const QString& path);

// Writes the whole text to a temporary file beside `path` and renames it over the old one, so a
// crash or a full disk never leaves a half-written file. A file whose mode grants its owner no
// write permission is never replaced, whoever runs the program. False when nothing was replaced.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes);

// The settings file beside the program file: its path with ".ini" in place of its extension.
// Where that folder cannot be written (a system-wide install), the same name in
// $XDG_CONFIG_HOME/korvana instead.
QString settingsFilePath(const QString& programPath);
