#include "app/HandOvers.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "platform/RunningCopy.h"

namespace {

// How often a folder handed over while a dialog of the program asks something is tried again.
constexpr int kRetryWhileAskingMilliseconds = 250;
constexpr int kRaiseIntervalMilliseconds = 300;

}  // namespace

HandOvers::HandOvers(QWidget* window) : QObject(window), fWindow(window) {
  fPendingOpenRetry.setSingleShot(true);
  connect(&fPendingOpenRetry, &QTimer::timeout, this,
          [this] { take(std::exchange(fPendingOpen, QString())); });
  fRaiseQuiet.setSingleShot(true);
  connect(&fRaiseQuiet, &QTimer::timeout, this, [this] {
    if (std::exchange(fRaiseAgain, false)) raise();
  });
}

HandOvers::~HandOvers() = default;

void HandOvers::publish() {
  fRunningCopy = std::make_unique<RunningCopyService>(
      [this] { comeToFront(); },
      [this](const QString& path) {
        take(path);
        comeToFront();
      },
      [this](const QString& uri) {
        emit foreignUriHandedOver(uri);
        comeToFront();
      });
  fRunningCopy->publish();
}

void HandOvers::withdraw() {
  if (fRunningCopy) fRunningCopy->withdraw();
  fRunningCopy.reset();
}

void HandOvers::take(const QString& path) {
  if (QApplication::activeModalWidget()) {
    fPendingOpen = path;
    if (!fPendingOpenRetry.isActive()) fPendingOpenRetry.start(kRetryWhileAskingMilliseconds);
    return;
  }
  emit folderHandedOver(path);
}

void HandOvers::comeToFront() {
  if (fRaiseQuiet.isActive()) {
    fRaiseAgain = true;
    return;
  }
  raise();
}

void HandOvers::raise() {
  if (fWindow->isMinimized()) fWindow->showNormal();
  fWindow->raise();
  fWindow->activateWindow();
  emit broughtToFront();
  fRaiseQuiet.start(kRaiseIntervalMilliseconds);
}
