#pragma once

#include <QHash>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRawFont>
#include <utility>

class QColor;
class QFont;
class QPainter;
class QPointF;
class QTextLayout;

// Type over 64 device pixels (the list's at 150 % and 200 %) the toolkit fills from the glyphs'
// outlines at every drawing, its glyph cache stopping there. Here each glyph is filled once per
// colour and quarter-pixel place, by the same filling, and then only blended: the text looks the
// same, and a cursor move or a page of the list costs a fraction.
class LargeGlyphs {
 public:
  // Whether the painter would fill this type's glyphs from outlines.
  static bool drawnHere(const QFont& font, const QPainter& painter);

  // Draws the laid-out layout with its top left at `origin`, as QTextLayout::draw would with
  // the painter's pen in `colour`.
  void draw(QPainter* painter, const QTextLayout& layout, const QPointF& origin,
            const QColor& colour);

 private:
  struct Key {
    QRawFont font;
    quint32 glyph;
    int quarterX;  // the place within the device pixel, in quarters
    int quarterY;
    qreal scale;
    QRgb colour;
    bool operator==(const Key& other) const = default;
  };
  friend size_t qHash(const Key& key, size_t seed);
  using GlyphOfFont = std::pair<QRawFont, quint32>;

  // The glyph filled, and where its top left lies from the device pixel of the glyph's origin.
  // A glyph without an outline (a bitmap, a colour emoji) has none: the toolkit draws its text.
  struct Mask {
    QImage filled;
    QPoint offset;
    bool byToolkit = false;
  };
  const Mask& mask(const Key& key);
  const QPainterPath& outline(const QRawFont& font, quint32 glyph);
  bool isPictureFont(const QRawFont& font);

  QHash<Key, Mask> fMasks;
  // Loading an outline costs more than filling it: one glyph has many places and colours.
  QHash<GlyphOfFont, QPainterPath> fOutlines;
  QHash<QRawFont, bool> fPictureFonts;
  qsizetype fMaskBytes = 0;
};
