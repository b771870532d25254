#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// File-system calls on names as bytes, the form every name takes at the system's edge.

// The whole content of a file; none when it cannot be opened or read.
std::optional<QByteArray> readFileBytes(const QByteArray& path);

// The whole content of a regular file (links followed) of at most `limit` bytes; none for
// anything else, which is never waited on (a FIFO) nor read without end (a device).
std::optional<QByteArray> readRegularFileBytes(const QByteArray& path, qint64 limit);

// Writes all of `bytes` to the descriptor, through interrupted and partial writes.
bool writeAllBytes(int fd, const QByteArray& bytes);

// The names in a folder, "." and ".." left out; none when it cannot be read.
QList<QByteArray> folderEntryNames(const QByteArray& folder);

// The absolute path with links, "." and ".." resolved; empty when it does not exist.
QByteArray realPathBytes(const QByteArray& path);

// The path made absolute against the current folder; empty when that cannot be named.
QByteArray absolutePathBytes(const QByteArray& path);

// The folder above a path: the part before its last "/", "/" for the root and its entries.
QByteArray parentPathBytes(const QByteArray& path);

// An absolute path with "." and ".." and repeated slashes resolved from the text alone, for a
// path that need not exist; ".." of the root is the root.
QByteArray lexicallyCleanPath(const QByteArray& absolute);
