#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "platform/FileManager.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/StringGrid.h"

// The folder, or the entry in it, is looked at off the user-interface thread: another program
// may have removed either since the list was read.
void TKorvanaM::OpenCurrentInExplorer() {
  const QString& folder = fBrowser.curFolder();
  const QString name = fBrowser.entryAt(fBrowser.curFileNo() - 1);
  const bool wholeFolder = trimBlanks(name).isEmpty() || name == QStringLiteral("..");
  showInFileManager(wholeFolder ? folder : withTrailingSeparator(folder) + name,
                    knownFolderPath(KnownFolder::ApplicationData));
}

void TKorvanaM::ShowDraggedInExplorer() {
  const int row = fDrag.row();
  if (row < 0 || row >= fBrowser.entryCount() || !fBrowser.folderExists()) return;
  const QString name = fBrowser.entryAt(row);
  if (trimBlanks(name).isEmpty() || name == QStringLiteral("..")) return;
  showInFileManager(withTrailingSeparator(fBrowser.curFolder()) + name, {});
}

// Where the path names nothing, the fallback folder is shown, if any.
void TKorvanaM::showInFileManager(const QString& path, const QString& fallback) {
  fPendingWork->start(
      path,
      [this, path, fallback] {
        const ShownAs how = howToShow(path);
        return PathWork::Finish([this, path, fallback, how] {
          if (!showPathInFileManager(path, how, nothingShowsIt()) && !fallback.isEmpty())
            showFolderInFileManager(fallback, nothingShowsIt());
        });
      },
      [this, path] { AppendLog(QStringLiteral("Show abandoned. : ") + path); });
}

// Neither a file manager nor another application for folders: this program would only take the
// folder into its slot.
NothingShows TKorvanaM::nothingShowsIt() {
  return [this](const QString& folder) {
    AppendLog(QStringLiteral("Show : ") + folder + QStringLiteral(" : No file manager."));
    StringGrid1->announce(tr("No file manager"));
  };
}

void TKorvanaM::StringGrid1MouseDown(Qt::MouseButton button, QPoint position) {
  fDrag.press(button, StringGrid1->rowAt(position), position);
}

void TKorvanaM::StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position) {
  if (fDrag.move(buttons, position)) ShowDraggedInExplorer();
}

void TKorvanaM::StringGrid1MouseUp() { fDrag.release(); }
