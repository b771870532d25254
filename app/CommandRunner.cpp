#include "app/CommandRunner.h"

#include <QMouseEvent>

#include "app/EventLog.h"
#include "app/FindMode.h"
#include "app/PendingWork.h"
#include "navigation/Browser.h"
#include "navigation/CommandTable.h"
#include "navigation/CursorMoves.h"

CommandRunner::CommandRunner(QObject* window, StringGrid* list, const Browser& browser,
                             PendingWork* work, EventLog* log, FindMode* find)
    : QObject(window),
      fWindow(window),
      fList(list),
      fBrowser(browser),
      fPendingWork(work),
      fEventLog(log),
      fFind(find) {}

StringGrid::KeyDown CommandRunner::StringGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (const std::optional<StringGrid::KeyDown> found = fFind->keyDown(key)) return *found;
  const KeyBinding* binding = bindingForKey(key, modifiers, keyConditionHolds());
  if (!binding) return StringGrid::KeyDown::PassedOn;
  RunKeyCommand(*binding);
  return binding->passedOn ? StringGrid::KeyDown::PassedOn : StringGrid::KeyDown::Cleared;
}

void CommandRunner::StringGrid1KeyPress(QChar character) {
  if (fFind->typed(character)) return;
  if (const KeyBinding* binding = bindingForCharacter(character, keyConditionHolds()))
    RunKeyCommand(*binding);
}

ConditionHolds CommandRunner::keyConditionHolds() const {
  return [this](KeyCondition condition) {
    switch (condition) {
      case KeyCondition::OnLastEntry:
        return isOnLastEntry(fList->row(), fBrowser.entryCount());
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

void CommandRunner::RunKeyCommand(const KeyBinding& binding) {
  run(command(binding.command), binding.slotNo);
}

void CommandRunner::run(const Command& command, int slotNo) {
  if (!command.method) return;
  QObject* runner =
      command.part ? fWindow->findChild<QObject*>(QLatin1String(command.part)) : fWindow;
  const bool ran = command.takesArgument
                       ? QMetaObject::invokeMethod(runner, command.method,
                                                   Q_ARG(int, slotNo ? slotNo : command.argument))
                       : QMetaObject::invokeMethod(runner, command.method);
  Q_ASSERT_X(ran, command.method, "no such command method of the main window");
}

bool CommandRunner::AppMessage(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !receiver->isWindowType()) return false;
  if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
  run(command(KeyCommand::Parent));
  return true;
}
