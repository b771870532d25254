#include "app/FileOpening.h"

#include "app/PendingWork.h"

FileOpening::FileOpening(PendingWork* work, QObject* parent)
    : QObject(parent), fPendingWork(work) {}

void FileOpening::open(const QString& file) {
  fPendingWork->start(
      file,
      [this, file] {
        const HowToOpen how = howToOpen(file);
        const std::optional<FileStamp> stamp = fileStampOf(file);
        return PathWork::Finish([this, file, how, stamp] {
          const Opened opened = openWithDefaultAction(file, how);
          if (opened == Opened::Started) emit started(file, stamp);
          tellUnopened(file, opened);
        });
      },
      [this, file] { emit logLine(QStringLiteral("Open abandoned. : ") + file); });
}

void FileOpening::tellUnopened(const QString& file, Opened opened) {
  switch (opened) {
    case Opened::Started:
      return;
    case Opened::NoApplication:
      emit logLine(QStringLiteral("Open : ") + file + QStringLiteral(" : No application."));
      emit news(tr("No application opens this file"));
      return;
    case Opened::Failed:
      emit logLine(QStringLiteral("Open fail. : ") + file);
      emit news(tr("The file could not be opened"));
      return;
  }
}
