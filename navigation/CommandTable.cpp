#include "navigation/CommandTable.h"

#include <algorithm>

namespace {

using enum KeyCommand;
constexpr CtrlKey kHeld = CtrlKey::Held;
constexpr CtrlKey kNotHeld = CtrlKey::NotHeld;
constexpr CtrlKey kAny = CtrlKey::Any;
constexpr KeyCondition kAlways = KeyCondition::Always;
constexpr KeyCondition kOnEntry = KeyCondition::EntryUnderCursor;
constexpr bool kPassed = true;
constexpr bool kCleared = false;

Trigger key(Qt::Key key, CtrlKey ctrl, bool passedOn, KeyCondition condition = kAlways) {
  return {key, 0, ctrl, condition, passedOn, 0};
}

Trigger typed(char16_t character, KeyCondition condition = kAlways, int slotNo = 0) {
  return {Qt::Key_unknown, character, kAny, condition, kPassed, slotNo};
}

std::vector<Trigger> slotDigits() {
  std::vector<Trigger> digits;
  for (int slot = 1; slot <= 9; ++slot)
    digits.push_back(typed(char16_t(u'0' + slot), kAlways, slot));
  return digits;
}

std::vector<Command> makeTable() {
  return {
      {.id = Open,
       .triggers = {key(Qt::Key_MediaPlay, kAny, kCleared, kOnEntry),
                    key(Qt::Key_MediaPause, kAny, kCleared, kOnEntry),
                    key(Qt::Key_MediaTogglePlayPause, kAny, kCleared, kOnEntry),
                    key(Qt::Key_Select, kAny, kCleared, kOnEntry), typed(u' ', kOnEntry),
                    typed(u'\r', kOnEntry)},
       .button = "SpeedButtonCurNum",
       .method = "OpenSelectedEntry",
       .help = "  Enter, Space, double click, the\n"
               "  number button:\n"
               "      open the entry under the cursor:\n"
               "      enter a folder; play, open or run\n"
               "      a file with its default application\n"
               "  A remote's Play, Pause, Select: the same\n"},
      {.id = ChangeSlot,
       .triggers = slotDigits(),
       .actsWhileReading = true,
       .method = "ChangeFolder",
       .takesArgument = true,
       .help = "\n  1 to 9:  the folder of slot 1 to 9\n"},
      {.id = EditSlots,
       .triggers = {typed(u'0')},
       .actsWhileReading = true,
       .button = "SpeedButtonFolder",
       .method = "SpeedButtonFolderClick",
       .help = "  0, the slot button:\n"
               "      edit the folders of the 100 slots\n"},
      {.id = StepBack,
       .triggers = {key(Qt::Key_Left, kHeld, kCleared), key(Qt::Key_MediaPrevious, kAny, kPassed),
                    key(Qt::Key_ChannelDown, kAny, kCleared)},
       .actsWhileReading = true,
       .button = "SpeedButton_FolderRvs",
       .method = "StepFolder",
       .takesArgument = true,
       .argument = -1,
       .help = "  Ctrl+Left, media previous, Channel\n"
               "  Down, the arrow left of the slot:\n"
               "      the previous slot, down to 1\n"},
      // As on a television: up to the higher number.
      {.id = StepOn,
       .triggers = {key(Qt::Key_Right, kHeld, kCleared), key(Qt::Key_MediaNext, kAny, kPassed),
                    key(Qt::Key_ChannelUp, kAny, kCleared)},
       .actsWhileReading = true,
       .button = "SpeedButton_FolderFwd",
       .method = "StepFolder",
       .takesArgument = true,
       .argument = +1,
       .help = "  Ctrl+Right, media next, Channel Up,\n"
               "  the arrow right of the slot:\n"
               "      the next slot, up to 100\n"},
      // Before the list's own moves of the same keys.
      {.id = JumpToTop,
       .triggers = {key(Qt::Key_Up, kHeld, kCleared)},
       .button = "SpeedButton_PageDown",
       .method = "JumpToTop",
       .help = "\n  Ctrl+Up, the upper button top left:\n"
               "      the first entry\n"},
      {.id = JumpToBottom,
       .triggers = {key(Qt::Key_Down, kHeld, kCleared)},
       .button = "SpeedButton_PageUp",
       .method = "JumpToBottom",
       .help = "  Ctrl+Down, the lower button top left:\n"
               "      the last entry\n"},
      {.id = JumpTopOrBottom,
       .triggers = {typed(u'#')},
       .method = "JumpTopOrBottom",
       .help = "  #:  the first or the last entry,\n"
               "      by where the cursor stands\n"},
      {.id = NineRowsUp,
       .triggers = {key(Qt::Key_Left, kNotHeld, kPassed)},
       .method = "NineRowsUp",
       .help = "  Left:  nine rows up\n"},
      {.id = NineRowsDown,
       .triggers = {key(Qt::Key_Right, kNotHeld, kPassed)},
       .method = "NineRowsDown",
       .help = "  Right:  nine rows down\n"},
      // The list's own moves; on the last entry Down stays.
      {.id = None,
       .triggers = {key(Qt::Key_Up, kAny, kPassed),
                    key(Qt::Key_Down, kAny, kCleared, KeyCondition::OnLastEntry),
                    key(Qt::Key_Down, kAny, kPassed), key(Qt::Key_PageUp, kAny, kPassed),
                    key(Qt::Key_PageDown, kAny, kPassed), key(Qt::Key_Home, kAny, kPassed),
                    key(Qt::Key_End, kAny, kPassed)},
       .help = "  Up, Down:  one row\n"
               "  Page Up, Page Down:  one screen\n"
               "  Home, End:  the first or last row\n"},
      {.id = Parent,
       .triggers = {typed(u'!'), key(Qt::Key_Back, kAny, kCleared),
                    key(Qt::Key_Backspace, kAny, kCleared)},
       .actsWhileReading = true,
       .method = "GoToParentFolder",
       .help = "\n  !, Backspace, a remote's Back, the\n"
               "  mouse back button:  the parent folder\n"},
      {.id = Undo,
       .triggers = {key(Qt::Key_Z, kHeld, kCleared)},
       .actsWhileReading = true,
       .method = "UndoFolderMove",
       .help = "  Ctrl+Z:  undo the last move into\n"
               "      another folder\n"},
      {.id = ToggleHelp,
       // Qt::Key_MenuKB: a remote's Menu key, as X11 names it.
       .triggers = {key(Qt::Key_F1, kAny, kCleared), key(Qt::Key_Menu, kAny, kCleared),
                    key(Qt::Key_MenuKB, kAny, kCleared)},
       .actsWhileReading = true,
       .button = "SpeedButton1",
       .method = "SpeedButton1Click",
       .help = "  F1, Menu, the log button:  show or\n"
               "      hide this help and the log\n"},
      // Escape closes what is nearest first: the help shown over the list, then a pending read.
      {.id = CloseHelp,
       .triggers = {key(Qt::Key_Escape, kAny, kCleared, KeyCondition::HelpShown)},
       .actsWhileReading = true,
       .method = "Memo1Exit",
       .help = "  Escape:  close this help; stop waiting\n"},
      {.id = AbandonRead,
       .triggers = {key(Qt::Key_Escape, kAny, kCleared, KeyCondition::ReadPending)},
       .actsWhileReading = true,
       .method = "AbandonRead",
       .help = "      for a folder that does not answer\n"},
      {.id = Refresh,
       .triggers = {typed(u'R', kOnEntry), typed(u'r', kOnEntry)},
       .method = "Refresh",
       .help = "  R:  read the folder again\n"},
      {.id = ShowInFileManager,
       .triggers = {typed(u'E', kOnEntry), typed(u'e', kOnEntry)},
       .method = "OpenCurrentInExplorer",
       .help = "  E:  show the entry in the file manager\n"},
      {.id = Minimise,
       .triggers = {typed(u'M', kOnEntry), typed(u'm', kOnEntry)},
       .method = "MinimiseOrRestore",
       .help = "  M:  minimise the window; starting\n"
               "      Korvana again brings it back\n"},
      // No remote key deletes.
      {.id = Delete,
       .triggers = {key(Qt::Key_Delete, kAny, kPassed)},
       .method = "DeleteSelectedFile",
       .help = "  Delete:  move the file to the trash,\n"
               "      after a question; only on the\n"
               "      computer's own fixed disks\n"},
      // Qt::Key_Search: a remote's Search key (the kernel's KEY_SEARCH).
      {.id = Find,
       .triggers = {typed(u'/'), key(Qt::Key_F, kHeld, kCleared),
                    key(Qt::Key_Search, kAny, kCleared)},
       .method = "StartFind",
       .part = "FindMode",
       .help = "\n  /, Ctrl+F, a remote's Search key:\n"
               "      find a name in the whole folder;\n"
               "      the digits type letters as on a\n"
               "      phone; Escape shows the folder again\n"},
      // Qt::Key_Favorites: a remote's Favourites key (the kernel's KEY_BOOKMARKS).
      {.id = ToggleMark,
       .triggers = {typed(u'W', kOnEntry), typed(u'w', kOnEntry),
                    key(Qt::Key_Favorites, kAny, kCleared, kOnEntry)},
       .method = "ToggleMark",
       .part = "WatchedState",
       .help = "  W, a remote's Favourites key:  mark\n"
               "      the file played, or take the mark\n"
               "      back; on a folder, its files\n"},
      // Qt::Key_LaunchMedia: a remote's Media key (the kernel's KEY_MEDIA).
      {.id = TogglePreview,
       .triggers = {typed(u'P'), typed(u'p'), key(Qt::Key_LaunchMedia, kAny, kCleared)},
       .actsWhileReading = true,
       .method = "TogglePreview",
       .part = "PreviewPanel",
       .help = "  P, a remote's Media key:  a large\n"
               "      preview of the entry, and back\n"},
      {.id = FullScreen,
       // Qt::Key_Display: a remote's screen key (the kernel's KEY_SWITCHVIDEOMODE).
       .triggers = {key(Qt::Key_F11, kAny, kCleared), key(Qt::Key_Display, kAny, kCleared)},
       .actsWhileReading = true,
       .method = "ToggleFullScreen",
       .help = "\n  F11, a remote's screen key:\n      full screen, and back\n"},
      // Ctrl+Equals: Ctrl+Plus without Shift, on most keyboards.
      {.id = LargerType,
       .triggers = {key(Qt::Key_Plus, kHeld, kCleared), key(Qt::Key_Equal, kHeld, kCleared)},
       .actsWhileReading = true,
       .method = "StepTypeSize",
       .takesArgument = true,
       .argument = +1,
       .help = "\n  Ctrl+Plus, Ctrl+Minus:  larger or\n"},
      {.id = SmallerType,
       .triggers = {key(Qt::Key_Minus, kHeld, kCleared)},
       .actsWhileReading = true,
       .method = "StepTypeSize",
       .takesArgument = true,
       .argument = -1,
       .help = "      smaller type in the list\n"},
      {.id = UsualType,
       .triggers = {key(Qt::Key_0, kHeld, kCleared)},
       .actsWhileReading = true,
       .method = "StepTypeSize",
       .takesArgument = true,
       .help = "  Ctrl+0:  the usual type size\n"},
      {.id = ToggleSort,
       .button = "SpeedButton2",
       .method = "SpeedButton2Click",
       .help = "\n  The order button:  by name or newest\n"
               "      first; folders before files\n"},
  };
}

}  // namespace

const std::vector<Command>& commandTable() {
  static const std::vector<Command> table = makeTable();
  return table;
}

const Command& command(KeyCommand id) {
  const std::vector<Command>& table = commandTable();
  return *std::find_if(table.begin(), table.end(),
                       [id](const Command& row) { return row.id == id; });
}
