/*
 * Paints the pictures as plain shapes and packs them into icons, one pixmap for each distinct
 * screen scale. pictureIcon collects the scales, renderedAt makes a clear image of the right size,
 * and draw paints into it. The coordinates in draw are in the units of sizeOf, so the two must
 * change together: a shape beyond that size is cut off. Pixmaps and the screen list need a running
 * QGuiApplication, so icons can be made only once it exists.
 */
#include "ui/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QScreen>

namespace {

const QColor kBlue(0x3b, 0x78, 0xc9);
const QColor kAmber(0xe0, 0xa5, 0x26);
const QColor kAmberEdge(0x9c, 0x6f, 0x0c);
const QColor kGrey(0x9a, 0x9a, 0x9a);
const QColor kGreen(0x2e, 0x9e, 0x58);
const QColor kGreenEdge(0x1b, 0x6b, 0x3a);
const QColor kSlate(0x3d, 0x46, 0x50);

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(points); }

// Both settings stay on the painter until the next call, so everything drawn after one call shares
// its fill and pen.
void shape(QPainter& painter, const QBrush& fill, const QPen& edge) {
  painter.setBrush(fill);
  painter.setPen(edge);
}

// A stroke lies half on each side of its path: the blank launcher's frame, 4 wide on a left edge
// at 6, covers 4 to 8 and stays inside the image.
QPen edge(const QColor& colour, qreal width) {
  return QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QSize sizeOf(Picture picture) {
  switch (picture) {
    case Picture::LauncherBlank:
    case Picture::LauncherFolder:
    case Picture::LauncherFile:
      return {160, 84};
    case Picture::ArrowTop:
    case Picture::ArrowBottom:
      return {52, 52};
    case Picture::Log:
      return {32, 32};
    case Picture::Folder:
      return {48, 40};
    case Picture::DropMarker:
      return {33, 33};
    // The side arrows, the window icon, the bin and the leave picture share this size, and so does
    // a new picture without a case above.
    default:
      return {64, 64};
  }
}

void draw(QPainter& painter, Picture picture) {
  switch (picture) {
    case Picture::LauncherBlank:
      shape(painter, Qt::NoBrush, edge(kGrey, 4));
      painter.drawRoundedRect(QRectF(6, 6, 147, 71), 14, 14);
      break;
    case Picture::LauncherFolder:
      shape(painter, kAmber, edge(kAmberEdge, 3));
      painter.drawPolygon(polygon({{30, 18}, {66, 18}, {76, 28}, {130, 28}, {130, 72}, {30, 72}}));
      break;
    case Picture::LauncherFile:
      shape(painter, kGreen, edge(kGreenEdge, 3));
      painter.drawEllipse(QPointF(80, 42), 36, 36);
      // Painted after the disc, which would otherwise cover it.
      shape(painter, Qt::white, Qt::NoPen);
      painter.drawPolygon(polygon({{68, 24}, {68, 60}, {100, 42}}));
      break;
    case Picture::ArrowTop:
      shape(painter, kBlue, Qt::NoPen);
      painter.drawPolygon(
          polygon({{26, 6}, {48, 34}, {34, 34}, {34, 48}, {18, 48}, {18, 34}, {4, 34}}));
      break;
    // The top arrow mirrored in its 52-unit height: each y becomes 52 - y, so the tip moves from 6
    // to 46.
    case Picture::ArrowBottom:
      shape(painter, kBlue, Qt::NoPen);
      painter.drawPolygon(
          polygon({{26, 46}, {48, 18}, {34, 18}, {34, 4}, {18, 4}, {18, 18}, {4, 18}}));
      break;
    case Picture::ArrowPrev:
      shape(painter, kBlue, Qt::NoPen);
      painter.drawPolygon(
          polygon({{6, 32}, {34, 8}, {34, 22}, {58, 22}, {58, 42}, {34, 42}, {34, 56}}));
      break;
    case Picture::ArrowNext:
      shape(painter, kBlue, Qt::NoPen);
      painter.drawPolygon(
          polygon({{58, 32}, {30, 8}, {30, 22}, {6, 22}, {6, 42}, {30, 42}, {30, 56}}));
      break;
    case Picture::Log:
      shape(painter, Qt::white, edge(QColor(0x50, 0x50, 0x50), 2));
      painter.drawRect(QRectF(6, 3, 20, 26));
      painter.drawLine(QLineF(10, 10, 22, 10));
      painter.drawLine(QLineF(10, 16, 22, 16));
      painter.drawLine(QLineF(10, 22, 19, 22));
      break;
    case Picture::Folder:
      shape(painter, kAmber, edge(kAmberEdge, 2));
      painter.drawPolygon(polygon({{4, 6}, {18, 6}, {22, 11}, {44, 11}, {44, 36}, {4, 36}}));
      break;
    case Picture::WindowIcon:
      shape(painter, QColor(0x10, 0x30, 0x40), Qt::NoPen);
      painter.drawRoundedRect(QRectF(2, 2, 59, 59), 10, 10);
      shape(painter, kGreen, Qt::NoPen);
      painter.drawPolygon(polygon({{22, 16}, {22, 48}, {48, 32}}));
      break;
    case Picture::WasteBin:
      shape(painter, QColor(0x7a, 0x8a, 0x99), edge(kSlate, 2));
      painter.drawPolygon(polygon({{14, 18}, {50, 18}, {46, 60}, {18, 60}}));
      painter.drawRect(QRectF(10, 10, 44, 6));
      painter.drawRect(QRectF(26, 4, 12, 6));
      painter.drawLine(QLineF(24, 24, 26, 54));
      painter.drawLine(QLineF(32, 24, 32, 54));
      painter.drawLine(QLineF(40, 24, 38, 54));
      break;
    case Picture::Leave:
      shape(painter, Qt::NoBrush, edge(kSlate, 4));
      // A polyline is not closed, which leaves the right side open for the arrow.
      painter.drawPolyline(polygon({{30, 10}, {8, 10}, {8, 54}, {30, 54}}));
      shape(painter, kBlue, Qt::NoPen);
      painter.drawPolygon(
          polygon({{58, 32}, {38, 14}, {38, 25}, {18, 25}, {18, 39}, {38, 39}, {38, 50}}));
      break;
    case Picture::DropMarker:
      shape(painter, kAmber, edge(kAmberEdge, 2));
      painter.drawPolygon(polygon({{4, 8}, {18, 16}, {4, 24}}));
      painter.drawRect(QRectF(18, 9, 12, 14));
      break;
  }
}

// A pixmap of the picture for screens of that many device pixels to the pixel.
QPixmap renderedAt(Picture picture, qreal scale) {
  // The product is rounded to whole pixels: 33 units at scale 1.5 make 49.5, so 50 pixels.
  QImage image(sizeOf(picture) * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);  // the painter draws in the picture's own units
  // A new QImage holds undefined pixels, and the shapes leave part of it uncovered.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, picture);
  // The painter must let go of the image before its contents are moved out.
  painter.end();
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

QIcon pictureIcon(Picture picture) {
  // Drawn for the scale of every screen, so no picture is stretched, blurred, on a scaled one.
  QList<qreal> scales{1.0};
  // Screens at 1, 2 and 2 give two pixmaps; scale 1 is there even if no screen has it.
  for (const QScreen* screen : QGuiApplication::screens())
    if (!scales.contains(screen->devicePixelRatio())) scales << screen->devicePixelRatio();
  QIcon icon;
  for (qreal scale : scales) icon.addPixmap(renderedAt(picture, scale));
  return icon;
}
