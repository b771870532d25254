#pragma once

#include <QPoint>
#include <Qt>
#include <optional>

// The drag gesture on the list, which shows an entry in the file manager: a press of the left
// button on a row arms it; a move of 5 pixels or more in either direction with the button still
// held fires it, once, for the row pressed; a release disarms it.
class DragGesture {
 public:
  // `row`: the row under the press, negative outside the rows. Other buttons change nothing.
  void press(Qt::MouseButton button, int row, QPoint position);
  // The row the gesture fires for, where this move fires it.
  std::optional<int> move(Qt::MouseButtons buttons, QPoint position);
  void release() { fDragArmed = false; }

  bool armed() const { return fDragArmed; }
  int row() const { return fDragRow; }

 private:
  bool fDragArmed = false;
  int fDragStartX = 0;
  int fDragStartY = 0;
  int fDragRow = -1;
};
