#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "app/KorvanaMain.h"
#include "navigation/Landing.h"
#include "platform/FileUrls.h"
#include "platform/Paths.h"

void TKorvanaM::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TKorvanaM::dropEvent(QDropEvent* event) {
  WMDropFiles(event->mimeData()->urls());
  event->acceptProposedAction();
}

// The first dropped item becomes the folder of the current slot: a folder itself, a file its
// folder. No undo record; the cursor goes to the top.
void TKorvanaM::WMDropFiles(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  if (!urls.first().isLocalFile()) {
    AppendLog(QStringLiteral("Drop : DragQueryFile failed."));
    return;
  }
  QString path = localPathOfUrl(urls.first());
  if (isExistingDirectory(path)) {
    AppendLog(QStringLiteral("Drop folder : ") + path);
  } else {
    const QString folder = folderOf(path);
    AppendLog(QStringLiteral("Drop file : ") + path + QStringLiteral(" -> ") + folder);
    path = folder;
    AppendLog(path);
  }
  fFolderSlots[fCurFolderNo] = path;
  showFolder(path, Landing::first());
}
