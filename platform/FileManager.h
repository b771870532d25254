#pragma once

#include <QString>

// Shows an item in the desktop's file manager without waiting for it: a folder is opened, a
// file is selected in its folder (org.freedesktop.FileManager1 on the session bus). Where no
// file manager answers, the folder (for a file, its folder) opens with the default application
// for folders.
void showFolderInFileManager(const QString& folder);
void showFileInFileManager(const QString& file);
