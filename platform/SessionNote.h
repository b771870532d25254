#pragma once

#include <QByteArray>

// The note a running copy leaves in its lock files: the id of the session bus it is on, so that
// a later start on another bus (another login session of the user) knows that no hand-over
// can reach it, without waiting for one.

// What to write for this bus id: the id and a line end; nothing for anything but a bus id.
QByteArray sessionNote(const QByteArray& busId);

// The bus id a lock file's content notes; empty when it notes none. The content is plain data
// of another process: anything but one bus id notes nothing.
QByteArray busIdInNote(const QByteArray& content);

// Whether the running copy that noted `notedBusId` is on another session bus than this start,
// whose bus has the id `ownBusId` (empty without a bus). A copy that noted nothing may still be
// starting on this bus.
bool runsInAnotherSession(const QByteArray& notedBusId, const QByteArray& ownBusId);
