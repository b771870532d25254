#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QString>

#include "platform/ThumbnailCache.h"

class Browser;
class PathWork;
class QFileSystemWatcher;
class QLabel;
class StringGrid;
class Thumbnailer;
class QWidget;

// A large preview of the entry under the cursor, from the desktop's shared thumbnails: a
// picture, a film, whatever the desktop's thumbnailers draw, a folder's first picture. What the
// cache lacks is asked of the desktop's thumbnailer service, the entry under the cursor first,
// or made here where no service answers and Qt reads the picture; on remote and removable drives
// only what the cache holds is shown. Everything is read off the window's thread, and an entry
// without a preview shows a calm panel with its name.
class PreviewPanel : public QObject {
  Q_OBJECT

 public:
  PreviewPanel(QWidget* window, StringGrid* list, const Browser& browser);
  ~PreviewPanel() override;

  bool shown() const { return fShown; }
  void setShown(bool shown);
  // Takes its part of the list's place where it is shown: the right part where the list is wide,
  // else the lower part; returns what is left for the list.
  QRect takePlace(const QRect& listPlace);
  // The entry under the cursor, or the folder, changed.
  void showEntry();

  Q_INVOKABLE void TogglePreview();

 signals:
  // Shown or hidden: the list is fitted again.
  void shownChanged();
  void news(const QString& text);

 private:
  struct Found;
  void show(const Found& found);
  void makeHelpers();
  void makeHere(const QString& path);
  void showEmpty(const QString& name);

  StringGrid* fList;
  const Browser& fBrowser;
  QLabel* fPanel;
  PathWork* fWork;
  Thumbnailer* fThumbnailer = nullptr;
  QFileSystemWatcher* fWatcher = nullptr;  // the file shown, where it is on a fixed drive
  bool fShown = false;
  QString fPath;    // of the entry shown
  QByteArray fUri;  // its URI, as the service tells of it
  ThumbnailFlavour fFlavour = ThumbnailFlavour::Normal;
};
