#pragma once

#include <QString>

// What a row of the list shows, judged from its text alone: a folder whose name holds a dot
// looks like a file. The values are the launcher picture's kinds.
enum RowKind { kBlankRow = 0, kFolderRow = 1, kFileRow = 3 };

// The text of a row past the last entry.
inline const QString kBlankRowText = QStringLiteral(" ");

RowKind rowKind(const QString& rowText);

// The caption of the kind label: "Top" for the parent entry, "Folder", a file's extension, and
// a blank for a blank row.
QString rowKindCaption(const QString& rowText);
