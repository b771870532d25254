/*
 * Replaces a drive prefix with the folder that a fixed table gives for it.
 */
#include "platform/WindowsPaths.h"

namespace {

struct DriveFolder {
  char16_t drive;
  const char16_t* folder;
};

constexpr DriveFolder kDriveFolders[] = {
    {u'C', u"/"},
    {u'D', u"/media"},
    {u'E', u"/mnt"},
    {u'F', u"/run/media"},
};

}  // namespace

QString mapWindowsPath(QStringView path) {
  // Letter, colon and backslash are all required, so "C:" and "C:Video" stay as they are.
  if (path.size() < 3 || path[1] != u':' || path[2] != u'\\') return path.toString();
  const char16_t drive = path[0].toUpper().unicode();
  for (const DriveFolder& entry : kDriveFolders) {
    if (entry.drive != drive) continue;
    QString result = QString::fromUtf16(entry.folder);
    QString rest = path.sliced(3).toString().replace(u'\\', u'/');
    if (rest.isEmpty()) return result;
    // "/" already ends in a slash, "/media" does not: "d:\a\b" becomes "/media/a/b".
    if (!result.endsWith(u'/')) result += u'/';
    return result + rest;
  }
  return path.toString();
}
