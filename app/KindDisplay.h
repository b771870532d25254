#pragma once

#include <QString>

#include "listing/RowKind.h"

class QLabel;
class QToolButton;

// The kind of the entry under the cursor: the kind label's caption and the launcher button's
// picture, taken from the hidden holder of that kind's picture.
class KindDisplay {
 public:
  // The holders of the blank row's, a folder's and a file's picture.
  KindDisplay(QLabel* caption, QToolButton* launcher, const QToolButton* blankHolder,
              const QToolButton* folderHolder, const QToolButton* fileHolder);

  // For the row's text, as the cursor comes to it.
  void show(const QString& rowText);
  // The picture alone, for the row the list already stands on.
  void ShowEntryKind(const QString& rowText);

 private:
  void showKindPicture(RowKind kind);

  QLabel* fCaption;
  QToolButton* fLauncher;
  const QToolButton* fBlankHolder;
  const QToolButton* fFolderHolder;
  const QToolButton* fFileHolder;
  RowKind fCurKind = kBlankRow;
};
