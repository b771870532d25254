#include "app/KindDisplay.h"

#include <QLabel>
#include <QToolButton>

KindDisplay::KindDisplay(QLabel* caption, QToolButton* launcher, const QToolButton* blankHolder,
                         const QToolButton* folderHolder, const QToolButton* fileHolder)
    : fCaption(caption),
      fLauncher(launcher),
      fBlankHolder(blankHolder),
      fFolderHolder(folderHolder),
      fFileHolder(fileHolder) {}

void KindDisplay::show(const QString& rowText) {
  fCaption->setText(rowKindCaption(rowText));
  if (fCurKind != rowKind(rowText)) showKindPicture(rowKind(rowText));
}

void KindDisplay::ShowEntryKind(const QString& rowText) { showKindPicture(rowKind(rowText)); }

void KindDisplay::showKindPicture(RowKind kind) {
  const QToolButton* holder = kind == kBlankRow  ? fBlankHolder
                              : kind == kFileRow ? fFileHolder
                                                 : fFolderHolder;
  fLauncher->setIcon(holder->icon());
  fCurKind = kind;
}
