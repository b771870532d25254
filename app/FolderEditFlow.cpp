#include "app/FolderEditFlow.h"

#include "dialogs/UnitFolderEdit.h"
#include "navigation/Browser.h"

FolderEditFlow::FolderEditFlow(QWidget* window, Browser& browser)
    : QObject(window), fWindow(window), fBrowser(browser) {}

std::optional<int> FolderEditFlow::edit() {
  TOKRightDlg* dialog = folderEditDialog();
  FillFolderDialog();
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  ReadFolderDialog();
  return dialog->selectedSlot();
}

void FolderEditFlow::FillFolderDialog() {
  folderEditDialog()->setSlots([this](int slot) { return fBrowser.slotPath(slot); },
                               fBrowser.curFolderNo());
}

void FolderEditFlow::ReadFolderDialog() {
  const TOKRightDlg* dialog = folderEditDialog();
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (const std::optional<int> cut = fBrowser.SetEditedSlotPath(slot, dialog->value(slot)))
      emit logLine(QString::number(*cut));
}

TOKRightDlg* FolderEditFlow::folderEditDialog() {
  if (!OKRightDlg) OKRightDlg = new TOKRightDlg(fWindow);
  return OKRightDlg;
}
