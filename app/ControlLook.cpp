/*
 * Small helpers for how widgets look and where they stand: pixel-sized fonts, text colours and
 * centred dialogs.
 */
#include "app/ControlLook.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

QFont pixelFont(const QString& family, int pixelSize, bool bold, bool italic) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void setTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  // Labels take their text colour from WindowText and buttons from ButtonText, so setting both
  // roles lets one call serve either kind.
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  control->setPalette(palette);
}

void centreOnScreen(QWidget* dialog) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(screen.center());
  dialog->move(frame.topLeft());
}
