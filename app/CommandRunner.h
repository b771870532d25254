#pragma once

#include <QObject>

#include "navigation/KeyMap.h"
#include "ui/StringGrid.h"

class Browser;
class EventLog;
class FindMode;
class PendingWork;
struct Command;

// Runs the main window's commands as the command table names them: for a key or a typed
// character the key map decides under the conditions the window is in now; a button and the
// mouse's back button run theirs.
class CommandRunner : public QObject {
  Q_OBJECT

 public:
  // `window` has the commands' methods, and their parts. While a find runs, it takes its keys
  // and typed characters first.
  CommandRunner(QObject* window, StringGrid* list, const Browser& browser, PendingWork* work,
                EventLog* log, FindMode* find);

  // A binding that is not passed on clears the key, so that the list's own move does not follow.
  StringGrid::KeyDown StringGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void StringGrid1KeyPress(QChar character);
  void RunKeyCommand(const KeyBinding& binding);
  void run(const Command& command, int slotNo = 0);
  // Sees every event of the program; a press reaches its window once, before any widget. On X11
  // the native filter (platform/NativeBackButton) takes the back button before this, also over a
  // window that a modal dialog blocks.
  bool AppMessage(QObject* receiver, QEvent* event);

 private:
  ConditionHolds keyConditionHolds() const;

  QObject* fWindow;
  StringGrid* fList;
  const Browser& fBrowser;
  PendingWork* fPendingWork;
  EventLog* fEventLog;
  FindMode* fFind;
};
