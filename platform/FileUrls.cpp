#include "platform/FileUrls.h"

#include "platform/FileNames.h"
#include "platform/Paths.h"

QUrl fileUrl(const QString& path) {
  QByteArray bytes = encodeFileName(path);
  // "//name" (a name in the root folder) would read as a host.
  while (bytes.startsWith("//")) bytes.remove(0, 1);
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

QString localPathOfUrl(const QUrl& url) {
  return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

std::optional<QString> handedOverPath(const QString& uri) {
  const QUrl url(uri);
  if (!url.isLocalFile()) return std::nullopt;
  if (!url.host().isEmpty() && url.host() != QLatin1String("localhost")) return std::nullopt;
  const QString path = localPathOfUrl(url);
  if (path.contains(QChar(u'\0'))) return std::nullopt;
  return absoluteCleanPath(path);
}
