// The list: scanning, filling, the kind of the entry under the cursor, the sort toggle.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/KorvanaMain.h"
#include "navigation/Landing.h"
#include "platform/Paths.h"
#include "ui/StringGrid.h"

namespace {

enum CursorKind { kBlankRow = 0, kFolderRow = 1, kFileRow = 3 };

const QString kBlank = QStringLiteral(" ");

// The kind the launcher picture shows for a row text, judged from the text alone: a folder
// whose name holds a dot looks like a file.
CursorKind kindOfRowText(const QString& text) {
  if (text == kBlank) return kBlankRow;
  if (text.contains(u'.') && text != QStringLiteral("..")) return kFileRow;
  return kFolderRow;
}

}  // namespace

void TKorvanaM::ScanFolder(const QString& folder, int sortMode) {
  fEntryList = fScanner.scan(folder, sortMode, fOmitExt);
  fEntryCount = int(fEntryList.size());
}

void TKorvanaM::FillGrid() { StringGrid1->setColumnTexts(1, fEntryList, kBlank); }

void TKorvanaM::StringGrid1SelectCell(int /*column*/, int row, bool& canSelect) {
  if (row < 0) {
    canSelect = false;
    return;
  }
  fCurFileNo = row + 1;
  const QString text = StringGrid1->cell(1, row);
  const CursorKind kind = kindOfRowText(text);
  if (kind == kBlankRow)
    LabelCurNum->setText(kBlank);
  else if (text == QStringLiteral(".."))
    LabelCurNum->setText(QStringLiteral("Top"));
  else if (kind == kFileRow)
    LabelCurNum->setText(extensionOf(text).toString());
  else
    LabelCurNum->setText(QStringLiteral("Folder"));
  if (fCurKind != kind) showKindPicture(kind);
}

void TKorvanaM::ShowEntryKind(const QString& text) { showKindPicture(kindOfRowText(text)); }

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
