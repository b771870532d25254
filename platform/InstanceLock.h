#pragma once

#include <QString>

// Takes the per-user lock that says "a copy of the program named `name` runs". Returns false
// when another process holds it. The lock is held until the process ends and is never
// inherited by a program the process starts.
bool acquireInstanceLock(const QString& name);
