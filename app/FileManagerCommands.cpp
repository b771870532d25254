#include "app/KorvanaMain.h"
#include "platform/FileManager.h"
#include "platform/KnownFolders.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/StringGrid.h"

void TKorvanaM::OpenCurrentInExplorer() {
  const QString& folder = fBrowser.curFolder();
  const QString applicationData = knownFolderPath(KnownFolder::ApplicationData);
  if (!isExistingDirectory(folder)) {
    showFolderInFileManager(applicationData);
    return;
  }
  const QString name = trimBlanks(StringGrid1->cell(1, fBrowser.curFileNo() - 1)).toString();
  if (name.isEmpty() || name == QStringLiteral("..")) {
    showFolderInFileManager(folder);
    return;
  }
  if (!showPathInFileManager(withTrailingSeparator(folder) + name))
    showFolderInFileManager(applicationData);
}

void TKorvanaM::ShowDraggedInExplorer() {
  const QString& folder = fBrowser.curFolder();
  if (fDragRow < 0 || fDragRow >= fBrowser.entryCount() || !isExistingDirectory(folder))
    return;
  const QString name = trimBlanks(StringGrid1->cell(1, fDragRow)).toString();
  if (name.isEmpty() || name == QStringLiteral("..")) return;
  showPathInFileManager(withTrailingSeparator(folder) + name);
}

void TKorvanaM::StringGrid1MouseDown(Qt::MouseButton button, QPoint position) {
  if (button != Qt::LeftButton) return;
  fDragRow = StringGrid1->rowAt(position);
  fDragArmed = fDragRow >= 0;
  if (!fDragArmed) return;
  fDragStartX = position.x();
  fDragStartY = position.y();
}

// Fires once per press, while the button is still down, after a move of 5 pixels or more.
void TKorvanaM::StringGrid1MouseMove(Qt::MouseButtons buttons, QPoint position) {
  if (!(buttons & Qt::LeftButton) || !fDragArmed) return;
  if (std::abs(position.x() - fDragStartX) <= 4 && std::abs(position.y() - fDragStartY) <= 4)
    return;
  fDragArmed = false;
  ShowDraggedInExplorer();
}

void TKorvanaM::StringGrid1MouseUp() { fDragArmed = false; }
