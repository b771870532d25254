#include "platform/RunningCopy.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QThread>
#include <QUrl>

#include "platform/FileUrls.h"

namespace {

const QString kServiceName = QStringLiteral("io.github.korvana.Korvana");
const QString kObjectPath = QStringLiteral("/io/github/korvana/Korvana");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

// The running copy takes its name on the bus just after its lock, while it builds its window.
constexpr int kWaitForNameMilliseconds = 5000;
constexpr int kPollMilliseconds = 50;
constexpr int kCallTimeoutMilliseconds = 10000;

bool waitForRunningCopy(QDBusConnection& bus) {
  QDBusConnectionInterface* names = bus.interface();
  for (int waited = 0; waited < kWaitForNameMilliseconds; waited += kPollMilliseconds) {
    if (names->isServiceRegistered(kServiceName)) return true;
    QThread::msleep(kPollMilliseconds);
  }
  return names->isServiceRegistered(kServiceName);
}

}  // namespace

RunningCopyService::RunningCopyService(std::function<void()> onActivate,
                                       std::function<void(const QString&)> onOpen,
                                       std::function<void(const QString&)> onForeignUri)
    : fOnActivate(std::move(onActivate)),
      fOnOpen(std::move(onOpen)),
      fOnForeignUri(std::move(onForeignUri)) {}

bool RunningCopyService::publish() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  return bus.isConnected() &&
         bus.registerObject(kObjectPath, this, QDBusConnection::ExportAllSlots) &&
         bus.registerService(kServiceName);
}

void RunningCopyService::withdraw() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterObject(kObjectPath);
  bus.unregisterService(kServiceName);
}

void RunningCopyService::Activate(const QVariantMap&) { fOnActivate(); }

// Like a drop, the first item counts.
void RunningCopyService::Open(const QStringList& uris, const QVariantMap&) {
  if (uris.isEmpty()) return fOnActivate();
  if (const std::optional<QString> path = handedOverPath(uris.first()))
    fOnOpen(*path);
  else
    fOnForeignUri(uris.first());
}

// The program offers no actions; the interface has the method all the same.
void RunningCopyService::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) {
  fOnActivate();
}

QByteArray sessionBusId() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return {};
  const QDBusReply<QString> id = bus.interface()->call(QStringLiteral("GetId"));
  return id.isValid() ? id.value().toLatin1() : QByteArray();
}

bool askRunningCopy(const QString& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !waitForRunningCopy(bus)) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kServiceName, kObjectPath, kInterface,
      path.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
  if (!path.isEmpty()) call << QStringList{QString::fromLatin1(fileUrl(path).toEncoded())};
  call << QVariantMap();
  return bus.call(call, QDBus::Block, kCallTimeoutMilliseconds).type() ==
         QDBusMessage::ReplyMessage;
}
