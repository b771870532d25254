#pragma once

#include <QString>
#include <QStringView>

// Whether an entry with these attributes (platform/FolderReader.h) and this name may go to the
// trash: a plain, visible, writable file whose extension is not omitted.
bool isDeletableEntry(unsigned attributes, QStringView name, const QString& omitExt);

// The same for a path on disk; a blank path, a folder and a missing file never are.
bool isDeletableFile(const QString& path, const QString& omitExt);
