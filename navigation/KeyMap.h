#pragma once

#include <QChar>
#include <Qt>
#include <functional>
#include <span>

#include "navigation/CommandTable.h"

// One trigger of the command table with its command: what the list's key events look up.
struct KeyBinding {
  Qt::Key key = Qt::Key_unknown;  // for a key press; Key_unknown for a typed character
  char16_t character = 0;         // for a typed character
  CtrlKey ctrl = CtrlKey::Any;
  KeyCondition condition = KeyCondition::Always;
  KeyCommand command = KeyCommand::None;
  int slotNo = 0;        // for ChangeSlot
  bool passedOn = true;  // a key press: the list's own move follows
};

// Every key the list acts on, in the order they are looked up: the command table's triggers.
std::span<const KeyBinding> keyMap();

using ConditionHolds = std::function<bool(KeyCondition)>;

// The first binding of the key press or the typed character whose condition holds; null for
// none.
const KeyBinding* bindingForKey(int key, Qt::KeyboardModifiers modifiers,
                                const ConditionHolds& holds);
const KeyBinding* bindingForCharacter(QChar character, const ConditionHolds& holds);

// Whether a key acts while a folder is still being read, as its command says. `character` is
// what the key types, if anything.
bool actsBeforeListing(int key, Qt::KeyboardModifiers modifiers, QChar character);
