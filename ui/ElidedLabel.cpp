/*
 * Draws a label whose text is shortened to the present width at each paint, so a resize needs no
 * stored result brought up to date, and text() is left alone.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);  // a name that looks like markup is still a name
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
  if (mode == fMode) return;
  fMode = mode;
  update();
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  if (fMode == Qt::ElideNone) {
    QLabel::paintEvent(event);
    return;
  }
  // QLabel's own painting is skipped here, so the frame has to be drawn as well.
  QPainter painter(this);
  drawFrame(&painter);
  const QString shown = fontMetrics().elidedText(text(), fMode, contentsRect().width());
  style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                        foregroundRole());
}
