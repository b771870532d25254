#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct FileStatus {
  bool exists = false;
  std::optional<qint64> size;  // none when the file exists but its status cannot be read
};

FileStatus fileStatus(const QString& path);

// The whole content of a regular file (links followed) of at most `limit` bytes; none for
// anything else, which is never waited on (a FIFO) nor read without end (a device).
std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit);

// Writes the whole text to a new file beside `path` and renames it over the old one, so a
// crash, a kill or a full disk never leaves a half-written file. The new file keeps the old
// one's mode, owner and group. Nothing is replaced (false) where the old file is not a regular
// file, where its mode grants its owner no write permission (whoever runs the program), or
// where its owner or group cannot be kept. Through a link it writes the file the link names, only
// where the links and that file have one owner.
bool replaceFileAtomically(const QString& path, const QByteArray& bytes);

// Removes what a save of `path` that was killed half-way left beside it.
void removeUnfinishedSaves(const QString& path);

// The settings file beside the program file: its path with ".ini" in place of its extension.
// For an installed copy (in a system folder such as /usr/bin, in a folder its user does not own
// or cannot write, or in the bin/ of an installed tree), the same name in
// $XDG_CONFIG_HOME/korvana instead.
QString settingsFilePath(const QString& programPath);
