#pragma once

#include <QString>

#include "listing/EntryOrder.h"

// An entry as a screen reader says it: its name, its kind and where it stands in the list,
// "Music, folder, 3 of 120"; the parent entry is "parent folder, 1 of 120".
QString spokenEntry(const QString& name, EntryKind kind, int position, int count);

// A row without an entry, by its number in the list: "blank row 40".
QString spokenBlankRow(int rowNumber);

// A folder as a screen reader says it after a move: its own name ("Music"), the root as "/".
QString spokenFolder(const QString& path);
