#pragma once

#include <QString>

// Shows an item in the desktop's file manager without waiting for it: a folder is opened, a
// file is selected in its folder (org.freedesktop.FileManager1 on the session bus). Where no
// file manager answers, the folder (for a file, its folder) opens with the default application
// for folders.
void showFolderInFileManager(const QString& folder);
void showFileInFileManager(const QString& file);

// What a path names, and so how it is shown. It looks at the path, so on a dead mount it may
// hang: it is asked off the user-interface thread.
enum class ShownAs { Folder, File, Nothing };
ShownAs howToShow(const QString& path);

// Shows the path as `how` says; false for nothing.
bool showPathInFileManager(const QString& path, ShownAs how);
