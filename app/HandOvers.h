#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QWidget;
class RunningCopyService;

// This copy on the session bus, where a later start or the desktop hands over a folder (the
// freedesktop Application interface), and the window brought to the front for it. A burst of
// calls (a script's loop, a remote's key held down) raises the window once at once and once more
// at its end, at most a few times a second: each raise keeps the window manager busy.
class HandOvers : public QObject {
  Q_OBJECT

 public:
  explicit HandOvers(QWidget* window);
  ~HandOvers() override;

  void publish();
  // Off the session bus, so that a later start need not wait for this copy.
  void withdraw();
  // While a dialog of the program asks something, a folder waits till it is answered: its
  // question is about the folder shown. The newest one asked for meanwhile is taken.
  void take(const QString& path);

 signals:
  void folderHandedOver(const QString& path);
  void foreignUriHandedOver(const QString& uri);
  void broughtToFront();

 private:
  void comeToFront();
  void raise();

  QWidget* fWindow;
  std::unique_ptr<RunningCopyService> fRunningCopy;
  QString fPendingOpen;
  QTimer fPendingOpenRetry;
  QTimer fRaiseQuiet;         // runs after a raise: calls meanwhile wait for its end
  bool fRaiseAgain = false;  // a call came meanwhile
};
