/*
 * Turns a path into a folder and its log lines, one for a folder, two for anything else.
 */
#include "fileops/DroppedItem.h"

#include "platform/Paths.h"

TakenFolder folderToTake(const QString& path, const QString& how) {
  if (isExistingDirectory(path)) return {path, {how + QStringLiteral(" folder : ") + path}};
  const QString folder = folderOf(path);
  return {folder,
          {how + QStringLiteral(" file : ") + path + QStringLiteral(" -> ") + folder, folder}};
}
