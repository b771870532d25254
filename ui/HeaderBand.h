#pragma once

#include <QWidget>
#include <array>

#include "shell/HeaderLayout.h"

// The band of controls above the list, placed for the window's width and the list's type size.
class HeaderBand {
 public:
  // In the order of HeaderControl, where they stand as built: for a wide window at the usual
  // type size.
  explicit HeaderBand(std::array<QWidget*, kHeaderControlCount> controls);

  // Places the controls; returns where the list starts.
  int arrange(int windowWidth, int typeSize) const;

 private:
  std::array<QWidget*, kHeaderControlCount> fControls;
  HeaderPlaces fDesigned;
};
