#include "navigation/KeyMap.h"

#include <array>

namespace {

using enum KeyCommand;
constexpr CtrlKey kHeld = CtrlKey::Held;
constexpr CtrlKey kNotHeld = CtrlKey::NotHeld;
constexpr CtrlKey kAny = CtrlKey::Any;
constexpr KeyCondition kAlways = KeyCondition::Always;
constexpr KeyCondition kOnEntry = KeyCondition::EntryUnderCursor;
constexpr bool kPassed = true;
constexpr bool kCleared = false;

constexpr KeyBinding key(Qt::Key key, CtrlKey ctrl, KeyCommand command, bool passedOn,
                         KeyCondition condition = kAlways) {
  return {key, 0, ctrl, condition, command, 0, passedOn};
}

constexpr KeyBinding typed(char16_t character, KeyCommand command, KeyCondition condition = kAlways,
                           int slotNo = 0) {
  return {Qt::Key_unknown, character, kAny, condition, command, slotNo, kPassed};
}

constexpr std::array kKeyMap = {
    key(Qt::Key_Left, kHeld, StepBack, kCleared),
    key(Qt::Key_Left, kNotHeld, NineRowsUp, kPassed),
    key(Qt::Key_Right, kHeld, StepOn, kCleared),
    key(Qt::Key_Right, kNotHeld, NineRowsDown, kPassed),
    key(Qt::Key_Up, kHeld, JumpToTop, kCleared),
    key(Qt::Key_Up, kAny, None, kPassed),
    key(Qt::Key_Down, kHeld, JumpToBottom, kCleared),
    key(Qt::Key_Down, kAny, None, kCleared, KeyCondition::OnLastEntry),
    key(Qt::Key_Down, kAny, None, kPassed),
    key(Qt::Key_PageUp, kAny, None, kPassed),
    key(Qt::Key_PageDown, kAny, None, kPassed),
    key(Qt::Key_Home, kAny, None, kPassed),
    key(Qt::Key_End, kAny, None, kPassed),
    key(Qt::Key_Z, kHeld, Undo, kCleared),
    key(Qt::Key_Delete, kAny, Delete, kPassed),
    key(Qt::Key_MediaPrevious, kAny, StepBack, kPassed),
    key(Qt::Key_MediaNext, kAny, StepOn, kPassed),
    // Escape closes what is nearest first: the help shown over the list, then a pending read.
    key(Qt::Key_Escape, kAny, CloseHelp, kCleared, KeyCondition::HelpShown),
    key(Qt::Key_Escape, kAny, AbandonRead, kCleared, KeyCondition::ReadPending),
    key(Qt::Key_F1, kAny, ToggleHelp, kCleared),
    key(Qt::Key_Menu, kAny, ToggleHelp, kCleared),
    key(Qt::Key_MenuKB, kAny, ToggleHelp, kCleared),  // a remote's Menu key, as X11 names it
    // A TV remote's keys, as its receiver or HDMI-CEC adapter delivers them. None deletes.
    key(Qt::Key_Back, kAny, Parent, kCleared),
    key(Qt::Key_Backspace, kAny, Parent, kCleared),
    key(Qt::Key_MediaPlay, kAny, Open, kCleared, kOnEntry),
    key(Qt::Key_MediaPause, kAny, Open, kCleared, kOnEntry),
    key(Qt::Key_MediaTogglePlayPause, kAny, Open, kCleared, kOnEntry),
    key(Qt::Key_Select, kAny, Open, kCleared, kOnEntry),
    // As on a television: up to the higher number.
    key(Qt::Key_ChannelUp, kAny, StepOn, kCleared),
    key(Qt::Key_ChannelDown, kAny, StepBack, kCleared),
    typed(u'1', ChangeSlot, kAlways, 1),
    typed(u'2', ChangeSlot, kAlways, 2),
    typed(u'3', ChangeSlot, kAlways, 3),
    typed(u'4', ChangeSlot, kAlways, 4),
    typed(u'5', ChangeSlot, kAlways, 5),
    typed(u'6', ChangeSlot, kAlways, 6),
    typed(u'7', ChangeSlot, kAlways, 7),
    typed(u'8', ChangeSlot, kAlways, 8),
    typed(u'9', ChangeSlot, kAlways, 9),
    typed(u'!', Parent),
    typed(u'#', JumpTopOrBottom),
    typed(u'0', EditSlots),
    typed(u' ', Open, kOnEntry),
    typed(u'\r', Open, kOnEntry),
    typed(u'R', Refresh, kOnEntry),
    typed(u'r', Refresh, kOnEntry),
    typed(u'E', ShowInFileManager, kOnEntry),
    typed(u'e', ShowInFileManager, kOnEntry),
    typed(u'M', Minimise, kOnEntry),
    typed(u'm', Minimise, kOnEntry),
};

bool ctrlMatches(CtrlKey ctrl, Qt::KeyboardModifiers modifiers) {
  const bool held = modifiers & Qt::ControlModifier;
  return ctrl == CtrlKey::Any || held == (ctrl == CtrlKey::Held);
}

template <typename Matches>
const KeyBinding* firstBinding(const Matches& matches, const ConditionHolds& holds) {
  for (const KeyBinding& binding : kKeyMap)
    if (matches(binding) && holds(binding.condition)) return &binding;
  return nullptr;
}

}  // namespace

std::span<const KeyBinding> keyMap() { return kKeyMap; }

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
    if (!binding) return false;
    switch (binding->command) {
      case ChangeSlot:
      case StepBack:
      case StepOn:
      case Parent:
      case Undo:
      case EditSlots:
      case AbandonRead:
      case ToggleHelp:
      case CloseHelp:
        return true;
      default:
        return false;
    }
  };
  return acts(bindingForKey(key, modifiers, holds)) ||
         (!character.isNull() && acts(bindingForCharacter(character, holds)));
}
