#include "platform/DisplayLoss.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// What the toolkit's X11 and Wayland platforms say just before they end the process.
constexpr const char* kLossWarnings[] = {
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};
// How long a thread of the toolkit that found the loss is held back from ending the process
// while the user-interface thread finishes `onLoss`.
constexpr std::chrono::seconds kLossGrace{2};

std::function<void()> gOnLoss;
QtMessageHandler gPreviousHandler = nullptr;
std::mutex gMutex;
std::condition_variable gLossTaken;
bool gTaken = false;

bool isLossWarning(QtMsgType type, const QString& message) {
  if (type != QtWarningMsg) return false;
  for (const char* warning : kLossWarnings)
    if (message.startsWith(QLatin1String(warning))) return true;
  return false;
}

// Only on the user-interface thread, once.
void takeLoss() {
  std::function<void()> onLoss;
  {
    const std::lock_guard lock(gMutex);
    if (gTaken) return;
    onLoss = std::exchange(gOnLoss, nullptr);
  }
  if (onLoss) onLoss();
  const std::lock_guard lock(gMutex);
  gTaken = true;
  gLossTaken.notify_all();
}

void takeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (gPreviousHandler) gPreviousHandler(type, context, message);
  if (!isLossWarning(type, message) || !QCoreApplication::instance()) return;
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    takeLoss();
    return;
  }
  // Wayland finds the loss on its own thread too, which ends the process as soon as this returns.
  QMetaObject::invokeMethod(QCoreApplication::instance(), takeLoss, Qt::QueuedConnection);
  std::unique_lock lock(gMutex);
  gLossTaken.wait_for(lock, kLossGrace, [] { return gTaken; });
}

}  // namespace

DisplayLoss::DisplayLoss(std::function<void()> onLoss) {
  gOnLoss = std::move(onLoss);
  gPreviousHandler = qInstallMessageHandler(takeMessage);
}

DisplayLoss::~DisplayLoss() {
  qInstallMessageHandler(gPreviousHandler);
  const std::lock_guard lock(gMutex);
  gOnLoss = nullptr;
}
