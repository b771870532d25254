#pragma once

#include <QRect>
#include <QSize>

struct StartSize {
  QSize size;
  bool halfWidth = false;
};

// 0.9 of the screen height; 0.5 of the screen width on a screen wider than 1920 or higher than
// 1080 (the half-width form), else 0.8 of it. Rounded down.
StartSize computeStartSize(QSize screen);

// A left edge that puts the window's right edge 10 pixels from the screen's (1 when that would
// leave less than 11), and a top edge that centres it vertically (1 when less than 2 is left).
int defaultLeftEdge(int screenWidth, int windowWidth);
int defaultTopEdge(int screenHeight, int windowHeight);

// The window after the maximise request, which switches between the full form (0.8 of the
// screen wide, 0.9 high) and the half-width form (half the screen wide, height kept), with the
// right edge 10 pixels from the screen's. `halfWidth` is the form it is in before.
QRect switchedWidth(QSize screen, QRect window, bool halfWidth);
