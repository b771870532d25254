#pragma once

#include <optional>

// The list's cursor: its row and the list's first visible row (the top row), both from 0.
struct CursorPlace {
  int row = 0;
  int topRow = 0;
  bool operator==(const CursorPlace&) const = default;
};

// The rows of the list and how many of them the window shows whole.
struct ListView {
  int rowCount = 0;
  int visibleRows = 1;
};

// The top row moved just enough to show the cursor row, within the range the list scrolls in.
CursorPlace scrolledToShow(CursorPlace place, const ListView& view);

// The list's own move for a key that reaches it: one row for the arrows (the list selects whole
// rows, so Left and Right move like Up and Down), cursor and view by one visible page for Page
// Up and Page Down, the first and the last row for Home and End. Other keys move nothing.
CursorPlace listMove(CursorPlace at, const ListView& view, int key);

// Left from row 10 on: nine rows up, and the view ten rows back once its top row is 11 or
// more; the list's own move then takes the tenth row.
std::optional<CursorPlace> nineRowsUp(CursorPlace at, const ListView& view);

// Right up to row 490: nine rows down and the view ten rows on; the list's own move then takes
// the tenth row.
std::optional<CursorPlace> nineRowsDown(CursorPlace at, const ListView& view);

// Down and the wheel stop on the last entry, and on any row past it.
bool isOnLastEntry(int row, int entryCount);

// Entry `fileNo` (from 1) on the bottom line of the list as designed, which shows 11 rows.
CursorPlace lastEntryPlace(int fileNo);

// The jumps of Ctrl+Up, Ctrl+Down, the arrow buttons and "#"; none in an empty list. "#" goes
// to the top from the lower half of the entries, else to the bottom.
std::optional<CursorPlace> topJump(int entryCount);
std::optional<CursorPlace> bottomJump(int entryCount);
std::optional<CursorPlace> topOrBottomJump(int row, int entryCount);
