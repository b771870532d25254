/*
 * Fills the folder slots in layers, where a later layer overwrites an earlier one: numbered video
 * folders, then standard folders in slots 1 to 6, then drive roots in 7 to 10.
 */
#include "app/KorvanaMain.h"
#include "platform/KnownFolders.h"
#include "platform/WindowsPaths.h"

void TKorvanaM::buildSlotTable() {
  for (int slot = 0; slot <= kSlotCount; ++slot) {
    fFolderSlots.append(mapWindowsPath(QStringLiteral(u"C:\\Video") + QString::number(slot)));
    fSlotFileNo[slot] = slot;
  }
  // Assigns by index, so the loop above must have appended the entries first.
  GetStandardFolders();
  const char16_t* drives[] = {u"C:\\", u"D:\\", u"E:\\", u"F:\\"};
  for (int i = 0; i < 4; ++i) fFolderSlots[7 + i] = mapWindowsPath(QStringView(drives[i]));
}

void TKorvanaM::GetStandardFolders() {
  const KnownFolder folders[] = {KnownFolder::Documents, KnownFolder::Desktop,
                                 KnownFolder::Downloads, KnownFolder::Pictures,
                                 KnownFolder::Videos,    KnownFolder::Music};
  for (int slot = 1; slot <= 6; ++slot) fFolderSlots[slot] = knownFolderPath(folders[slot - 1]);
}
