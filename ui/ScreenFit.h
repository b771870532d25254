#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Dialogs are designed for a large screen. Where their designed size does not fit the screen
// they open on, they take what it has, less a margin on every side and the window manager's
// frame; where it fits, they keep it.
constexpr int kScreenMargin = 16;

QSize fittedSize(QSize designed, QRect available, QMargins frame);

// The top left corner of a window's frame, centred on the screen and, where a panel would cover
// part of it, moved into the area the panels leave.
QPoint centredPlace(QSize outer, QRect screen, QRect available);

// Sizes a top-level window about to be shown to fit the screen its parent is on, fixed, and
// centres it there. Returns the size given.
QSize fitOnScreen(QWidget* window, QSize designed);
