/*
 * Switches between the two orders and finds the entry under the cursor again by name after the
 * rescan.
 */
#include "app/KorvanaMain.h"
#include "platform/LocaleText.h"

void TKorvanaM::SpeedButton2Click() {
  // Read before the rescan, which may move the entry to another number.
  const QString name = fCurFileNo >= 1 && fCurFileNo <= fEntryList.size()
                           ? fEntryList[fCurFileNo - 1]
                           : QString();
  if (fSortByNew == 1) {
    SpeedButton2->setText(QStringLiteral("Alphabet Order"));
    fSortByNew = 0;
  } else {
    SpeedButton2->setText(QStringLiteral("New Order"));
    fSortByNew = 1;
  }
  ScanFolder(fCurFolder, fSortByNew);
  FillGrid();
  fCurFileNo = 1;
  if (!name.isEmpty()) {
    const QString wanted = localeLower(name);
    for (qsizetype i = 0; i < fEntryList.size(); ++i) {
      if (localeLower(fEntryList[i]) == wanted) {
        fCurFileNo = int(i) + 1;
        break;
      }
    }
  }
  const int row = fCurFileNo - 1;
  // Row 20 gets top row 15; row 3 gets 0.
  placeCursor(row, std::clamp(row - 5, 0, 490));
}
