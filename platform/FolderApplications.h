#pragma once

#include <QList>
#include <QString>

// The desktop's applications for folders, in its order of preference (the freedesktop MIME
// applications lists, read by GIO).
struct FolderApplication {
  QString id;          // its desktop entry's name, e.g. "org.gnome.Nautilus.desktop"
  QString executable;  // the program its entry starts, as the entry names it
};

// Whether an entry starts this program: its own desktop entry, or an entry of another name that
// runs the same executable (a copy of the entry made by hand).
bool isThisProgram(const FolderApplication& application, const QString& thisExecutable);

// The first application that is not this program; -1 where there is none.
int firstOtherApplication(const QList<FolderApplication>& applications,
                          const QString& thisExecutable);

// Opens the folder with the desktop's default application for folders. Where that is this
// program, which would take the folder into its own slot, the next one is used instead. False
// where none but this program opens folders, or no start could be made.
bool openFolderWithDesktop(const QString& folder);
