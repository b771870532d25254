#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/ThumbnailCache.h"

// Thumbnails made by the program itself where the desktop's thumbnailer service does not answer,
// written into the shared cache as every program there writes them, so that others use them too.
// Each function reads or writes files and decodes pictures: call them off the window's thread.
// They share nothing, so several may run at once.

// Whether the program itself can read pictures of that MIME type.
bool canMakeThumbnail(const QByteArray& mimeType);

// Makes the thumbnail of the picture at `path` in `flavour`'s size (scaled down to fit, never up)
// and writes it into the cache with the file's Thumb::URI, Thumb::MTime and Thumb::Size, and
// Thumb::Mimetype where one is given. The cache's folders are made private to their owner (0700)
// and the file too (0600); it is written beside its place and renamed into it, so that no reader
// sees half of it. Returns the thumbnail's path; none where the file cannot be opened or the
// cache written. A file that opens but is no picture the program can read is recorded in
// fail/korvana, so that it is not tried again until it changes.
std::optional<QString> makeThumbnail(const QString& path, ThumbnailFlavour flavour,
                                     const QByteArray& mimeType = {},
                                     const QString& root = thumbnailCacheRoot());

// Records in fail/korvana that no thumbnail could be made of the file as it is now (the service
// said so, or the picture could not be read); false where it could not be written.
bool recordThumbnailFailure(const QString& path, const QString& root = thumbnailCacheRoot());
