#include "ui/NativePlaces.h"

#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace {

struct ScreenScale {
  QPoint origin;
  qreal factor = 1;
};

ScreenScale screenScale(const QWidget* widget) {
  const QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen) return {};
  return {screen->geometry().topLeft(), screen->devicePixelRatio()};
}

}  // namespace

QRect toNativePlace(const QRect& rect, const QWidget* widget) {
  const ScreenScale scale = screenScale(widget);
  if (scale.factor == 1 || rect.isNull()) return rect;
  const QPointF topLeft = QPointF(rect.topLeft() - scale.origin) * scale.factor + scale.origin;
  return QRect(topLeft.toPoint(), (QSizeF(rect.size()) * scale.factor).toSize());
}

QPoint fromNativePoint(QPoint point, const QWidget* widget) {
  const ScreenScale scale = screenScale(widget);
  if (scale.factor == 1) return point;
  // The device-independent pixel that holds the native one.
  const QPointF scaled = QPointF(point - scale.origin) / scale.factor;
  return QPoint(qFloor(scaled.x()), qFloor(scaled.y())) + scale.origin;
}
