#include "app/KorvanaMain.h"
#include "app/TrashFlow.h"

void TKorvanaM::DeleteSelectedFile() {
  const QString path = fBrowser.SelectFileToDelete();
  if (path.isEmpty()) return;
  fTrash->offer(path, fBrowser.curFolder(), fBrowser.selName(), fBrowser.omitExt());
}
