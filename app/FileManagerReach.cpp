#include "app/FileManagerReach.h"

#include "app/PendingWork.h"
#include "navigation/Browser.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/StringGrid.h"

FileManagerReach::FileManagerReach(StringGrid* list, const Browser& browser, PendingWork* work)
    : QObject(list), fList(list), fBrowser(browser), fPendingWork(work) {
  connect(list, &StringGrid::mousePressed, this, &FileManagerReach::StringGrid1MouseDown);
  connect(list, &StringGrid::mouseMoved, this, &FileManagerReach::StringGrid1MouseMove);
  connect(list, &StringGrid::mouseReleased, this, &FileManagerReach::StringGrid1MouseUp);
}

void FileManagerReach::show(const QString& path, const QString& fallback) {
  fPendingWork->start(
      path,
      [this, path, fallback] {
        const ShownAs how = howToShow(path);
        return PathWork::Finish([this, path, fallback, how] {
          if (!showPathInFileManager(path, how, nothingShowsIt()) && !fallback.isEmpty())
            showFolderInFileManager(fallback, nothingShowsIt());
        });
      },
      [this, path] { emit logLine(QStringLiteral("Show abandoned. : ") + path); });
}

void FileManagerReach::StringGrid1MouseDown(Qt::MouseButton button, QPoint position) {
  fDrag.press(button, fList->rowAt(position), position);
}

void FileManagerReach::StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position) {
  if (fDrag.move(buttons, position)) ShowDraggedInExplorer();
}

void FileManagerReach::StringGrid1MouseUp() { fDrag.release(); }

void FileManagerReach::ShowDraggedInExplorer() {
  const int row = fDrag.row();
  if (row < 0 || row >= fBrowser.entryCount() || !fBrowser.folderExists()) return;
  const QString name = fBrowser.entryAt(row);
  if (trimBlanks(name).isEmpty() || name == QStringLiteral("..")) return;
  show(withTrailingSeparator(fBrowser.curFolder()) + name, {});
}

// Neither a file manager nor another application for folders: this program would only take the
// folder into its slot.
NothingShows FileManagerReach::nothingShowsIt() {
  return [this](const QString& folder) {
    emit logLine(QStringLiteral("Show : ") + folder + QStringLiteral(" : No file manager."));
    emit news(tr("No file manager"));
  };
}
