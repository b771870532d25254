// The list: scanning, filling, the kind of the entry under the cursor, the sort toggle.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "listing/RowKind.h"
#include "listing/SpokenEntry.h"
#include "ui/StringGrid.h"

// The folder is read off the user-interface thread; the scanner that read the last one lends
// its buffers to the next.
void TKorvanaM::ScanFolder(const FolderView& view, const QString& news) {
  std::shared_ptr<FolderScanner> scanner =
      fIdleScanner ? std::exchange(fIdleScanner, nullptr) : std::make_shared<FolderScanner>();
  fPendingWork->start(
      view.folder,
      [this, view, news, scanner, request = fBrowser.listingRequest()] {
        const Listing listing = scanner->scan(request);
        return PathWork::Finish([this, view, news, scanner, listing] {
          fIdleScanner = scanner;
          showListing(view, listing, news);
        });
      },
      [this, view] {
        AppendLog(QStringLiteral("Read abandoned. : ") + view.folder);
        showListing(view, {}, {});
      });
  if (fPendingWork->pending()) awaitListing(view);
}

void TKorvanaM::FillGrid() { StringGrid1->setColumnTexts(1, fBrowser.entries(), kBlankRowText); }

// Before the cursor moves to the row.
void TKorvanaM::StringGrid1SelectCell(int row) {
  fBrowser.selectRow(row);
  const QString text = StringGrid1->cell(1, row);
  LabelCurNum->setText(rowKindCaption(text));
  if (fCurKind != rowKind(text)) showKindPicture(rowKind(text));
}

void TKorvanaM::ShowEntryKind(const QString& text) { showKindPicture(rowKind(text)); }

// Its real kind, as the listing found it, which the row's text alone cannot tell: a folder's
// name may hold a dot.
QString TKorvanaM::spokenListEntry(int row) const {
  if (row >= fBrowser.entryCount()) return spokenBlankRow(row + 1);
  const QString& name = fBrowser.entries()[row];
  const EntryKind kind = row == 0 && name == QLatin1String("..") ? EntryKind::Parent
                         : fBrowser.isFolderRow(row)             ? EntryKind::Folder
                                                                 : EntryKind::File;
  return spokenEntry(name, kind, row + 1, fBrowser.entryCount());
}

void TKorvanaM::showKindPicture(int kind) {
  const QToolButton* holder = kind == kBlankRow  ? SpeedButton_0hon
                              : kind == kFileRow ? SpeedButton_3hon
                                                 : SpeedButton_1hon;
  SpeedButtonCurNum->setIcon(holder->icon());
  fCurKind = kind;
}

void TKorvanaM::SpeedButton2Click() {
  const FolderView view = fBrowser.ToggleSort();
  SpeedButton2->setText(fBrowser.sortByNew() == 1 ? tr("New Order") : tr("Alphabet Order"));
  showFolder(view, SpeedButton2->text());
}
