#pragma once

#include <QByteArray>
#include <QString>

// Takes the per-user lock that says "a copy of the program named `name` runs", in a private
// folder of the user under /tmp and in $XDG_RUNTIME_DIR. Returns false when another process
// holds it in either. The lock is held until the process ends or gives it up, and is never
// inherited by a program the process starts.
bool acquireInstanceLock(const QString& name);

// Gives the lock up at once. A process that ends with a thread stuck in a file system that does
// not answer (a dead network mount) keeps its descriptors till the thread comes back, hours
// later perhaps: a later start must not wait for that.
void releaseInstanceLock();

// Writes `note` into the lock files this process holds, in place of what they said.
void noteInInstanceLock(const QByteArray& note);

// What the copy that holds the lock of `name` wrote into its lock file, at most `limit` bytes;
// empty where no copy holds one or it wrote nothing. Takes no lock, and leaves what a copy that
// ended wrote unread.
QByteArray instanceLockNote(const QString& name, qsizetype limit);
