#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The desktop's shared thumbnails ($XDG_CACHE_HOME/thumbnails), which every program that makes
// or shows thumbnails reads and writes, so that a thumbnail another program made costs nothing.

// The sizes the cache keeps, each in a folder of its own, smallest first.
enum class ThumbnailFlavour { Normal, Large, XLarge, XxLarge };

inline constexpr ThumbnailFlavour kThumbnailFlavours[] = {
    ThumbnailFlavour::Normal, ThumbnailFlavour::Large, ThumbnailFlavour::XLarge,
    ThumbnailFlavour::XxLarge};

// Its folder's name ("normal", "large", "x-large", "xx-large"), as the service is asked for it.
QString flavourName(ThumbnailFlavour flavour);
// The longer side of its thumbnails at most: 128, 256, 512, 1024 pixels.
int flavourPixels(ThumbnailFlavour flavour);
// The smallest flavour at least as large as `side` device-independent pixels shown at `scale`
// device pixels each, else the largest.
ThumbnailFlavour flavourFor(int side, double scale);

// $XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails.
QString thumbnailCacheRoot();

// The file's URI as the cache keys it: the one GIO programs and the service name it by, from the
// path's bytes, with only what a path may not hold escaped ("(", "&", "'" stay as they are).
QByteArray thumbnailUri(const QString& path);

// Where the cache keeps the thumbnail of the file with that URI: <root>/<flavour>/<md5>.png.
QString thumbnailFile(const QString& root, ThumbnailFlavour flavour, const QByteArray& uri);

// Where a program records that it could not make the file's thumbnail: <root>/fail/<app>/<md5>.png.
QString failureFile(const QString& root, const QString& app, const QByteArray& uri);

// The program's own folder under fail/.
inline constexpr char kOwnFailures[] = "korvana";

enum class ThumbnailState {
  Valid,    // `file` shows the file as it is now
  Missing,  // none in the cache: to be asked for
  Stale,    // one for an older state of the file, or for another file: to be made anew
  Failed,   // a program recorded that it could not make one for the file as it is now
};

struct ThumbnailLookup {
  ThumbnailState state = ThumbnailState::Missing;
  QString file;                                         // the thumbnail, where Valid
  ThumbnailFlavour flavour = ThumbnailFlavour::Normal;  // its size, where Valid
  QByteArray uri;  // the file's, as the service is asked for it
};

// The cached thumbnail of the file at `path`: of the wanted flavour or the next larger one that is
// valid, else the largest valid smaller one (then `flavour` is below the one wanted, and the wanted
// one may still be asked for). Valid only while its Thumb::URI is the file's and its Thumb::MTime
// the file's modification time in seconds. The recorded failures are those in fail/ of `failures`.
// The file itself is looked at (its time, links followed) only where the cache holds something
// for it; nothing of it is ever read. File I/O: call it off the window's thread.
ThumbnailLookup lookUpThumbnail(const QString& path, ThumbnailFlavour wanted,
                                const QString& root = thumbnailCacheRoot(),
                                const QStringList& failures = {QLatin1String(kOwnFailures)});

// What a folder shows: the valid cached thumbnail of the first file inside it, in name order,
// among the first `mostNames` names that the folder gives, hidden ones left out; none where none
// of them has one. Only the cache is asked. File I/O: call it off the window's thread.
std::optional<ThumbnailLookup> folderThumbnail(const QString& folder, ThumbnailFlavour wanted,
                                               int mostNames = 100,
                                               const QString& root = thumbnailCacheRoot());
