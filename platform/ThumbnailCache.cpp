/*
 * Finds a file's thumbnail in the shared cache by hashing its URI into a PNG name and checking the
 * text stored inside that PNG. A lookup tries the flavours in a preferred order, then the recorded
 * failures, and the first match decides the result. One Source object goes through the whole
 * lookup, so it can also tell at the end whether anything was found that did not match. A folder's
 * thumbnail comes from the same lookup, run on its files one after another until one is valid.
 */
#include "platform/ThumbnailCache.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/FileNames.h"
#include "platform/PngText.h"
#include "platform/XdgFolders.h"

// GLib's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <glib.h>
#pragma pop_macro("signals")

namespace {

QString md5Name(const QByteArray& uri) {
  return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
         QStringLiteral(".png");
}

// stat follows links, so a link is compared by its target's time; a file that is gone or out of
// reach gives none, and then nothing cached counts as valid.
std::optional<qint64> modifiedSeconds(const QString& path) {
  struct stat status {};
  if (::stat(encodeFileName(path).constData(), &status) != 0) return std::nullopt;
  return qint64(status.st_mtim.tv_sec);
}

// Whole seconds, as the cache's rules have it; some writers add the fraction after a point.
bool sameSeconds(const QByteArray& written, qint64 seconds) {
  // "1700000000.25" is cut to "1700000000" before the comparison. A missing or empty text leaves
  // `ok` false and so never matches, not even a file whose time is 0.
  const qsizetype point = written.indexOf('.');
  bool ok = false;
  const qint64 whole = written.left(point < 0 ? written.size() : point).toLongLong(&ok);
  return ok && whole == seconds;
}

// Looks at the file's own time only once, and only where the cache holds something to check.
class Source {
 public:
  explicit Source(const QString& path) : fPath(path) {}
  bool matches(const QString& cached, const QByteArray& uri) {
    const auto text = pngTextOf(cached);
    if (!text) return false;
    // Set before the URI is compared, so that a readable PNG under this name that belongs to
    // another file still makes the lookup end as Stale, not Missing.
    fCacheHoldsSome = true;
    if (text->value("Thumb::URI") != uri) return false;
    // fLooked is kept apart from fModified because a failed look also leaves fModified empty, and
    // would otherwise be repeated for each cached PNG.
    if (!fLooked) fModified = modifiedSeconds(fPath), fLooked = true;
    return fModified && sameSeconds(text->value("Thumb::MTime"), *fModified);
  }
  bool cacheHoldsSome() const { return fCacheHoldsSome; }

 private:
  QString fPath;
  bool fLooked = false;
  std::optional<qint64> fModified;
  bool fCacheHoldsSome = false;
};

// The wanted flavour, the larger ones upwards, then the smaller ones downwards.
QList<ThumbnailFlavour> searchOrder(ThumbnailFlavour wanted) {
  // For Large this gives Large, XLarge, XxLarge, Normal: scaling down a larger picture comes
  // before enlarging a smaller one.
  QList<ThumbnailFlavour> order;
  for (ThumbnailFlavour flavour : kThumbnailFlavours)
    if (flavour >= wanted) order << flavour;
  for (auto it = std::rbegin(kThumbnailFlavours); it != std::rend(kThumbnailFlavours); ++it)
    if (*it < wanted) order << *it;
  return order;
}

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

QStringList firstFileNames(const QString& folder, int mostNames) {
  QStringList names;
  std::unique_ptr<DIR, FolderCloser> listing(::opendir(encodeFileName(folder).constData()));
  if (!listing) return names;
  int seen = 0;
  while (seen < mostNames) {
    const dirent* entry = ::readdir(listing.get());
    if (!entry) break;
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    // Hidden names and folders count towards mostNames too, which bounds the reading of a huge
    // folder. With mostNames 100 and 30 hidden names among the first 100, at most 70 are returned.
    ++seen;
    // d_type describes the entry itself: a link to a folder is not DT_DIR, and a file system may
    // report DT_UNKNOWN, so a folder can still get into the list.
    if (name.startsWith('.') || entry->d_type == DT_DIR) continue;
    names << decodeFileName(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

QString flavourName(ThumbnailFlavour flavour) {
  switch (flavour) {
    case ThumbnailFlavour::Normal:
      return QStringLiteral("normal");
    case ThumbnailFlavour::Large:
      return QStringLiteral("large");
    case ThumbnailFlavour::XLarge:
      return QStringLiteral("x-large");
    case ThumbnailFlavour::XxLarge:
      break;
  }
  return QStringLiteral("xx-large");
}

// Relies on the enumerators counting up from 0 in order of size: XLarge is 2, and 128 << 2 is 512.
int flavourPixels(ThumbnailFlavour flavour) { return 128 << int(flavour); }

ThumbnailFlavour flavourFor(int side, double scale) {
  // Rounded up so that a fraction of a pixel never picks too small a flavour: 128 at scale 1.001
  // needs 129 pixels and so gets Large.
  const double devicePixels = std::ceil(side * scale);
  for (ThumbnailFlavour flavour : kThumbnailFlavours)
    if (flavourPixels(flavour) >= devicePixels) return flavour;
  return ThumbnailFlavour::XxLarge;
}

QString thumbnailCacheRoot() { return xdgCacheHome() + QStringLiteral("/thumbnails"); }

QByteArray thumbnailUri(const QString& path) {
  // GLib returns null for a path that is not absolute; the QByteArray made from null is empty,
  // which callers take as "no URI".
  gchar* uri = g_filename_to_uri(encodeFileName(path).constData(), nullptr, nullptr);
  const QByteArray result(uri);
  g_free(uri);
  return result;
}

QString thumbnailFile(const QString& root, ThumbnailFlavour flavour, const QByteArray& uri) {
  return root + u'/' + flavourName(flavour) + u'/' + md5Name(uri);
}

QString failureFile(const QString& root, const QString& app, const QByteArray& uri) {
  return root + QStringLiteral("/fail/") + app + u'/' + md5Name(uri);
}

ThumbnailLookup lookUpThumbnail(const QString& path, ThumbnailFlavour wanted, const QString& root,
                                const QStringList& failures) {
  ThumbnailLookup lookup;
  lookup.uri = thumbnailUri(path);
  if (lookup.uri.isEmpty()) return lookup;
  Source source(path);
  for (ThumbnailFlavour flavour : searchOrder(wanted)) {
    const QString file = thumbnailFile(root, flavour, lookup.uri);
    if (source.matches(file, lookup.uri)) {
      lookup.state = ThumbnailState::Valid;
      lookup.file = file;
      lookup.flavour = flavour;
      return lookup;
    }
  }
  // Reached only when no flavour is valid, so a usable thumbnail outweighs a recorded failure.
  for (const QString& app : failures) {
    if (source.matches(failureFile(root, app, lookup.uri), lookup.uri)) {
      lookup.state = ThumbnailState::Failed;
      return lookup;
    }
  }
  if (source.cacheHoldsSome()) lookup.state = ThumbnailState::Stale;
  return lookup;
}

std::optional<ThumbnailLookup> folderThumbnail(const QString& folder, ThumbnailFlavour wanted,
                                               int mostNames, const QString& root) {
  // The root folder already ends in a slash; a second one would make "//name", another text to
  // hash than "/name".
  const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
  for (const QString& name : firstFileNames(folder, mostNames)) {
    ThumbnailLookup lookup = lookUpThumbnail(prefix + name, wanted, root, {});
    if (lookup.state == ThumbnailState::Valid) return lookup;
  }
  return std::nullopt;
}
