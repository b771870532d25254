#include "ui/LargeGlyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

namespace {

// The toolkit's own limit for glyphs it keeps (QT_MAX_CACHED_GLYPH_SIZE, compiled in).
constexpr qreal kToolkitCachedGlyphPixels = 64;
// About 250 glyphs of the list's type at 200 %, a few screens of names; then they are filled anew.
constexpr qsizetype kMaskBytesKept = 4 * 1024 * 1024;
constexpr int kPlacesPerPixel = 4;
const QString kBlanks = QStringLiteral(u" \u00a0\u3000");

}  // namespace

size_t qHash(const LargeGlyphs::Key& key, size_t seed) {
  return qHashMulti(seed, key.font, key.glyph, key.quarterX, key.quarterY, key.scale, key.colour);
}

bool LargeGlyphs::drawnHere(const QFont& font, const QPainter& painter) {
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() != device.m22()) return false;
  if (!painter.testRenderHint(QPainter::TextAntialiasing) ||
      (font.styleStrategy() & QFont::NoAntialias))
    return false;
  return font.pixelSize() * device.m11() > kToolkitCachedGlyphPixels;
}

void LargeGlyphs::draw(QPainter* painter, const QTextLayout& layout, const QPointF& origin,
                       const QColor& colour) {
  const QTransform device = painter->deviceTransform();
  const qreal scale = device.m11();
  const QRgb rgba = colour.rgba();
  struct Placed {
    Mask mask;
    QPoint pixel;
  };
  QList<Placed> placed;
  bool byToolkit = false;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    byToolkit = run.overline() || run.underline() || run.strikeOut();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && !byToolkit; ++i) {
      const QPointF at = device.map(origin + positions[i]);
      const QPoint pixel(qFloor(at.x()), qFloor(at.y()));
      const Mask& made =
          mask({run.rawFont(), glyphs[i], int((at.x() - pixel.x()) * kPlacesPerPixel),
                int((at.y() - pixel.y()) * kPlacesPerPixel), scale, rgba});
      byToolkit = made.byToolkit;
      if (!made.filled.isNull()) placed << Placed{made, pixel};
    }
    if (byToolkit) break;
  }
  painter->save();
  if (byToolkit) {
    // A picture among the glyphs: the whole text as the toolkit draws it, so that nothing moves.
    painter->setPen(colour);
    layout.draw(painter, origin);
  } else {
    // Masks are blended pixel for pixel, in the device's own coordinates.
    painter->setWorldTransform(device.inverted() * painter->worldTransform());
    for (const Placed& glyph : placed)
      painter->drawImage(QPointF(glyph.pixel + glyph.mask.offset), glyph.mask.filled);
  }
  painter->restore();
}

const LargeGlyphs::Mask& LargeGlyphs::mask(const Key& key) {
  if (const auto found = fMasks.constFind(key); found != fMasks.cend()) return *found;
  if (fMaskBytes > kMaskBytesKept) {
    // All together: each keeps its fonts alive, those of a type size no longer shown too.
    fMasks.clear();
    fOutlines.clear();
    fPictureFonts.clear();
    fMaskBytes = 0;
  }
  Mask made;
  // A picture font's glyphs have no outline; asked for one, the toolkit's font engine also
  // draws them at another size afterwards.
  made.byToolkit = isPictureFont(key.font);
  if (made.byToolkit) return *fMasks.insert(key, std::move(made));
  QPainterPath outline = this->outline(key.font, key.glyph);
  if (outline.isEmpty()) {
    // A blank has nothing to draw; another glyph without an outline is a picture.
    made.byToolkit = !key.font.glyphIndexesForString(kBlanks).contains(key.glyph);
  } else {
    QTransform place = QTransform::fromTranslate(qreal(key.quarterX) / kPlacesPerPixel,
                                                 qreal(key.quarterY) / kPlacesPerPixel);
    place.scale(key.scale, key.scale);
    outline = place.map(outline);
    const QRect bounds = outline.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    made.filled = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    made.filled.fill(Qt::transparent);
    QPainter filling(&made.filled);
    filling.setRenderHint(QPainter::Antialiasing);
    filling.translate(-bounds.topLeft());
    filling.fillPath(outline, QColor::fromRgba(key.colour));
    made.offset = bounds.topLeft();
    fMaskBytes += made.filled.sizeInBytes();
  }
  return *fMasks.insert(key, std::move(made));
}

const QPainterPath& LargeGlyphs::outline(const QRawFont& font, quint32 glyph) {
  const GlyphOfFont key{font, glyph};
  if (const auto found = fOutlines.constFind(key); found != fOutlines.cend()) return *found;
  QPainterPath loaded = font.pathForGlyph(glyph);
  loaded.setFillRule(Qt::WindingFill);  // as the toolkit fills text: contours may overlap
  return *fOutlines.insert(key, std::move(loaded));
}

// Colour bitmaps (emoji), or a font of bitmaps only.
bool LargeGlyphs::isPictureFont(const QRawFont& font) {
  if (const auto found = fPictureFonts.constFind(font); found != fPictureFonts.cend())
    return *found;
  const bool pictures = font.fontTable("head").isEmpty() || !font.fontTable("CBLC").isEmpty() ||
                        !font.fontTable("sbix").isEmpty();
  fPictureFonts.insert(font, pictures);
  return pictures;
}
