#pragma once

#include <QString>

// Takes the per-user lock that says "a copy of the program named `name` runs", in a private
// folder of the user under /tmp and in $XDG_RUNTIME_DIR. Returns false when another process
// holds it in either. The lock is held until the process ends and is never inherited by a
// program the process starts.
bool acquireInstanceLock(const QString& name);
