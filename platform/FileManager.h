#pragma once

#include <QString>

// Shows an item in the desktop's file manager without waiting for it: a folder is opened, a
// file is selected in its folder (org.freedesktop.FileManager1 on the session bus). Where no
// file manager answers, the folder (for a file, its folder) opens with the default application
// for folders.
void showFolderInFileManager(const QString& folder);
void showFileInFileManager(const QString& file);

// Shows the path as a folder or as a file, whichever it names; false when it names neither.
bool showPathInFileManager(const QString& path);
