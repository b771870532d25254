// The list: scanning, filling, the kind of the entry under the cursor, the sort toggle.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "navigation/Landing.h"
#include "listing/RowKind.h"
#include "listing/SpokenEntry.h"
#include "platform/Paths.h"
#include "ui/StringGrid.h"

void TKorvanaM::ScanFolder(const QString& folder, int sortMode) {
  fEntryList = fScanner.scan(folder, sortMode, fOmitExt);
  fEntryCount = int(fEntryList.size());
}

void TKorvanaM::FillGrid() { StringGrid1->setColumnTexts(1, fEntryList, kBlankRowText); }

void TKorvanaM::StringGrid1SelectCell(int /*column*/, int row, bool& canSelect) {
  if (row < 0) {
    canSelect = false;
    return;
  }
  fCurFileNo = row + 1;
  const QString text = StringGrid1->cell(1, row);
  LabelCurNum->setText(rowKindCaption(text));
  if (fCurKind != rowKind(text)) showKindPicture(rowKind(text));
}

void TKorvanaM::ShowEntryKind(const QString& text) { showKindPicture(rowKind(text)); }

// Its real kind, which the row's text alone cannot tell: a folder's name may hold a dot.
QString TKorvanaM::spokenListEntry(int row) const {
  const QString& name = fEntryList[row];
  const EntryKind kind = row == 0 && name == QLatin1String("..") ? EntryKind::Parent
                         : isExistingDirectory(withTrailingSeparator(fCurFolder) + name)
                             ? EntryKind::Folder
                             : EntryKind::File;
  return spokenEntry(name, kind, row + 1, fEntryCount);
}

void TKorvanaM::showKindPicture(int kind) {
  const QToolButton* holder = kind == kBlankRow  ? SpeedButton_0hon
                              : kind == kFileRow ? SpeedButton_3hon
                                                 : SpeedButton_1hon;
  SpeedButtonCurNum->setIcon(holder->icon());
  fCurKind = kind;
}

void TKorvanaM::SpeedButton2Click() {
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
  showFolder(fCurFolder, Landing::named(name));
}
