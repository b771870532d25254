#pragma once

#include <Qt>
#include <vector>

// What a key, a typed character or a button of the main window makes it do.
enum class KeyCommand {
  None,  // nothing: the list's own move follows where the key is passed on
  ChangeSlot,
  StepBack,
  StepOn,
  NineRowsUp,
  NineRowsDown,
  JumpToTop,
  JumpToBottom,
  JumpTopOrBottom,
  Parent,
  Undo,
  EditSlots,
  Open,
  Refresh,
  ShowInFileManager,
  Minimise,
  Delete,
  AbandonRead,
  ToggleHelp,
  CloseHelp,
  ToggleSort,
  LargerType,
  SmallerType,
  UsualType,
  FullScreen,
  Find,
  ToggleMark,
  TogglePreview,
};

enum class CtrlKey { Any, Held, NotHeld };

// When a trigger holds besides its key.
enum class KeyCondition {
  Always,
  OnLastEntry,       // the cursor on the last entry or on a row past it
  EntryUnderCursor,  // the cursor on an entry, not on a blank row
  ReadPending,       // a folder is still being read
  HelpShown,         // the help and event log panel is shown
};

// A key press, found by `key`, or a typed character, found by `character` (typed characters take
// no Ctrl or Alt).
struct Trigger {
  Qt::Key key = Qt::Key_unknown;  // Key_unknown for a typed character
  char16_t character = 0;
  CtrlKey ctrl = CtrlKey::Any;
  KeyCondition condition = KeyCondition::Always;
  bool passedOn = true;  // a key press: the list's own move follows
  int slotNo = 0;        // for ChangeSlot
};

// One row for each command: everything that reaches it and what it does.
struct Command {
  KeyCommand id = KeyCommand::None;
  std::vector<Trigger> triggers = {};  // looked up in the table's order
  // Whether it acts while a folder is still being read: a folder move leaves the read behind,
  // Escape abandons it; what needs the list waits for it.
  bool actsWhileReading = false;
  const char* button = nullptr;  // the object name of the main window's button for it
  // The main window's method that runs it, with the trigger's slot or `argument` where it takes
  // one; none for the list's own moves. `part`: the object name of the window's part whose method
  // it is, where it is not the window's own.
  const char* method = nullptr;
  const char* part = nullptr;
  bool takesArgument = false;
  int argument = 0;
  const char* help = "";  // its lines of the English help
};

// Every command in the order of the help; for one key, the first trigger whose Ctrl and
// condition hold is the one.
const std::vector<Command>& commandTable();
const Command& command(KeyCommand id);
