#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "platform/PathWork.h"


class QKeyEvent;
class QLabel;
class QWidget;
class StringGrid;

// Work on paths that may hang, for the main window. A quick answer is taken at once, so the
// window looks and acts as if it had waited; a slow one shows the busy sign over the list, and
// the keys meant for the list wait for it, to be pressed again in their order once it came. A
// folder move and Escape act at once.
class PendingWork : public QObject {
  Q_OBJECT

 public:
  PendingWork(QWidget* window, StringGrid* list, QLabel* busySign);
  ~PendingWork() override;

  // Work started while other work pends leaves that behind, and the keys that waited for it.
  // `path` is what the work looks at; `abandon` is what Escape leaves of it.
  void start(const QString& path, PathWork::Work work, std::function<void()> abandon,
             PathWork::LeftBehind leftBehind = PathWork::LeftBehind::Dropped);
  bool pending() const { return fPathWork->pending(); }
  // Escape: leaves the pending work and the keys held for it.
  void abandon();

 signals:
  // The busy sign is shown, and gone: the list is named by its folder again.
  void busySignShown();
  void busySignGone();
  // Escape left the work that pended.
  void waitStopped();
  void logLine(const QString& line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ended();
  void showBusySign(bool busy);
  bool holdKeyForList(const QKeyEvent* key);
  void replayHeldKeys();

  QWidget* fWindow;
  StringGrid* fList;
  QLabel* fBusySign;
  PathWork* fPathWork;
  std::function<void()> fAbandon;
  std::vector<std::unique_ptr<QKeyEvent>> fHeldKeys;
};
