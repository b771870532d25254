#include <QApplication>

#include "app/KorvanaMain.h"
#include "platform/RunningCopy.h"

namespace {

// How often a folder handed over while a dialog of the program asks something is tried again.
constexpr int kRetryWhileAskingMilliseconds = 250;

}  // namespace

// A later start finds this copy on the session bus and hands over what it was asked to open.
void TKorvanaM::PublishRunningCopy() {
  fRunningCopy = std::make_unique<RunningCopyService>(
      [this] { ComeToFront(); },
      [this](const QString& path) {
        OpenFromOutside(path);
        ComeToFront();
      },
      [this](const QString& uri) {
        AppendLog(QStringLiteral("Open : ") + uri + QStringLiteral(" : Not a local file."));
        ComeToFront();
      });
  fRunningCopy->publish();
}

void TKorvanaM::OpenFromOutside(const QString& path) {
  // A dialog's question is about the folder shown: the folder changes once it is answered, to
  // the newest that was asked for meanwhile.
  if (QApplication::activeModalWidget()) {
    fPendingOpen = path;
    if (!fPendingOpenRetry.isActive()) fPendingOpenRetry.start(kRetryWhileAskingMilliseconds);
    return;
  }
  TakeFolderOf(path, TakenFrom::Outside);
}

void TKorvanaM::ComeToFront() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}
