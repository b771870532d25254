/*
 * Keeps at most one ask in the thumbnailer service and tells its outcome through signals. send()
 * starts an ask, queued() learns its handle, onReady() and onError() take the files they name out
 * of fAwaited, and onFinished() reports what is left there. An ask that comes meanwhile waits in
 * fNext while the running one is dropped silently. The ask ends with its Finished signal, an error
 * reply to Queue or the service leaving the bus; each runs finish() and then sendNext().
 */
#include "platform/Thumbnailer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include "platform/GioApplications.h"

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
const QString kInterface = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
// The service's own order of work; "foreground" would put each ask before other programs'.
const QString kScheduler = QStringLiteral("default");

QStringList urisOf(const QList<ThumbnailRequest>& requests) {
  QStringList uris;
  for (const ThumbnailRequest& request : requests) uris << QString::fromLatin1(request.uri);
  return uris;
}

}  // namespace

QByteArray thumbnailMimeType(const QString& path) { return contentTypeOf(path); }

Thumbnailer::Thumbnailer(QObject* parent, const QString& service)
    : QObject(parent), fService(service) {
  // From any sender: the service's unique name is not known before it has started, and its
  // first answers may come before it would be.
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.connect(QString(), kPath, kInterface, QStringLiteral("Ready"), this,
              SLOT(onReady(uint, QStringList)));
  bus.connect(QString(), kPath, kInterface, QStringLiteral("Error"), this,
              SLOT(onError(uint, QStringList, int, QString)));
  bus.connect(QString(), kPath, kInterface, QStringLiteral("Finished"), this,
              SLOT(onFinished(uint)));
  // A service that ended never finishes what it had.
  auto* watcher =
      new QDBusServiceWatcher(fService, bus, QDBusServiceWatcher::WatchForUnregistration, this);
  connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
    if (!fInService) return;
    // Copied before finish() empties fAwaited. finish() in turn comes before the signal, so that a
    // receiver calling ask() finds the service free; sendNext() then sees the new ask running and
    // does nothing.
    const QList<QByteArray> uris = fDropping ? QList<QByteArray>() : awaitedUris();
    finish();
    if (!uris.isEmpty()) emit unavailable(uris);
    sendNext();
  });
}

void Thumbnailer::ask(const QList<ThumbnailRequest>& requests, ThumbnailFlavour flavour) {
  const QList<ThumbnailRequest> wanted = requests.first(qMin(requests.size(), kMostAsked));
  // Compared with what is still awaited, in order: once A of A and B is made, asking for B alone
  // changes nothing, while asking for A and B again replaces the ask.
  if (fInService && !fDropping && flavour == fFlavour && urisOf(wanted) == urisOf(fAwaited)) return;
  if (!fInService) {
    if (!wanted.isEmpty()) send(wanted, flavour);
    return;
  }
  // Overwrites an ask already waiting, so only the latest is sent. An empty list, as from
  // cancel(), is stored too and so removes the waiting one.
  fNext = wanted;
  fNextFlavour = flavour;
  if (!fDropping) {
    fDropping = true;
    // While the handle is still 0 there is nothing to name to the service; queued() dequeues as
    // soon as the handle arrives.
    if (fHandle != 0) dequeue(fHandle);
  }
}

void Thumbnailer::cancel() { ask({}, fFlavour); }

void Thumbnailer::send(const QList<ThumbnailRequest>& requests, ThumbnailFlavour flavour) {
  // Expects that no ask is running: it overwrites the state of the earlier one without telling its
  // files.
  fInService = true;
  fDropping = false;
  fHandle = 0;
  fAwaited = requests;
  fFlavour = flavour;
  QStringList mimeTypes;
  for (const ThumbnailRequest& request : requests)
    mimeTypes << QString::fromLatin1(request.mimeType);
  QDBusMessage queue =
      QDBusMessage::createMethodCall(fService, kPath, kInterface, QStringLiteral("Queue"));
  // The URIs and MIME types are parallel lists, so both must keep the order of `requests`.
  queue << urisOf(requests) << mimeTypes << flavourName(flavour) << kScheduler << 0u;
  auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(queue), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, &Thumbnailer::queued);
}

void Thumbnailer::queued(QDBusPendingCallWatcher* call) {
  call->deleteLater();
  const QDBusPendingReply<uint> reply = *call;
  if (!reply.isValid()) {
    const QList<QByteArray> uris = fDropping ? QList<QByteArray>() : awaitedUris();
    finish();
    if (!uris.isEmpty()) emit unavailable(uris);
    return sendNext();
  }
  fHandle = reply.value();
  // Finished may overtake the reply to Queue: if 7 was noted early and the reply now says 7, the
  // ask is already over and is ended here, or it would wait forever. Other noted handles belong to
  // other asks and are forgotten.
  if (fFinishedEarly.removeAll(fHandle) > 0) return onFinished(fHandle);
  fFinishedEarly.clear();
  if (fDropping) dequeue(fHandle);
}

void Thumbnailer::onFinished(uint handle) {
  if (!fInService) return;
  // Signals come from any sender, so before our handle is known this may be ours or another
  // program's; it is noted for queued() to decide.
  if (fHandle == 0) {
    fFinishedEarly << handle;
    return;
  }
  if (handle != fHandle) return;
  // A copy, because finish() clears fAwaited and a receiver of unsure() may start a new ask that
  // fills it again.
  const QList<QByteArray> unnamed = fDropping ? QList<QByteArray>() : awaitedUris();
  finish();
  for (const QByteArray& uri : unnamed) emit unsure(uri);
  sendNext();
}

void Thumbnailer::finish() {
  fInService = false;
  fDropping = false;
  fHandle = 0;
  fAwaited.clear();
}

void Thumbnailer::sendNext() {
  if (fInService || !fNext) return;
  const QList<ThumbnailRequest> next = *fNext;
  // Emptied before sending, so that the same ask is not sent a second time when this one ends.
  fNext.reset();
  if (!next.isEmpty()) send(next, fNextFlavour);
}

void Thumbnailer::dequeue(uint handle) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(fService, kPath, kInterface, QStringLiteral("Dequeue"));
  message << handle;
  // A service that is not running has nothing to drop, so this message must not start it.
  message.setAutoStartService(false);
  QDBusConnection::sessionBus().send(message);
}

QList<QByteArray> Thumbnailer::awaitedUris() const {
  QList<QByteArray> uris;
  for (const ThumbnailRequest& request : fAwaited) uris << request.uri;
  return uris;
}

// Those of `uris` still awaited, no longer awaited after this.
QStringList Thumbnailer::takeAwaited(const QStringList& uris) {
  QStringList taken;
  // Removing an entry moves the next one to index i, so i advances only when nothing was removed.
  for (qsizetype i = 0; i < fAwaited.size();) {
    const QString uri = QString::fromLatin1(fAwaited[i].uri);
    if (uris.contains(uri)) {
      taken << uri;
      fAwaited.removeAt(i);
    } else {
      ++i;
    }
  }
  return taken;
}

// By the files it names, whatever the handle: tumbler may give another ask's handle with them.
void Thumbnailer::onReady(uint /*handle*/, const QStringList& uris) {
  if (!fInService || fDropping) return;
  // All named files leave fAwaited before the first signal goes out, so a receiver may call ask()
  // at once, and onFinished() does not report them again. Files of other programs are not in
  // fAwaited and are passed over.
  for (const QString& uri : takeAwaited(uris)) emit made(uri.toLatin1());
}

void Thumbnailer::onError(uint /*handle*/, const QStringList& uris, int /*code*/,
                          const QString& message) {
  if (!fInService || fDropping) return;
  for (const QString& uri : takeAwaited(uris)) emit failed(uri.toLatin1(), message);
}
