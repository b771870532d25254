#include <QMessageBox>

#include "app/KorvanaMain.h"
#include "dialogs/OKCANCL2.h"
#include "fileops/Deletable.h"
#include "navigation/Landing.h"
#include "platform/DriveType.h"
#include "platform/Text.h"
#include "platform/Trash.h"

void TKorvanaM::DeleteSelectedFile() {
  if (fEntryList.size() < fCurFileNo) return;
  fSelName = fEntryList[fCurFileNo - 1];
  fCurFolder = fFolderSlots[fCurFolderNo];
  BuildSelectedPath();
  if (trimBlanks(fSelName).isEmpty() || !IsDeletableFile(fSelPath)) return;
  if (!IsFixedLocalDrive(fSelPath)) {
    // On such a drive a file might not go to a trash but be gone for good.
    QMessageBox refusal(QMessageBox::Warning, QStringLiteral(u"削除できません"),
                        QStringLiteral(u"ネットワークドライブやUSBメモリ等の上のファイルは、\n"
                                       u"ゴミ箱に入らず完全に削除されてしまう可能性があるため、\n"
                                       u"このソフトからは削除できません。"),
                        QMessageBox::Ok, this);
    refusal.exec();
    return;
  }
  TOKRightDlg2* dialog = deleteDialog();
  dialog->Panel3->setText(fFolderSlots[fCurFolderNo]);
  dialog->Panel2->setText(fEntryList[fCurFileNo - 1]);
  if (dialog->exec() != TOKRightDlg2::kYes) return;
  if (!moveToTrash(fSelPath)) AppendLog(QStringLiteral("Delete fail. : ") + fSelPath);
  showFolder(fCurFolder, Landing::kept(cursorPlace()));
}

bool TKorvanaM::IsDeletableFile(const QString& path) const {
  return isDeletableFile(path, fOmitExt);
}

bool TKorvanaM::IsFixedLocalDrive(const QString& path) const {
  return classifyDrive(path).kind == DriveKind::Fixed;
}

TOKRightDlg2* TKorvanaM::deleteDialog() {
  if (!OKRightDlg2) OKRightDlg2 = new TOKRightDlg2(this);
  return OKRightDlg2;
}
