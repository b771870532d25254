#pragma once

#include <QString>

#include "listing/EntryOrder.h"

// An entry as a screen reader says it: its name, its kind and where it stands in the list,
// "Music, folder, 3 of 120"; the parent entry is "parent folder, 1 of 120".
QString spokenEntry(const QString& name, EntryKind kind, int position, int count);
