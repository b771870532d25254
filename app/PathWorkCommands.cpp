// Work on paths that may hang runs off the user-interface thread. A quick answer is taken at
// once, so the window looks and acts as if it had waited; a slow one shows the busy sign, and
// the keys meant for the list wait for it.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

#include "app/KorvanaMain.h"
#include "ui/StringGrid.h"

namespace {

// Longer than a folder on a local disk takes, short enough that a user sees no pause.
constexpr std::chrono::milliseconds kQuickAnswer{80};

}  // namespace

// Work started while other work pends leaves that behind, and the keys that waited for it.
void TKorvanaM::startPathWork(PathWork::Work work, std::function<void()> abandon,
                              PathWork::LeftBehind leftBehind) {
  if (fPathWork->pending()) fHeldKeys.clear();
  fAbandonPathWork = std::move(abandon);
  if (!fPathWork->run(std::move(work), kQuickAnswer, leftBehind))
    showBusySign(true);
  else if (!fPathWork->pending())
    showBusySign(false);
}

void TKorvanaM::pathWorkEnded() {
  if (fPathWork->pending()) return;
  showBusySign(false);
  replayHeldKeys();
}

void TKorvanaM::showBusySign(bool busy) {
  if (LabelBusy->isHidden() != busy) return;
  LabelBusy->setVisible(busy);
  if (!busy) {
    unsetCursor();
    // Work that was no read leaves the list as it was: a screen reader hears its folder again.
    if (StringGrid1->accessibleName() != fBrowser.curFolder())
      StringGrid1->setAccessibleName(fBrowser.curFolder());
    return;
  }
  // Where the first entry will stand.
  constexpr int kNumberColumn = 139;
  LabelBusy->setGeometry(StringGrid1->x() + kNumberColumn + 12, StringGrid1->y() + 2,
                         StringGrid1->width() - kNumberColumn - 24, 56);
  LabelBusy->raise();
  setCursor(Qt::BusyCursor);
  StringGrid1->setAccessibleName(LabelBusy->text());
}

// A key for the list waits while the list is read; a folder move and Escape act at once.
bool TKorvanaM::holdKeyForList(const QKeyEvent* key) {
  const QString text = key->text();
  const bool chorded = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const QChar typed = text.isEmpty() || chorded ? QChar() : text.front();
  if (actsBeforeListing(key->key(), key->modifiers(), typed)) return false;
  fHeldKeys.emplace_back(key->clone());
  return true;
}

// In the order they were pressed, until one of them starts work that pends in its turn.
void TKorvanaM::replayHeldKeys() {
  while (!fHeldKeys.empty() && !fPathWork->pending()) {
    const std::unique_ptr<QKeyEvent> key = std::move(fHeldKeys.front());
    fHeldKeys.erase(fHeldKeys.begin());
    QCoreApplication::sendEvent(StringGrid1, key.get());
  }
}

void TKorvanaM::AbandonRead() {
  if (!fPathWork->pending()) return;
  fPathWork->cancel();
  fHeldKeys.clear();
  showBusySign(false);
  if (const auto abandon = std::exchange(fAbandonPathWork, {})) abandon();
}
