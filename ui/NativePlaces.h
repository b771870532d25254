#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The toolkit's accessibility layer gives places in device-independent pixels, where a
// magnifier or a screen reader's mouse review compares them with the window system's pixels:
// the same at scale 1, half of them at scale 2. These convert on the widget's screen, whose
// origin the toolkit keeps in the window system's pixels.
QRect toNativePlace(const QRect& rect, const QWidget* widget);
QPoint fromNativePoint(QPoint point, const QWidget* widget);
