/*
 * Opens the entry under the cursor: ".." goes to the parent, a folder is entered in its slot, and
 * what is left goes to the desktop; a blank row does nothing.
 */
#include "app/KorvanaMain.h"
#include "app/Text.h"
#include "platform/DesktopLauncher.h"
#include "platform/Paths.h"

void TKorvanaM::OpenSelectedEntry() {
  const QString rowText = StringGrid1->cell(1, fCurFileNo - 1);
  fSelName = trimBlanks(rowText).toString();
  // Set before BuildSelectedPath(), which joins this folder and the trimmed name.
  fCurFolder = fFolderSlots[fCurFolderNo];
  if (fSelName.isEmpty()) return;
  BuildSelectedPath();
  if (fSelName == QStringLiteral("..")) {
    GoToParentFolder();
    return;
  }
  if (isExistingDirectory(fSelPath)) {
    // Recorded before the folder and cursor change, or undo would lead back to the new place.
    PushUndoRecord(fCurFolder, StringGrid1->row(), StringGrid1->topRow());
    fCurFolder = fSelPath;
    fFolderSlots[fCurFolderNo] = fSelPath;
    fCurFileNo = 1;
    ChangeFolder(fCurFolderNo);
    StringGrid1->setRow(0);
    StringGrid1->setTopRow(0);
    return;
  }
  // The row text as listed, blanks included: it is the name on disk.
  openWithDefaultAction(fCurFolder + kPathSeparator + rowText);
}

void TKorvanaM::BuildSelectedPath() { fSelPath = withTrailingSeparator(fCurFolder) + fSelName; }
