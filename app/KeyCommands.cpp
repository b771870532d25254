// What each key, wheel notch, click and button of the main window does.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "ui/StringGrid.h"

void TKorvanaM::StringGrid1KeyDown(int& key, Qt::KeyboardModifiers modifiers) {
  const bool ctrl = modifiers & Qt::ControlModifier;
  const ListView view{StringGrid1->rowCount(), StringGrid1->visibleRowCount()};
  switch (key) {
    case Qt::Key_Left:
      if (ctrl) {
        StepFolder(-1);
        key = 0;
      } else {
        moveCursor(nineRowsUp(cursorPlace(), view));
      }
      break;
    case Qt::Key_Right:
      if (ctrl) {
        StepFolder(+1);
        key = 0;
      } else {
        moveCursor(nineRowsDown(cursorPlace(), view));
      }
      break;
    case Qt::Key_Up:
      if (ctrl) {
        JumpToTop();
        key = 0;
      }
      break;
    case Qt::Key_Down:
      if (ctrl) {
        JumpToBottom();
        key = 0;
      } else if (isOnLastEntry(StringGrid1->row(), fEntryCount)) {
        key = 0;
      }
      break;
    case Qt::Key_Z:
      if (ctrl) {
        UndoFolderMove();
        key = 0;
      }
      break;
    case Qt::Key_Delete:
      DeleteSelectedFile();
      break;
    case Qt::Key_MediaNext:
      StepFolder(+1);
      break;
    case Qt::Key_MediaPrevious:
      StepFolder(-1);
      break;
    default:
      break;
  }
}

void TKorvanaM::StringGrid1KeyPress(QChar character) {
  const char16_t c = character.unicode();
  if (c >= u'1' && c <= u'9') {
    ChangeFolder(c - u'0');
    return;
  }
  if (c == u'!') {
    GoToParentFolder();
    return;
  }
  if (c == u'#') {
    JumpTopOrBottom();
    return;
  }
  if (c == u'0') {
    SpeedButtonFolder->click();
    return;
  }
  // The rest needs an entry under the cursor.
  if (fEntryList.size() < fCurFileNo) return;
  switch (c) {
    case u' ':
    case u'\r':
      OpenSelectedEntry();
      break;
    case u'R':
    case u'r':
      ChangeFolder(fCurFolderNo);
      break;
    case u'E':
    case u'e':
      OpenCurrentInExplorer();
      break;
    case u'M':
    case u'm':
      if (isMinimized())
        showNormal();
      else
        showMinimized();
      break;
    default:
      break;
  }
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

void TKorvanaM::StringGrid1MouseWheelDown(bool& handled) {
  if (isOnLastEntry(StringGrid1->row(), fEntryCount)) handled = true;
}

void TKorvanaM::StringGrid1DblClick() { OpenSelectedEntry(); }

void TKorvanaM::SpeedButtonCurNumClick() { OpenSelectedEntry(); }

void TKorvanaM::SpeedButton_PageDownClick() { JumpToTop(); }

void TKorvanaM::SpeedButton_PageUpClick() { JumpToBottom(); }

void TKorvanaM::SpeedButton_FolderRvsClick() { StepFolder(-1); }

void TKorvanaM::SpeedButton_FolderFwdClick() { StepFolder(+1); }

void TKorvanaM::JumpToTop() { moveCursor(topJump(fEntryCount)); }

void TKorvanaM::JumpToBottom() { moveCursor(bottomJump(fEntryCount)); }

void TKorvanaM::JumpTopOrBottom() { moveCursor(topOrBottomJump(StringGrid1->row(), fEntryCount)); }

void TKorvanaM::moveCursor(const std::optional<CursorPlace>& place) {
  if (place) placeCursor(*place);
}

// Sees every event of the program; a press reaches its window once, before any widget. On X11
// the native filter (platform/NativeBackButton) takes the back button before this, also over a
// window that a modal dialog blocks.
bool TKorvanaM::AppMessage(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !receiver->isWindowType()) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
  GoToParentFolder();
  return true;
}
