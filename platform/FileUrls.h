#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// A file URL made from the path's bytes, so names that are not UTF-8 arrive unchanged.
QUrl fileUrl(const QString& path);

// The path of a local file URL, decoded from its bytes (QUrl::toLocalFile would read them as
// UTF-8 and lose the others).
QString localPathOfUrl(const QUrl& url);

// The path a URI handed over by another program names, with "." and ".." taken out: only a file
// URL whose host is empty or "localhost" names one here, and no path with a NUL byte names a
// file at all.
std::optional<QString> handedOverPath(const QString& uri);
