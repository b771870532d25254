#pragma once

#include <QByteArray>
#include <QString>

// How a file starts with the desktop's default action: a file the user may execute and the
// system can run (an ELF binary, or a script starting with "#!") as a program in its own
// folder; any other file in the default application for its type.
struct HowToOpen {
  bool asProgram = false;
  QByteArray contentType;  // of a file that is no program
};

// It looks into the file, so on a dead mount it may hang: it is asked off the user-interface
// thread.
HowToOpen howToOpen(const QString& path);

enum class Opened { Started, NoApplication, Failed };

// Starts the file as `how` says and does not wait. Never through a shell, and never with the
// path where an option could be read.
Opened openWithDefaultAction(const QString& path, const HowToOpen& how);
