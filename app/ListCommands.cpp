// The list: scanning, filling, the kind of the entry under the cursor, the sort toggle.
#include <QPushButton>
#include <utility>

#include "app/KindDisplay.h"
#include "app/KorvanaMain.h"
#include "app/PendingWork.h"
#include "app/PreviewPanel.h"
#include "listing/RowKind.h"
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
  fKind->show(StringGrid1->cell(1, row));
  fPreview->showEntry();
}

void TKorvanaM::SpeedButton2Click() {
  const FolderView view = fBrowser.ToggleSort();
  SpeedButton2->setText(fBrowser.sortByNew() == 1 ? tr("New Order") : tr("Alphabet Order"));
  showFolder(view, SpeedButton2->text());
}
