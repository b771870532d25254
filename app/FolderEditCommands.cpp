#include "app/KorvanaMain.h"
#include "dialogs/UnitFolderEdit.h"

void TKorvanaM::SpeedButtonFolderClick() {
  TOKRightDlg* dialog = folderEditDialog();
  FillFolderDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  ReadFolderDialog();
  ChangeFolder(dialog->selectedSlot());
  SaveSettings();
}

void TKorvanaM::FillFolderDialog() {
  folderEditDialog()->setSlots([this](int slot) { return fBrowser.slotPath(slot); },
                               fBrowser.curFolderNo());
}

void TKorvanaM::ReadFolderDialog() {
  const TOKRightDlg* dialog = folderEditDialog();
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (const std::optional<int> cut = fBrowser.SetEditedSlotPath(slot, dialog->value(slot)))
      AppendLog(QString::number(*cut));
}

TOKRightDlg* TKorvanaM::folderEditDialog() {
  if (!OKRightDlg) OKRightDlg = new TOKRightDlg(this);
  return OKRightDlg;
}
