#include "fileops/DragGesture.h"

#include <cstdlib>

void DragGesture::press(Qt::MouseButton button, int row, QPoint position) {
  if (button != Qt::LeftButton) return;
  fDragRow = row;
  fDragArmed = row >= 0;
  if (!fDragArmed) return;
  fDragStartX = position.x();
  fDragStartY = position.y();
}

std::optional<int> DragGesture::move(Qt::MouseButtons buttons, QPoint position) {
  if (!(buttons & Qt::LeftButton) || !fDragArmed) return std::nullopt;
  if (std::abs(position.x() - fDragStartX) <= 4 && std::abs(position.y() - fDragStartY) <= 4)
    return std::nullopt;
  fDragArmed = false;
  return fDragRow;
}
