#include "ui/ElidedLabel.h"

#include <QPainter>
#include <algorithm>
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
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, shownPart(), int(alignment()), palette(), isEnabled(),
                        shownText(), foregroundRole());
}

// A label placed for a wider window than its own ends at its window's edge.
QRect ElidedLabel::shownPart() const {
  QRect part = contentsRect();
  if (parentWidget()) part.setRight(std::min(part.right(), parentWidget()->width() - 1 - x()));
  return part;
}

QString ElidedLabel::shownText() const {
  if (fMode == Qt::ElideNone) return text();
  return fontMetrics().elidedText(text(), fMode, shownPart().width());
}
