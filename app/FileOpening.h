#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/DesktopLauncher.h"
#include "platform/FileStamps.h"

class PendingWork;

// A file opened as the desktop opens it: how it starts is found off the window's thread, the
// start itself never waits; where nothing opened it the user is told, as no desktop opener tells
// of it.
class FileOpening : public QObject {
  Q_OBJECT

 public:
  FileOpening(PendingWork* work, QObject* parent);

  void open(const QString& file);

 signals:
  void logLine(const QString& line);
  // What a screen reader hears of it.
  void news(const QString& text);
  // The file was handed to what opens it; its stamp as it was then, where it could be had.
  void started(const QString& file, const std::optional<FileStamp>& stamp);

 private:
  void tellUnopened(const QString& file, Opened opened);

  PendingWork* fPendingWork;
};
