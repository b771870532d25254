#include "app/TrashFlow.h"

#include <QMessageBox>

#include "app/PendingWork.h"
#include "dialogs/OKCANCL2.h"
#include "fileops/Deletable.h"
#include "platform/DriveType.h"
#include "platform/Trash.h"

TrashFlow::TrashFlow(QWidget* window, PendingWork* work)
    : QObject(window), fWindow(window), fPendingWork(work) {}

void TrashFlow::offer(const QString& path, const QString& folder, const QString& name,
                      const QString& omitExt) {
  fPendingWork->start(
      path,
      [this, path, folder, name, omitExt] {
        const bool deletable = isDeletableFile(path, omitExt);
        const bool fixedDrive = deletable && IsFixedLocalDrive(path);
        return PathWork::Finish([this, path, folder, name, deletable, fixedDrive] {
          if (deletable) ConfirmDelete(path, folder, name, fixedDrive);
        });
      },
      [this, path] { emit logLine(QStringLiteral("Delete abandoned. : ") + path); });
}

bool TrashFlow::IsFixedLocalDrive(const QString& path) {
  return classifyDrive(path).kind == DriveKind::Fixed;
}

void TrashFlow::ConfirmDelete(const QString& path, const QString& folder, const QString& name,
                              bool fixedDrive) {
  if (!fixedDrive) {
    // On such a drive a file might not go to a trash but be gone for good.
    QMessageBox refusal(QMessageBox::Warning, tr("Cannot delete"),
                        tr("This file is not on one of the computer's own fixed disks.\n"
                           "On a network drive, a USB stick or a memory card a file may not\n"
                           "go to a trash but be deleted for good, so Korvana leaves it."),
                        QMessageBox::Ok, fWindow);
    refusal.exec();
    return;
  }
  TOKRightDlg2* dialog = deleteDialog();
  dialog->setQuestion(folder, name);
  if (dialog->exec() != TOKRightDlg2::kYes) return;
  MoveToTrash(path, folder);
}

void TrashFlow::MoveToTrash(const QString& path, const QString& folder) {
  fPendingWork->start(
      path,
      [this, path, folder] {
        const bool moved = moveToTrash(path);
        return PathWork::Finish([this, path, folder, moved] {
          if (!moved) emit logLine(QStringLiteral("Delete fail. : ") + path);
          const QString name = path.section(u'/', -1);
          emit moveEnded(folder, moved ? tr("%1 moved to the trash").arg(name)
                                       : tr("%1 could not be moved to the trash").arg(name));
        });
      },
      {}, PathWork::LeftBehind::StillFinished);
}

TOKRightDlg2* TrashFlow::deleteDialog() {
  if (!OKRightDlg2) OKRightDlg2 = new TOKRightDlg2(fWindow);
  return OKRightDlg2;
}
