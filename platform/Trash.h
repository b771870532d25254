#pragma once

#include <QString>

// Moves the file, folder or link at `path` into the freedesktop.org trash of its file system
// (the home trash, or the trash at the top of another mount), where the desktop's own trash
// tools list and restore it. A link is moved as itself. Never copies and never deletes: true
// only when the entry now lies in the trash; on false everything is as it was.
bool moveToTrash(const QString& path);
