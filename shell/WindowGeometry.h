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

// Where the header's controls that reach the right edge stand, and where the list starts.
struct HeaderPlaces {
  QRect path;   // the folder's path
  QRect order;  // the sort order button, on the top line
  QRect log;    // the help and log button, left of it
  int listTop = 0;
};

// The half-width form's places, from the full form's: the top line's buttons move left until
// they end 10 pixels inside the window, and the path ends there too. Where that leaves the
// path less than 240 pixels, it takes a line of its own across the window, above the list.
HeaderPlaces halfWidthPlaces(int windowWidth, const HeaderPlaces& full);
