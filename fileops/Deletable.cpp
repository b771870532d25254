/*
 * Judges an entry by its attributes, name and extension; the path version first checks the disk,
 * then hands over to the entry version.
 */
#include "fileops/Deletable.h"

#include "listing/OmittedExtensions.h"
#include "platform/FolderReader.h"
#include "platform/Paths.h"
#include "platform/Text.h"

bool isDeletableEntry(unsigned attributes, QStringView name, const QString& omitExt) {
  if (name == u"." || name == u"..") return false;
  if (attributes & (kAttrSystem | kAttrHidden | kAttrReadOnly | kAttrDirectory)) return false;
  return !isOmittedExt(extensionOf(name), omitExt);
}

bool isDeletableFile(const QString& path, const QString& omitExt) {
  if (trimBlanks(path).isEmpty() || isExistingDirectory(path) || !isExistingFile(path))
    return false;
  const std::optional<unsigned> attributes = fileAttributes(path);
  // Attributes that cannot be read count as not deletable. Without a separator lastIndexOf gives
  // -1, so mid(0) takes the whole path as the name.
  return attributes && isDeletableEntry(*attributes, QStringView(path).mid(path.lastIndexOf(kPathSeparator) + 1), omitExt);
}
