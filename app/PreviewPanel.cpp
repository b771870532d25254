#include "app/PreviewPanel.h"

#include <QFileSystemWatcher>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "navigation/Browser.h"
#include "platform/DriveType.h"
#include "platform/MountTable.h"
#include "platform/PathWork.h"
#include "platform/Paths.h"
#include "platform/ThumbnailMaker.h"
#include "platform/Thumbnailer.h"
#include "ui/ControlLook.h"
#include "ui/StringGrid.h"

// What the look-up off the window's thread found for the entry.
struct PreviewPanel::Found {
  QString path;
  QImage picture;                 // scaled to the panel; null where there is none
  QList<ThumbnailRequest> toAsk;  // what the service may still make, the entry's first
  bool fixedDrive = false;
};

namespace {

// A quick look-up is shown at once; a slow one comes when it comes.
constexpr std::chrono::milliseconds kPatience(30);

// Missing, for an older state of the file, or smaller than wanted: the service is asked.
bool wanted(const ThumbnailLookup& lookup, ThumbnailFlavour flavour) {
  return lookup.state == ThumbnailState::Missing || lookup.state == ThumbnailState::Stale ||
         (lookup.state == ThumbnailState::Valid && lookup.flavour < flavour);
}

QImage pictureOf(const ThumbnailLookup& lookup, QSize fitting) {
  if (lookup.state != ThumbnailState::Valid) return {};
  QImageReader reader(lookup.file);
  QSize size = reader.size();
  if (size.isValid()) reader.setScaledSize(size.scaled(fitting, Qt::KeepAspectRatio));
  return reader.read();
}

}  // namespace

PreviewPanel::PreviewPanel(QWidget* window, StringGrid* list, const Browser& browser)
    : QObject(window),
      fList(list),
      fBrowser(browser),
      fPanel(new QLabel(window)),
      fWork(new PathWork(this)) {
  setObjectName(QStringLiteral("PreviewPanel"));
  describe(fPanel, "PreviewPanel", {}, tr("Preview"));
  fPanel->setTextFormat(Qt::PlainText);
  fPanel->setAlignment(Qt::AlignCenter);
  fPanel->setWordWrap(true);
  fPanel->setFrameShape(QFrame::Box);
  fPanel->setLineWidth(2);
  fPanel->setAutoFillBackground(true);
  fPanel->hide();
}

PreviewPanel::~PreviewPanel() = default;

// Made when the preview is first shown: a start without it asks nothing of the bus.
void PreviewPanel::makeHelpers() {
  if (fThumbnailer) return;
  fThumbnailer = new Thumbnailer(this);
  fWatcher = new QFileSystemWatcher(this);
  auto again = [this](const QByteArray& uri) {
    if (uri == fUri) showEntry();
  };
  connect(fThumbnailer, &Thumbnailer::made, this, again);
  connect(fThumbnailer, &Thumbnailer::unsure, this, again);
  connect(fThumbnailer, &Thumbnailer::failed, this, [this](const QByteArray& uri) {
    if (uri != fUri) return;
    fWork->run(
        mountPointOf(fPath),
        [path = fPath] {
          recordThumbnailFailure(path);
          return PathWork::Finish([] {});
        },
        std::chrono::milliseconds(0), PathWork::LeftBehind::StillFinished);
  });
  connect(fThumbnailer, &Thumbnailer::unavailable, this, [this](const QList<QByteArray>& uris) {
    if (uris.contains(fUri)) makeHere(fPath);
  });
  connect(fWatcher, &QFileSystemWatcher::fileChanged, this, [this] { showEntry(); });
}

void PreviewPanel::setShown(bool shown) {
  if (shown == fShown) return;
  fShown = shown;
  makeHelpers();
  fPanel->setVisible(shown);
  if (!shown) {
    fThumbnailer->cancel();
    fWork->cancel();
    if (!fWatcher->files().isEmpty()) fWatcher->removePaths(fWatcher->files());
    fPath.clear();
    fUri.clear();
  }
  emit shownChanged();
  if (shown) showEntry();
}

void PreviewPanel::TogglePreview() {
  setShown(!fShown);
  emit news(fShown ? tr("Preview shown") : tr("Preview hidden"));
}

QRect PreviewPanel::takePlace(const QRect& listPlace) {
  if (!fShown) return listPlace;
  constexpr int kGap = 10;
  QRect list = listPlace;
  QRect panel = listPlace;
  if (listPlace.width() >= 2 * listPlace.height() / 3 && listPlace.width() >= 900) {
    const int side = std::min(listPlace.width() * 2 / 5, listPlace.height());
    panel.setLeft(listPlace.right() - side + 1);
    list.setRight(panel.left() - kGap - 1);
  } else {
    const int side = std::min(listPlace.height() * 2 / 5, listPlace.width());
    panel.setTop(listPlace.bottom() - side + 1);
    list.setBottom(panel.top() - kGap - 1);
  }
  fPanel->setGeometry(panel);
  QPalette colours = fPanel->palette();
  colours.setColor(QPalette::Window, fList->palette().color(QPalette::Base));
  colours.setColor(QPalette::WindowText, fList->palette().color(QPalette::Text));
  fPanel->setPalette(colours);
  fPanel->setFont(fList->font());
  return list;
}

void PreviewPanel::showEntry() {
  if (!fShown) return;
  const int row = fBrowser.curFileNo() - 1;
  const QString name = fBrowser.entryAt(row);
  if (!fBrowser.hasEntryUnderCursor() || (row == 0 && name == QLatin1String(".."))) {
    fPath.clear();
    fUri.clear();
    showEmpty(QString());
    return;
  }
  const QString path = withTrailingSeparator(fBrowser.curFolder()) + name;
  if (path != fPath) showEmpty(name);
  fPath = path;
  fUri = thumbnailUri(path);
  fPanel->setAccessibleName(tr("Preview of %1").arg(name));
  const qreal scale = fPanel->devicePixelRatioF();
  const QSize fitting = fPanel->contentsRect().size() * scale;
  fFlavour = flavourFor(std::max(fitting.width(), fitting.height()), 1);
  // The files next to it are asked for after it, so that the next step down finds its preview.
  QStringList neighbours;
  for (int next : {row + 1, row + 2, row - 1})
    if (next > 0 && next < fBrowser.entryCount() && !fBrowser.isFolderRow(next))
      neighbours << withTrailingSeparator(fBrowser.curFolder()) + fBrowser.entryAt(next);
  fWork->run(
      mountPointOf(path),
      [this, path, folder = fBrowser.isFolderRow(row), neighbours, fitting, flavour = fFlavour] {
        auto found = std::make_shared<Found>();
        found->path = path;
        if (folder) {
          if (const auto inside = folderThumbnail(path, flavour))
            found->picture = pictureOf(*inside, fitting);
        } else {
          found->fixedDrive = classifyDrive(path).kind == DriveKind::Fixed;
          const ThumbnailLookup lookup = lookUpThumbnail(path, flavour);
          found->picture = pictureOf(lookup, fitting);
          // On a remote or removable drive only what is cached is shown: nothing is read.
          if (found->fixedDrive) {
            if (wanted(lookup, flavour))
              found->toAsk << ThumbnailRequest{lookup.uri, thumbnailMimeType(path)};
            for (const QString& neighbour : neighbours)
              if (const ThumbnailLookup near = lookUpThumbnail(neighbour, flavour);
                  near.state == ThumbnailState::Missing || near.state == ThumbnailState::Stale)
                found->toAsk << ThumbnailRequest{near.uri, thumbnailMimeType(neighbour)};
          }
        }
        return PathWork::Finish([this, found] { show(*found); });
      },
      kPatience);
}

void PreviewPanel::show(const Found& found) {
  if (found.path != fPath) return;
  if (!found.picture.isNull()) {
    QPixmap picture = QPixmap::fromImage(found.picture);
    picture.setDevicePixelRatio(fPanel->devicePixelRatioF());
    fPanel->setPixmap(picture);
  }
  if (!found.toAsk.isEmpty()) fThumbnailer->ask(found.toAsk, fFlavour);
  if (!fWatcher->files().isEmpty()) fWatcher->removePaths(fWatcher->files());
  if (found.fixedDrive) fWatcher->addPath(found.path);
}

// Where no service answers, a picture Qt reads is made into the cache here, off the thread.
void PreviewPanel::makeHere(const QString& path) {
  fWork->run(
      mountPointOf(path),
      [this, path, flavour = fFlavour] {
        const QByteArray type = thumbnailMimeType(path);
        const bool made = canMakeThumbnail(type) && makeThumbnail(path, flavour, type);
        return PathWork::Finish([this, path, made] {
          if (made && path == fPath) showEntry();
        });
      },
      std::chrono::milliseconds(0));
}

void PreviewPanel::showEmpty(const QString& name) {
  fPanel->setPixmap({});
  fPanel->setText(name.isEmpty() ? QString() : tr("No preview") + u'\n' + name);
}
