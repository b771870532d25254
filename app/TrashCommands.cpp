#include <QMessageBox>

#include "app/KorvanaMain.h"
#include "dialogs/OKCANCL2.h"
#include "platform/DriveType.h"
#include "platform/Trash.h"

void TKorvanaM::DeleteSelectedFile() {
  const QString path = fBrowser.SelectFileToDelete();
  if (path.isEmpty()) return;
  if (!IsFixedLocalDrive(path)) {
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
  dialog->setQuestion(fBrowser.curFolder(), fBrowser.selName());
  if (dialog->exec() != TOKRightDlg2::kYes) return;
  if (!moveToTrash(path)) AppendLog(QStringLiteral("Delete fail. : ") + path);
  showFolder(fBrowser.ReadAgain(cursorPlace()));
}

bool TKorvanaM::IsFixedLocalDrive(const QString& path) const {
  return classifyDrive(path).kind == DriveKind::Fixed;
}

TOKRightDlg2* TKorvanaM::deleteDialog() {
  if (!OKRightDlg2) OKRightDlg2 = new TOKRightDlg2(this);
  return OKRightDlg2;
}
