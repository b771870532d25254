// What each key, wheel notch, click and button of the main window does.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/EventLog.h"
#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

// The key map decides; a binding that is not passed on clears the key, so that the list's own
// move does not follow.
StringGrid::KeyDown TKorvanaM::StringGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const KeyBinding* binding = bindingForKey(key, modifiers, keyConditionHolds());
  if (!binding) return StringGrid::KeyDown::PassedOn;
  RunKeyCommand(*binding);
  return binding->passedOn ? StringGrid::KeyDown::PassedOn : StringGrid::KeyDown::Cleared;
}

void TKorvanaM::StringGrid1KeyPress(QChar character) {
  if (const KeyBinding* binding = bindingForCharacter(character, keyConditionHolds()))
    RunKeyCommand(*binding);
}

ConditionHolds TKorvanaM::keyConditionHolds() const {
  return [this](KeyCondition condition) {
    switch (condition) {
      case KeyCondition::OnLastEntry:
        return isOnLastEntry(StringGrid1->row(), fBrowser.entryCount());
      case KeyCondition::EntryUnderCursor:
        return fBrowser.hasEntryUnderCursor();
      case KeyCondition::ReadPending:
        return fPendingWork->pending();
      case KeyCondition::HelpShown:
        return fEventLog->shown();
      case KeyCondition::Always:
        break;
    }
    return true;
  };
}

// The command table names the window's method that runs a command.
void TKorvanaM::RunKeyCommand(const KeyBinding& binding) {
  runCommand(command(binding.command), binding.slotNo);
}

void TKorvanaM::runCommand(const Command& command, int slotNo) {
  if (!command.method) return;
  const bool ran = command.takesArgument
                       ? QMetaObject::invokeMethod(this, command.method,
                                                   Q_ARG(int, slotNo ? slotNo : command.argument))
                       : QMetaObject::invokeMethod(this, command.method);
  Q_ASSERT_X(ran, command.method, "no such command method of the main window");
}

void TKorvanaM::NineRowsUp() {
  moveCursor(nineRowsUp(cursorPlace(), {StringGrid1->rowCount(), StringGrid1->visibleRowCount()}));
}

void TKorvanaM::NineRowsDown() {
  moveCursor(
      nineRowsDown(cursorPlace(), {StringGrid1->rowCount(), StringGrid1->visibleRowCount()}));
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

void TKorvanaM::JumpToTop() { moveCursor(topJump(fBrowser.entryCount())); }

void TKorvanaM::JumpToBottom() { moveCursor(bottomJump(fBrowser.entryCount())); }

void TKorvanaM::JumpTopOrBottom() {
  moveCursor(topOrBottomJump(StringGrid1->row(), fBrowser.entryCount()));
}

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
