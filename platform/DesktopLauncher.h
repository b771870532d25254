#pragma once

#include <QString>

// Starts a file with the desktop's default action and does not wait: a file the user may
// execute and the system can run (an ELF binary, or a script starting with "#!") starts as a
// program in its own folder; any other file opens in its default application. Never through a
// shell, and never with the path where an option could be read. False when nothing started.
// `asProgram` is what startsAsProgram() found.
bool openWithDefaultAction(const QString& path, bool asProgram);

// Whether the file starts as a program. It looks into the file, so on a dead mount it may
// hang: it is asked off the user-interface thread.
bool startsAsProgram(const QString& path);
