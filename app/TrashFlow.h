#pragma once

#include <QObject>
#include <QString>

class PendingWork;
class QWidget;
class TOKRightDlg2;

// A file to the trash, after the question: whether it may go and its drive are looked at off the
// window's thread, the question asked where it may, and the move made off the thread too; what
// came of it is told whenever it ends, also after the user went on.
class TrashFlow : public QObject {
  Q_OBJECT

 public:
  TrashFlow(QWidget* window, PendingWork* work);

  // `path` is the file named `name` in `folder`; `omitExt` the extensions the list leaves out.
  void offer(const QString& path, const QString& folder, const QString& name,
             const QString& omitExt);
  // Static: it runs off the window's thread.
  static bool IsFixedLocalDrive(const QString& path);

 signals:
  void logLine(const QString& line);
  // The move ended; what a screen reader hears of it is `news`.
  void moveEnded(const QString& folder, const QString& news);

 private:
  void ConfirmDelete(const QString& path, const QString& folder, const QString& name,
                     bool fixedDrive);
  void MoveToTrash(const QString& path, const QString& folder);
  TOKRightDlg2* deleteDialog();

  QWidget* fWindow;
  PendingWork* fPendingWork;
  // Made on first use: building it costs start-up time for a question that may never come.
  TOKRightDlg2* OKRightDlg2 = nullptr;
};
