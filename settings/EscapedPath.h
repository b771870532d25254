#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// A path as one field of a line of text, tabs between the fields: UTF-8, with "\\" for a
// backslash and "\xHH" for a control character (tab and line end among them) and for each byte
// of the name that is no part of UTF-8, so the file stays valid UTF-8 whatever the name holds.
QByteArray escapedPath(const QString& path);

// The path back; none for a field of any other form: a raw control character or byte that is no
// part of UTF-8, another escape, a NUL, or a path that does not start with "/".
std::optional<QString> unescapedPath(QByteArrayView field);
