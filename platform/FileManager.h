#pragma once

#include <QString>
#include <functional>

// Called, later, with the folder where nothing could show it.
using NothingShows = std::function<void(const QString& folder)>;

// Shows an item in the desktop's file manager without waiting for it: a folder is opened, a
// file is selected in its folder (org.freedesktop.FileManager1 on the session bus). Where no
// file manager answers, the folder (for a file, its folder) opens with the desktop's
// application for folders, never this program.
void showFolderInFileManager(const QString& folder, NothingShows nothingShows);
void showFileInFileManager(const QString& file, NothingShows nothingShows);

// What a path names, and so how it is shown. It looks at the path, so on a dead mount it may
// hang: it is asked off the user-interface thread.
enum class ShownAs { Folder, File, Nothing };
ShownAs howToShow(const QString& path);

// Shows the path as `how` says; false for nothing.
bool showPathInFileManager(const QString& path, ShownAs how, NothingShows nothingShows);
