#pragma once

#include <QString>
#include <QStringView>

inline constexpr QChar kPathSeparator = u'/';

// The path with exactly one "/" at its end (none added when it already ends with one).
QString withTrailingSeparator(const QString& path);

// The part of a name from its last "." to the end, dot included, provided no "/" follows that
// dot; empty when there is no such dot ("README" has none, ".profile" is ".profile").
QStringView extensionOf(QStringView name);

// True when the path names an existing directory, symbolic links followed.
bool isExistingDirectory(const QString& path);

// True when the path names an existing file that is no directory, symbolic links followed.
bool isExistingFile(const QString& path);

// The folder part of a path: everything before its last "/", the root keeping its "/".
QString folderOf(const QString& path);

// The absolute form of a path (from the working folder) with "." and ".." taken out by its text
// alone; ".." of the root is the root. The path need not exist.
QString absoluteCleanPath(const QString& path);
