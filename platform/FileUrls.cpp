#include "platform/FileUrls.h"

#include "platform/FileNames.h"

QUrl fileUrl(const QString& path) {
  QByteArray bytes = encodeFileName(path);
  // "//name" (a name in the root folder) would read as a host.
  while (bytes.startsWith("//")) bytes.remove(0, 1);
  return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

QString localPathOfUrl(const QUrl& url) {
  return decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}
