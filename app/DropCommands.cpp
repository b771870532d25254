#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "app/KorvanaMain.h"
#include "fileops/DroppedItem.h"
#include "platform/FileUrls.h"
#include "platform/Paths.h"

void TKorvanaM::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TKorvanaM::dropEvent(QDropEvent* event) {
  WMDropFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

// The first dropped item becomes the folder of the current slot.
void TKorvanaM::WMDropFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  if (!urls.first().isLocalFile()) {
    AppendLog(QStringLiteral("Drop : DragQueryFile failed."));
    return;
  }
  TakeFolderOf(localPathOfUrl(urls.first()), QStringLiteral("Drop"));
}

// A folder itself, a file its folder, becomes the folder of the current slot. No undo record;
// the cursor goes to the top. `how` starts the log lines. Telling a folder from a file looks at
// the path, off the user-interface thread.
void TKorvanaM::TakeFolderOf(const QString& path, const QString& how, bool mustExist) {
  startPathWork(
      [this, path, how, mustExist] {
        if (mustExist && !isExistingDirectory(path) && !isExistingFile(path)) {
          return PathWork::Finish([this, how, path] {
            AppendLog(how + QStringLiteral(" : ") + path + QStringLiteral(" : Not found."));
          });
        }
        const TakenFolder taken = folderToTake(path, how);
        return PathWork::Finish([this, taken] {
          for (const QString& line : taken.log) AppendLog(line);
          showFolder(fBrowser.TakeFolder(taken.folder));
        });
      },
      [this, path, how] { AppendLog(how + QStringLiteral(" abandoned. : ") + path); });
}
