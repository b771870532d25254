/*
 * Computes where cursor and top row go from plain numbers, without touching the list itself. An
 * empty optional means that no jump is made. Single steps, nine-row moves, Home and End pass
 * through scrolledToShow(), which keeps the cursor in view.
 */
#include "navigation/CursorMoves.h"

#include <QtCore/qnamespace.h>
#include <algorithm>

namespace {

int lastTopRow(const ListView& view) { return std::max(0, view.rowCount - view.visibleRows); }

int withinScrollRange(int topRow, const ListView& view) {
  return std::clamp(topRow, 0, lastTopRow(view));
}

}  // namespace

CursorPlace scrolledToShow(CursorPlace place, const ListView& view) {
  int top = place.topRow;
  if (place.row < top) top = place.row;
  // With 11 visible rows and top row 5 the last one shown is 15, so row 20 needs top row 10.
  if (place.row >= top + view.visibleRows) top = place.row - view.visibleRows + 1;
  return {place.row, withinScrollRange(top, view)};
}

CursorPlace listMove(CursorPlace at, const ListView& view, int key) {
  const int last = view.rowCount - 1;
  const int page = view.visibleRows;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
      return scrolledToShow({std::max(0, at.row - 1), at.topRow}, view);
    case Qt::Key_Down:
    case Qt::Key_Right:
      return scrolledToShow({std::min(last, at.row + 1), at.topRow}, view);
    case Qt::Key_PageUp:
      return {std::max(0, at.row - page), withinScrollRange(at.topRow - page, view)};
    case Qt::Key_PageDown:
      return {std::min(last, at.row + page), withinScrollRange(at.topRow + page, view)};
    case Qt::Key_Home:
      return scrolledToShow({0, at.topRow}, view);
    case Qt::Key_End:
      return scrolledToShow({last, at.topRow}, view);
    default:
      return at;
  }
}

std::optional<CursorPlace> nineRowsUp(CursorPlace at, const ListView& view) {
  if (at.row < 10) return std::nullopt;
  // Top row 11 becomes 1. Below 11 it stays unless the cursor would be above it: row 12 with top
  // row 10 ends at row 3, top row 3.
  const int top = at.topRow >= 11 ? at.topRow - 10 : at.topRow;
  return scrolledToShow({at.row - 9, top}, view);
}

std::optional<CursorPlace> nineRowsDown(CursorPlace at, const ListView& view) {
  if (at.row > 490) return std::nullopt;
  return scrolledToShow({at.row + 9, withinScrollRange(at.topRow + 10, view)}, view);
}

bool isOnLastEntry(int row, int entryCount) { return row >= entryCount - 1; }

// File 11 still fits with top row 0; file 12 is row 11 and needs top row 1.
CursorPlace lastEntryPlace(int fileNo) { return {fileNo - 1, fileNo < 12 ? 0 : fileNo - 11}; }

std::optional<CursorPlace> topJump(int entryCount) {
  if (entryCount <= 0) return std::nullopt;
  return CursorPlace{0, 0};
}

std::optional<CursorPlace> bottomJump(int entryCount) {
  if (entryCount <= 0) return std::nullopt;
  return lastEntryPlace(entryCount);
}

std::optional<CursorPlace> topOrBottomJump(int row, int entryCount) {
  // Of 7 entries, row 3 goes to the top and row 2 to the bottom; row 0 is at the top already, so
  // it goes to the bottom.
  if (row > 0 && row >= entryCount / 2) return topJump(entryCount);
  return bottomJump(entryCount);
}
