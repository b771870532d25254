#include "app/PendingWork.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

#include "navigation/KeyMap.h"
#include "platform/MountTable.h"
#include "ui/StringGrid.h"

namespace {

// Longer than a folder on a local disk takes, short enough that a user sees no pause.
constexpr std::chrono::milliseconds kQuickAnswer{80};

}  // namespace

PendingWork::PendingWork(QWidget* window, StringGrid* list, QLabel* busySign)
    : QObject(window),
      fWindow(window),
      fList(list),
      fBusySign(busySign),
      fPathWork(new PathWork(this)) {
  fPathWork->onLateAnswer = [this] { ended(); };
  fList->installEventFilter(this);
}

PendingWork::~PendingWork() = default;

void PendingWork::start(const QString& path, PathWork::Work work, std::function<void()> abandon,
                        PathWork::LeftBehind leftBehind) {
  if (fPathWork->pending()) fHeldKeys.clear();
  fAbandon = std::move(abandon);
  switch (fPathWork->run(mountPointOf(path), std::move(work), kQuickAnswer, leftBehind)) {
    case PathWork::Answer::InTime:
      if (!fPathWork->pending()) showBusySign(false);
      return;
    case PathWork::Answer::Late:
      showBusySign(true);
      return;
    case PathWork::Answer::NoThread:
      // As Escape would leave it, and the log says why: the window goes on.
      fHeldKeys.clear();
      showBusySign(false);
      emit logLine(QStringLiteral("Thread error : ") + fPathWork->startError());
      if (const auto abandoned = std::exchange(fAbandon, {})) abandoned();
      return;
  }
}

void PendingWork::ended() {
  if (fPathWork->pending()) return;
  showBusySign(false);
  replayHeldKeys();
}

void PendingWork::abandon() {
  if (!fPathWork->pending()) return;
  fPathWork->cancel();
  fHeldKeys.clear();
  showBusySign(false);
  if (const auto abandoned = std::exchange(fAbandon, {})) abandoned();
  emit waitStopped();
}

void PendingWork::showBusySign(bool busy) {
  if (fBusySign->isHidden() != busy) return;
  fBusySign->setVisible(busy);
  if (!busy) {
    fWindow->unsetCursor();
    emit busySignGone();
    return;
  }
  // Where the first entry will stand, at any type size.
  const int numberColumn = fList->columnWidth(0);
  fBusySign->setGeometry(fList->x() + numberColumn + 12, fList->y() + 2,
                         fList->width() - numberColumn - 24, fList->rowHeight(0) - 4);
  fBusySign->raise();
  fWindow->setCursor(Qt::BusyCursor);
  fList->setAccessibleName(fBusySign->text());
  emit busySignShown();
}

bool PendingWork::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fList && event->type() == QEvent::KeyPress && fPathWork->pending())
    return holdKeyForList(static_cast<QKeyEvent*>(event));
  return false;
}

bool PendingWork::holdKeyForList(const QKeyEvent* key) {
  const QString text = key->text();
  const bool chorded = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const QChar typed = text.isEmpty() || chorded ? QChar() : text.front();
  if (actsBeforeListing(key->key(), key->modifiers(), typed)) return false;
  fHeldKeys.emplace_back(key->clone());
  return true;
}

// In the order they were pressed, until one of them starts work that pends in its turn.
void PendingWork::replayHeldKeys() {
  while (!fHeldKeys.empty() && !fPathWork->pending()) {
    const std::unique_ptr<QKeyEvent> key = std::move(fHeldKeys.front());
    fHeldKeys.erase(fHeldKeys.begin());
    QCoreApplication::sendEvent(fList, key.get());
  }
}
