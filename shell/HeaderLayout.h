#pragma once

#include <QRect>
#include <array>

// The controls of the band above the list, in the order they stand from the left.
enum class HeaderControl { Top, Bottom, Kind, Number, Slot, Previous, Next, Log, Order, Path };
inline constexpr int kHeaderControlCount = 10;

struct HeaderPlaces {
  std::array<QRect, kHeaderControlCount> places;
  int listTop = 0;

  QRect& operator[](HeaderControl control) { return places[static_cast<int>(control)]; }
  const QRect& operator[](HeaderControl control) const { return places[static_cast<int>(control)]; }
};

// The narrowest path that is worth a place on a line with other controls.
inline constexpr int kNarrowestPath = 240;

using HeaderSizes = std::array<QSize, kHeaderControlCount>;

// The controls' sizes at a type size: the ones that show text (the kind, the slot number and the
// path) grow and shrink with the list's type, the pictures stay.
HeaderSizes headerSizesAt(const HeaderPlaces& designed, int typeSize);

// Where the header's controls stand in a window `windowWidth` wide, and where the list starts.
// `designed` is the band drawn for a wide window; `sizes` are the controls' sizes now (their
// type may have grown). Where every designed place fits, the band is as designed, the path
// ending 10 pixels inside the window and the top line inside it too. Elsewhere the controls flow in
// their order onto as many lines as they need, never overlapping, the path taking the rest of its
// line; the arrows stand one above the other or side by side, whichever leaves the list more room.
HeaderPlaces placeHeader(int windowWidth, const HeaderPlaces& designed, const HeaderSizes& sizes);
