#include "ui/HeaderBand.h"

HeaderBand::HeaderBand(std::array<QWidget*, kHeaderControlCount> controls) : fControls(controls) {
  constexpr int kDesignedListTop = 120;
  for (int control = 0; control < kHeaderControlCount; ++control)
    fDesigned.places[control] = fControls[control]->geometry();
  fDesigned.listTop = kDesignedListTop;
}

int HeaderBand::arrange(int windowWidth, int typeSize) const {
  const HeaderPlaces band = placeHeader(windowWidth, fDesigned, headerSizesAt(fDesigned, typeSize));
  for (int control = 0; control < kHeaderControlCount; ++control)
    fControls[control]->setGeometry(band.places[control]);
  return band.listTop;
}
