#include "app/FolderEditFlow.h"
#include "app/KorvanaMain.h"

void TKorvanaM::SpeedButtonFolderClick() {
  const std::optional<int> slot = fFolderEdit->edit();
  if (!slot) return;
  ChangeFolder(*slot);
  SaveSettings();
}
