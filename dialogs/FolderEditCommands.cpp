/*
 * Lends the folder slots to a dialog for editing and, only once it is accepted, copies them back,
 * changes folder and saves.
 */
#include "app/KorvanaMain.h"

void TKorvanaM::SpeedButtonFolderClick() {
  FillFolderDialog();
  OKRightDlg->fSelectedNo = fCurFolderNo;
  if (OKRightDlg->exec() != QDialog::Accepted) return;
  ReadFolderDialog();
  ChangeFolder(OKRightDlg->fSelectedNo);
  SaveSettings();
}

void TKorvanaM::FillFolderDialog() {
  for (int slot = 1; slot <= kSlotCount; ++slot) OKRightDlg->setValue(slot, fFolderSlots[slot]);
  OKRightDlg->takeSnapshot();
  OKRightDlg->fSelectedNo = fCurFolderNo;
}

void TKorvanaM::ReadFolderDialog() {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString path = OKRightDlg->value(slot);
    // At most 259 characters are kept: a path of 260 loses its last one, and its full length, 260,
    // is logged.
    if (path.size() < 260) {
      fFolderSlots[slot] = path;
    } else {
      fFolderSlots[slot] = path.left(259);
      AppendLog(QString::number(path.size()));
    }
  }
}
