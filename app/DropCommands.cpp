#include "app/HandOvers.h"
#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "fileops/DroppedItem.h"
#include "platform/Paths.h"

void TKorvanaM::OpenFromOutside(const QString& path) { fHandOvers->take(path); }

// A folder itself, a file its folder, becomes the folder of the current slot; the cursor goes
// to the top. Telling a folder from a file looks at the path, off the user-interface thread.
void TKorvanaM::TakeFolderOf(const QString& path, TakenFrom from) {
  const QString how = from == TakenFrom::Drop ? QStringLiteral("Drop") : QStringLiteral("Open");
  fPendingWork->start(
      path,
      [this, path, how, from] {
        if (from == TakenFrom::Outside && !isExistingDirectory(path) && !isExistingFile(path)) {
          return PathWork::Finish([this, how, path] {
            AppendLog(how + QStringLiteral(" : ") + path + QStringLiteral(" : Not found."));
          });
        }
        const TakenFolder taken = folderToTake(path, how);
        return PathWork::Finish([this, taken, from] {
          for (const QString& line : taken.log) AppendLog(line);
          const auto recordFrom =
              from == TakenFrom::Outside ? std::optional(cursorPlace()) : std::nullopt;
          showFolder(fBrowser.TakeFolder(taken.folder, recordFrom));
        });
      },
      [this, path, how] { AppendLog(how + QStringLiteral(" abandoned. : ") + path); });
}
