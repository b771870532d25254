#include "navigation/KeyMap.h"

#include <vector>

namespace {

std::vector<KeyBinding> makeKeyMap() {
  std::vector<KeyBinding> bindings;
  for (const Command& command : commandTable())
    for (const Trigger& trigger : command.triggers)
      bindings.push_back({trigger.key, trigger.character, trigger.ctrl, trigger.condition,
                          command.id, trigger.slotNo, trigger.passedOn});
  return bindings;
}

bool ctrlMatches(CtrlKey ctrl, Qt::KeyboardModifiers modifiers) {
  const bool held = modifiers & Qt::ControlModifier;
  return ctrl == CtrlKey::Any || held == (ctrl == CtrlKey::Held);
}

template <typename Matches>
const KeyBinding* firstBinding(const Matches& matches, const ConditionHolds& holds) {
  for (const KeyBinding& binding : keyMap())
    if (matches(binding) && holds(binding.condition)) return &binding;
  return nullptr;
}

}  // namespace

std::span<const KeyBinding> keyMap() {
  static const std::vector<KeyBinding> bindings = makeKeyMap();
  return bindings;
}

const KeyBinding* bindingForKey(int key, Qt::KeyboardModifiers modifiers,
                                const ConditionHolds& holds) {
  return firstBinding(
      [&](const KeyBinding& binding) {
        return binding.key != Qt::Key_unknown && binding.key == key &&
               ctrlMatches(binding.ctrl, modifiers);
      },
      holds);
}

const KeyBinding* bindingForCharacter(QChar character, const ConditionHolds& holds) {
  return firstBinding(
      [&](const KeyBinding& binding) {
        return binding.key == Qt::Key_unknown && binding.character == character.unicode();
      },
      holds);
}

bool actsBeforeListing(int key, Qt::KeyboardModifiers modifiers, QChar character) {
  const ConditionHolds holds = [](KeyCondition condition) {
    return condition == KeyCondition::Always || condition == KeyCondition::ReadPending;
  };
  const auto acts = [](const KeyBinding* binding) {
    return binding && command(binding->command).actsWhileReading;
  };
  return acts(bindingForKey(key, modifiers, holds)) ||
         (!character.isNull() && acts(bindingForCharacter(character, holds)));
}
