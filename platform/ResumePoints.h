#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Where mpv keeps the position it resumes each file at, the newer releases' folder first:
// $XDG_STATE_HOME/mpv/watch_later, then $XDG_CONFIG_HOME/mpv/watch_later (mpv 0.35 and older).
QStringList mpvWatchLaterFolders();

// The name of the file in which mpv keeps a path's position when the desktop's default action
// opened it: the upper-case hex MD5 of the path it was handed. GIO hands it the path itself
// (not the file URL) with ".", ".." and repeated slashes taken out; mpv hashes that path's bytes
// as they are, and so it does the path it makes of a file URL.
QByteArray mpvWatchLaterName(const QString& path);

// The seconds mpv would resume each of `paths` at, in their order; none where it has no
// position for it (or would start at the beginning). Meant for the listed rows, at most 500:
// each folder's names are read once, and only a file that is there is opened. File I/O: call
// it off the window's thread.
QList<std::optional<double>> resumePoints(const QStringList& paths,
                                          const QStringList& folders = mpvWatchLaterFolders());
