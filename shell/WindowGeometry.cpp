#include "shell/WindowGeometry.h"

#include <algorithm>

StartSize computeStartSize(QSize screen) {
  StartSize start;
  start.halfWidth = screen.width() > 1920 || screen.height() > 1080;
  const int widthPercent = start.halfWidth ? 50 : 80;
  start.size = QSize(screen.width() * widthPercent / 100, screen.height() * 9 / 10);
  return start;
}

int defaultLeftEdge(int screenWidth, int windowWidth) {
  const int x = screenWidth - windowWidth;
  return x < 11 ? 1 : x - 10;
}

int defaultTopEdge(int screenHeight, int windowHeight) {
  const int y = screenHeight - windowHeight;
  return y < 2 ? 1 : y / 2;
}

QRect switchedWidth(QSize screen, QRect window, bool halfWidth) {
  QSize size = halfWidth ? QSize(screen.width() * 8 / 10, screen.height() * 9 / 10)
                         : QSize(screen.width() / 2, window.height());
  const int left = screen.width() - size.width() - 10;
  return {QPoint(left <= 0 ? 1 : left, window.top()), size};
}
