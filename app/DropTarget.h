#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

// What is dropped on the window from another program: the first item's folder is to become the
// current slot's.
class DropTarget : public QObject {
  Q_OBJECT

 public:
  // Watches the window's drag and drop events.
  explicit DropTarget(QWidget* window);

  void WMDropFiles(const QList<QUrl>& urls);

 signals:
  void pathDropped(const QString& path);
  void logLine(const QString& line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
