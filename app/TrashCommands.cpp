#include <QMessageBox>

#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "dialogs/OKCANCL2.h"
#include "fileops/Deletable.h"
#include "platform/DriveType.h"
#include "platform/Trash.h"
#include "ui/StringGrid.h"

// The file and its drive are looked at off the user-interface thread.
void TKorvanaM::DeleteSelectedFile() {
  const QString path = fBrowser.SelectFileToDelete();
  if (path.isEmpty()) return;
  fPendingWork->start(
      path,
      [this, path, omitExt = fBrowser.omitExt()] {
        const bool deletable = isDeletableFile(path, omitExt);
        const bool fixedDrive = deletable && IsFixedLocalDrive(path);
        return PathWork::Finish([this, path, deletable, fixedDrive] {
          if (deletable) ConfirmDelete(path, fixedDrive);
        });
      },
      [this, path] { AppendLog(QStringLiteral("Delete abandoned. : ") + path); });
}

void TKorvanaM::ConfirmDelete(const QString& path, bool fixedDrive) {
  if (!fixedDrive) {
    // On such a drive a file might not go to a trash but be gone for good.
    QMessageBox refusal(QMessageBox::Warning, tr("Cannot delete"),
                        tr("This file is not on one of the computer's own fixed disks.\n"
                           "On a network drive, a USB stick or a memory card a file may not\n"
                           "go to a trash but be deleted for good, so Korvana leaves it."),
                        QMessageBox::Ok, this);
    refusal.exec();
    return;
  }
  TOKRightDlg2* dialog = deleteDialog();
  dialog->setQuestion(fBrowser.curFolder(), fBrowser.selName());
  if (dialog->exec() != TOKRightDlg2::kYes) return;
  MoveToTrash(path);
}

// Once started, the move is told of whenever it ends, also after the user went on; the folder
// is read again if it is still the one shown.
void TKorvanaM::MoveToTrash(const QString& path) {
  const QString folder = fBrowser.curFolder();
  fPendingWork->start(
      path,
      [this, path, folder] {
        const bool moved = moveToTrash(path);
        return PathWork::Finish([this, path, folder, moved] {
          if (!moved) AppendLog(QStringLiteral("Delete fail. : ") + path);
          const QString name = path.section(u'/', -1);
          const QString news = moved ? tr("%1 moved to the trash").arg(name)
                                     : tr("%1 could not be moved to the trash").arg(name);
          if (fBrowser.curFolder() == folder && !fPendingWork->pending())
            showFolder(fBrowser.ReadAgain(cursorPlace()), news);
          else
            StringGrid1->announce(news);
        });
      },
      {}, PathWork::LeftBehind::StillFinished);
}

// Static: it runs off the user-interface thread.
bool TKorvanaM::IsFixedLocalDrive(const QString& path) {
  return classifyDrive(path).kind == DriveKind::Fixed;
}

TOKRightDlg2* TKorvanaM::deleteDialog() {
  if (!OKRightDlg2) OKRightDlg2 = new TOKRightDlg2(this);
  return OKRightDlg2;
}
