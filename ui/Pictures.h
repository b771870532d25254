#pragma once

#include <QIcon>

// The program's own pictures. They are drawn rather than decoded from image files: decoding
// would load the image codecs at start-up, which costs more than drawing all of them.
enum class Picture {
  LauncherBlank,
  LauncherFolder,
  LauncherFile,
  ArrowTop,
  ArrowBottom,
  ArrowPrev,
  ArrowNext,
  Log,
  Folder,
  WindowIcon,
  WasteBin,
  Leave,
  DropMarker,
};

QIcon pictureIcon(Picture picture);
