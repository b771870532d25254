#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "fileops/DragGesture.h"
#include "platform/FileManager.h"

class Browser;
class PendingWork;
class StringGrid;

// The file manager shows what the user points at: a path the window names (the folder or the
// entry under the cursor), or an entry dragged out of the list. The path is looked at off the
// window's thread: another program may have removed it since the list was read.
class FileManagerReach : public QObject {
  Q_OBJECT

 public:
  FileManagerReach(StringGrid* list, const Browser& browser, PendingWork* work);

  // Where the path names nothing, the fallback folder is shown, if any.
  void show(const QString& path, const QString& fallback);
  const DragGesture& drag() const { return fDrag; }

 signals:
  void logLine(const QString& line);
  // What a screen reader hears of it.
  void news(const QString& text);

 private:
  void StringGrid1MouseDown(Qt::MouseButton button, QPoint position);
  void StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position);
  void StringGrid1MouseUp();
  void ShowDraggedInExplorer();
  NothingShows nothingShowsIt();

  StringGrid* fList;
  const Browser& fBrowser;
  PendingWork* fPendingWork;
  DragGesture fDrag;
};
