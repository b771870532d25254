#pragma once

#include <QFontMetrics>
#include <QString>

// A file's or folder's name as it fits `width` pixels: whole where it fits, else its start, "…"
// and its extension ("Episode 10 of a long se….mkv"), which says what the file is. A name with
// no extension, or one whose extension would take most of the room, ends in "…".
QString elidedName(const QString& name, const QFontMetrics& metrics, int width);
