#pragma once

#include <QString>

#include "listing/EntryOrder.h"

// An entry as a screen reader says it: its name, its kind, a file's note where it has one, and
// where it stands in the list: "Music, folder, 3 of 120", "Episode 3.mkv, file, played, 3 of
// 12"; the parent entry is "parent folder, 1 of 120".
QString spokenEntry(const QString& name, EntryKind kind, int position, int count,
                    const QString& note = {});

// A row without an entry, by its number in the list: "blank row 40".
QString spokenBlankRow(int rowNumber);

// A folder as a screen reader says it after a move: its own name ("Music"), the root as "/".
QString spokenFolder(const QString& path);
