#pragma once

#include <QChar>
#include <Qt>
#include <functional>
#include <span>

// What a key of the list makes the window do.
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
};

enum class CtrlKey { Any, Held, NotHeld };

// When a binding holds besides its key.
enum class KeyCondition {
  Always,
  OnLastEntry,       // the cursor on the last entry or on a row past it
  EntryUnderCursor,  // the cursor on an entry, not on a blank row
  ReadPending,       // a folder is still being read
  HelpShown,         // the help and event log panel is shown
};

// One row of the key map. A key press finds its binding by `key`; the character it types, if
// any, then finds another by `character` (typed characters take no Ctrl or Alt).
struct KeyBinding {
  Qt::Key key = Qt::Key_unknown;  // for a key press; Key_unknown for a typed character
  char16_t character = 0;         // for a typed character
  CtrlKey ctrl = CtrlKey::Any;
  KeyCondition condition = KeyCondition::Always;
  KeyCommand command = KeyCommand::None;
  int slotNo = 0;        // for ChangeSlot
  bool passedOn = true;  // a key press: the list's own move follows
};

// Every key the list acts on, in the order they are looked up.
std::span<const KeyBinding> keyMap();

using ConditionHolds = std::function<bool(KeyCondition)>;

// The first binding of the key press or the typed character whose condition holds; null for
// none.
const KeyBinding* bindingForKey(int key, Qt::KeyboardModifiers modifiers,
                                const ConditionHolds& holds);
const KeyBinding* bindingForCharacter(QChar character, const ConditionHolds& holds);

// Whether a key acts while a folder is still being read: a folder move leaves the read behind,
// and Escape abandons it. What needs the list (cursor moves, Enter, Delete, E, R, M) waits for
// it. `character` is what the key types, if anything.
bool actsBeforeListing(int key, Qt::KeyboardModifiers modifiers, QChar character);
