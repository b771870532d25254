#include "app/FileManagerReach.h"
#include "app/KorvanaMain.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"

void TKorvanaM::OpenCurrentInExplorer() {
  const QString& folder = fBrowser.curFolder();
  const QString name = fBrowser.entryAt(fBrowser.curFileNo() - 1);
  const bool wholeFolder = trimBlanks(name).isEmpty() || name == QStringLiteral("..");
  fFileManager->show(wholeFolder ? folder : withTrailingSeparator(folder) + name,
                     knownFolderPath(KnownFolder::ApplicationData));
}
