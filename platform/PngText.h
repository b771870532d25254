#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The text of a PNG file, its tEXt, zTXt and iTXt chunks by keyword, each value as the file holds
// it (Latin-1 in tEXt and zTXt, UTF-8 in iTXt), read without decoding the picture: only the chunks'
// headers and the text are read, the picture's data is skipped. None where the file cannot be read,
// is not a PNG or ends before its last chunk (a file cut short, which no reader could show).
std::optional<QMap<QByteArray, QByteArray>> pngTextOf(const QString& path);
