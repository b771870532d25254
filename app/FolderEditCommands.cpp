#include "app/KorvanaMain.h"
#include "dialogs/UnitFolderEdit.h"

void TKorvanaM::SpeedButtonFolderClick() {
  TOKRightDlg* dialog = folderEditDialog();
  FillFolderDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  ReadFolderDialog();
  ChangeFolder(dialog->fSelectedNo);
  SaveSettings();
}

void TKorvanaM::FillFolderDialog() {
  TOKRightDlg* dialog = folderEditDialog();
  for (int slot = 1; slot <= kSlotCount; ++slot) dialog->setValue(slot, fFolderSlots[slot]);
  dialog->takeSnapshot();
  dialog->fSelectedNo = fCurFolderNo;
}

void TKorvanaM::ReadFolderDialog() {
  const TOKRightDlg* dialog = folderEditDialog();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const QString path = dialog->value(slot);
    if (path.size() < 260) {
      fFolderSlots[slot] = path;
    } else {
      fFolderSlots[slot] = path.left(259);
      AppendLog(QString::number(path.size()));
    }
  }
}

TOKRightDlg* TKorvanaM::folderEditDialog() {
  if (!OKRightDlg) OKRightDlg = new TOKRightDlg(this);
  return OKRightDlg;
}
