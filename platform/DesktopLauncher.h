#pragma once

#include <QString>

// Starts a file with the desktop's default action and does not wait: a file the user may
// execute and the system can run (an ELF binary, or a script starting with "#!") starts as a
// program in its own folder; any other file opens in its default application. Never through a
// shell, and never with the path where an option could be read. False when nothing started.
bool openWithDefaultAction(const QString& path);
