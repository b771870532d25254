#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ThumbnailCache.h"

class QDBusPendingCallWatcher;

// The file's MIME type as the thumbnailer service wants it with each file: GIO's guess, from
// the name and, only where that says nothing sure, the file's first bytes. It may look into the
// file: call it off the window's thread. Empty where the file cannot be looked at.
QByteArray thumbnailMimeType(const QString& path);

struct ThumbnailRequest {
  QByteArray uri;       // thumbnailUri() of the file
  QByteArray mimeType;  // thumbnailMimeType() of the file
};

// The desktop's thumbnailer service on the session bus (org.freedesktop.thumbnails.Thumbnailer1),
// which writes what it makes into the shared cache. Every call is asynchronous: nothing here
// waits for the bus, so it lives on the window's thread. Each file asked for is told once: made,
// failed, unsure or unavailable; what a later ask() or cancel() dropped is told nothing.
//
// One ask is in the service at a time: tumbler 4.18 names the wrong files in its answers when
// two asks run at once, so a new ask waits until the service has let the earlier one go.
class Thumbnailer : public QObject {
  Q_OBJECT

 public:
  // At most this many are asked at a time: the entry under the cursor and a few neighbours.
  static constexpr int kMostAsked = 8;

  explicit Thumbnailer(QObject* parent = nullptr, const QString& service = QStringLiteral(
                                                      "org.freedesktop.thumbnails.Thumbnailer1"));

  // Asks for the thumbnails of `requests` in their order, the first first (the entry under the
  // cursor, then its neighbours), the first kMostAsked of them; what an earlier ask left unmade
  // is dropped. The same requests again, while they are being made, change nothing.
  void ask(const QList<ThumbnailRequest>& requests, ThumbnailFlavour flavour);
  // Drops whatever is asked and not yet made.
  void cancel();

 Q_SIGNALS:
  // The service says the thumbnail is in the cache now: look it up.
  void made(const QByteArray& uri);
  // The service could not make it (no thumbnailer for its type, a broken file).
  void failed(const QByteArray& uri, const QString& message);
  // The service finished without naming it (another program's ask ran beside ours): look it up,
  // and go without where it is not there.
  void unsure(const QByteArray& uri);
  // No service answered (none is installed, it could not start or it ended, no session bus):
  // the caller makes these itself or goes without.
  void unavailable(const QList<QByteArray>& uris);

 private Q_SLOTS:
  void onReady(uint handle, const QStringList& uris);
  void onError(uint handle, const QStringList& uris, int code, const QString& message);
  void onFinished(uint handle);

 private:
  void send(const QList<ThumbnailRequest>& requests, ThumbnailFlavour flavour);
  void queued(QDBusPendingCallWatcher* call);
  void finish();
  void sendNext();
  void dequeue(uint handle);
  QStringList takeAwaited(const QStringList& uris);
  QList<QByteArray> awaitedUris() const;

  QString fService;
  bool fInService = false;           // our ask is in the service, until it has finished
  bool fDropping = false;            // and is to be let go: its answers are not told
  uint fHandle = 0;                  // its handle, once the service has answered the ask
  QList<uint> fFinishedEarly;        // finished before their handles came
  QList<ThumbnailRequest> fAwaited;  // of the ask in the service, not yet told
  ThumbnailFlavour fFlavour = ThumbnailFlavour::Normal;
  std::optional<QList<ThumbnailRequest>> fNext;  // to be asked once the service let ours go
  ThumbnailFlavour fNextFlavour = ThumbnailFlavour::Normal;
};
