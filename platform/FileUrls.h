#pragma once

#include <QString>
#include <QUrl>

// A file URL made from the path's bytes, so names that are not UTF-8 arrive unchanged.
QUrl fileUrl(const QString& path);

// The path of a local file URL, decoded from its bytes (QUrl::toLocalFile would read them as
// UTF-8 and lose the others).
QString localPathOfUrl(const QUrl& url);
