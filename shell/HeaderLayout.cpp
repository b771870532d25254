#include "shell/HeaderLayout.h"

#include <algorithm>
#include <vector>

#include "shell/TypeSize.h"

namespace {

constexpr int kEdge = 10;  // from the window's sides
constexpr int kTop = 5;    // above the first line
constexpr int kGap = 6;    // between controls, between lines and above the list

using Sizes = HeaderSizes;

QSize sizeOf(const Sizes& sizes, HeaderControl control) { return sizes[static_cast<int>(control)]; }

bool designFits(int windowWidth, const HeaderPlaces& designed, const Sizes& sizes) {
  for (int control = 0; control < kHeaderControlCount; ++control)
    if (designed.places[control].size() != sizes[control]) return false;
  const int rightEdge = windowWidth - kEdge;
  int rightmost = 0;
  for (int control = 0; control < kHeaderControlCount; ++control)
    if (control != static_cast<int>(HeaderControl::Path))
      rightmost = std::max(rightmost, designed.places[control].right() + 1);
  return rightmost <= rightEdge && rightEdge - designed[HeaderControl::Path].x() >= kNarrowestPath;
}

// The top line was drawn a few pixels above the window: it comes down into it, and the path
// below it where it then stands over the path.
HeaderPlaces asDesigned(int windowWidth, const HeaderPlaces& designed) {
  HeaderPlaces places = designed;
  QRect& path = places[HeaderControl::Path];
  path.setWidth(std::min(path.width(), windowWidth - kEdge - path.x()));
  for (int control = 0; control < kHeaderControlCount; ++control) {
    QRect& place = places.places[control];
    if (&place == &path || place.top() >= 0) continue;
    place.moveTop(0);
    if (place.intersects(path)) path.moveTop(place.bottom() + 1);
  }
  return places;
}

// One item of the flow: a control, or the two arrows as one block.
struct FlowItem {
  std::vector<HeaderControl> controls;
  QSize size;
};

std::vector<FlowItem> flowItems(const Sizes& sizes, bool arrowsStacked) {
  const QSize top = sizeOf(sizes, HeaderControl::Top);
  const QSize bottom = sizeOf(sizes, HeaderControl::Bottom);
  const QSize arrows =
      arrowsStacked ? QSize(std::max(top.width(), bottom.width()), top.height() + bottom.height())
                    : QSize(top.width() + bottom.width(), std::max(top.height(), bottom.height()));
  std::vector<FlowItem> items{{{HeaderControl::Top, HeaderControl::Bottom}, arrows}};
  for (HeaderControl control :
       {HeaderControl::Kind, HeaderControl::Number, HeaderControl::Slot, HeaderControl::Previous,
        HeaderControl::Next, HeaderControl::Log, HeaderControl::Order, HeaderControl::Path})
    items.push_back({{control}, sizeOf(sizes, control)});
  return items;
}

// Places one line's items from the left, each centred in the line's height; returns the height.
int placeLine(HeaderPlaces& places, const std::vector<FlowItem>& line, int top, int windowWidth,
              bool arrowsStacked, const Sizes& sizes) {
  int height = 0;
  for (const FlowItem& item : line) height = std::max(height, item.size.height());
  int x = kEdge;
  for (const FlowItem& item : line) {
    const int y = top + (height - item.size.height()) / 2;
    if (item.controls.size() == 2) {
      const QSize first = sizeOf(sizes, HeaderControl::Top);
      places[HeaderControl::Top] = QRect({x, y}, first);
      places[HeaderControl::Bottom] =
          QRect(arrowsStacked ? QPoint(x, y + first.height()) : QPoint(x + first.width(), y),
                sizeOf(sizes, HeaderControl::Bottom));
    } else if (item.controls.front() == HeaderControl::Path) {
      places[HeaderControl::Path] = QRect(x, y, windowWidth - kEdge - x, item.size.height());
    } else {
      places[item.controls.front()] = QRect({x, y}, item.size);
    }
    x += item.size.width() + kGap;
  }
  return height;
}

HeaderPlaces flowed(int windowWidth, const Sizes& sizes, bool arrowsStacked) {
  const int lineWidth = windowWidth - 2 * kEdge;
  HeaderPlaces places;
  std::vector<FlowItem> line;
  int used = 0;
  int top = kTop;
  auto endLine = [&] {
    top += placeLine(places, line, top, windowWidth, arrowsStacked, sizes) + kGap;
    line.clear();
  };
  for (FlowItem item : flowItems(sizes, arrowsStacked)) {
    if (item.controls.front() == HeaderControl::Path)
      item.size.setWidth(std::min(kNarrowestPath, lineWidth));
    int start = line.empty() ? 0 : used + kGap;
    if (!line.empty() && start + item.size.width() > lineWidth) {
      endLine();
      start = 0;
    }
    used = start + item.size.width();
    line.push_back(item);
  }
  endLine();
  places.listTop = top;
  return places;
}

}  // namespace

HeaderSizes headerSizesAt(const HeaderPlaces& designed, int typeSize) {
  HeaderSizes sizes;
  for (int control = 0; control < kHeaderControlCount; ++control)
    sizes[control] = designed.places[control].size();
  for (HeaderControl control : {HeaderControl::Kind, HeaderControl::Slot, HeaderControl::Path}) {
    QSize& size = sizes[static_cast<int>(control)];
    size = QSize(scaledForType(size.width(), typeSize), scaledForType(size.height(), typeSize));
  }
  return sizes;
}

HeaderPlaces placeHeader(int windowWidth, const HeaderPlaces& designed, const Sizes& sizes) {
  if (designFits(windowWidth, designed, sizes)) return asDesigned(windowWidth, designed);
  const HeaderPlaces stacked = flowed(windowWidth, sizes, true);
  const HeaderPlaces sideBySide = flowed(windowWidth, sizes, false);
  return sideBySide.listTop < stacked.listTop ? sideBySide : stacked;
}
