// What each key, wheel notch, click and button of the main window does.
#include <QApplication>
#include <QKeyEvent>

#include "app/KorvanaMain.h"
#include "navigation/CursorMoves.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

namespace {

// The cursor in the list as it shows now, matches of a find among them.
CursorPlace shownPlace(const StringGrid* list) { return {list->row(), list->topRow()}; }

}  // namespace

void TKorvanaM::NineRowsUp() {
  placeCursor(nineRowsUp(shownPlace(StringGrid1),
                         {StringGrid1->rowCount(), StringGrid1->visibleRowCount()}));
}

void TKorvanaM::NineRowsDown() {
  placeCursor(nineRowsDown(shownPlace(StringGrid1),
                           {StringGrid1->rowCount(), StringGrid1->visibleRowCount()}));
}

void TKorvanaM::Refresh() { ChangeFolder(fBrowser.curFolderNo()); }

void TKorvanaM::ToggleFullScreen() { fFrame->setFullScreen(!fFrame->isFullScreen()); }

void TKorvanaM::StepTypeSize(int step) {
  const int size = steppedTypeSize(fTypeSize, step);
  if (size == fTypeSize) return;
  fTypeSize = size;
  applyTypeSize();
  StringGrid1->announce(tr("Type size %1").arg(size));
}

void TKorvanaM::MinimiseOrRestore() {
  if (isMinimized())
    showNormal();
  else
    showMinimized();
}

// A character typed while the window itself holds the focus only gives the focus to the list.
void TKorvanaM::keyPressEvent(QKeyEvent* event) {
  const QWidget* focus = QApplication::focusWidget();
  if (!event->text().isEmpty() && (!focus || focus == this)) {
    StringGrid1->setFocus();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TKorvanaM::JumpToTop() { placeCursor(topJump(fBrowser.entryCount())); }

void TKorvanaM::JumpToBottom() { placeCursor(bottomJump(fBrowser.entryCount())); }

void TKorvanaM::JumpTopOrBottom() {
  placeCursor(topOrBottomJump(StringGrid1->row(), fBrowser.entryCount()));
}
