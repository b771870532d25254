/*
 * Sizes and centres a window for the screen it opens on: fitOnScreen looks up screen and frame,
 * fittedSize cuts the size down, and centredPlace places the outer rectangle.
 */
#include "ui/ScreenFit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

QScreen* screenOpenedOn(const QWidget* window) {
  const QWidget* parent = window->parentWidget();
  return parent ? parent->window()->screen() : window->screen();
}

// A window not yet shown has no frame yet: its parent's tells what the window manager draws.
QMargins frameOf(const QWidget* window) {
  // The window's own frame comes first; if neither has one, the margins are zero.
  for (const QWidget* framed : {window, static_cast<const QWidget*>(window->parentWidget())}) {
    if (!framed || !framed->window()->windowHandle()) continue;
    const QMargins frame = framed->window()->windowHandle()->frameMargins();
    if (!frame.isNull()) return frame;
  }
  return {};
}

}  // namespace

QSize fittedSize(QSize designed, QRect available, QMargins frame) {
  // An area of 800 by 600 with a 30-pixel title bar leaves 768 by 538.
  const QSize room = available.size().shrunkBy(frame) - QSize(2 * kScreenMargin, 2 * kScreenMargin);
  return designed.boundedTo(room.expandedTo({1, 1}));
}

QPoint centredPlace(QSize outer, QRect screen, QRect available) {
  QRect place({}, outer);
  place.moveCenter(screen.center());
  const QRect room = available.isValid() ? available : screen;
  // QRect's right() is left plus width less one, hence the + 1. The max keeps clamp's bounds in
  // order: a window wider than the room starts at its left edge.
  place.moveLeft(std::clamp(place.left(), room.left(),
                            std::max(room.left(), room.right() + 1 - outer.width())));
  place.moveTop(std::clamp(place.top(), room.top(),
                           std::max(room.top(), room.bottom() + 1 - outer.height())));
  return place.topLeft();
}

QSize fitOnScreen(QWidget* window, QSize designed) {
  const QScreen* screen = screenOpenedOn(window);
  const QMargins frame = frameOf(window);
  const QSize size = fittedSize(designed, screen->availableGeometry(), frame);
  window->setFixedSize(size);
  window->move(centredPlace(size.grownBy(frame), screen->geometry(), screen->availableGeometry()));
  return size;
}
