/*
 * Steps to a neighbouring slot, doing nothing past either end.
 */
#include "app/KorvanaMain.h"

void TKorvanaM::StepFolder(int delta) {
  if (delta > 0 ? fCurFolderNo >= kSlotCount : fCurFolderNo < 2) return;
  showSlot(fCurFolderNo + delta);
}
