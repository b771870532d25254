#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The omit_ext setting: extensions with their dot, separated by commas; blanks around an item
// and letter case do not matter, empty items are ignored. "dll" without its dot omits nothing.
class OmittedExtensions {
 public:
  explicit OmittedExtensions(const QString& omitList);
  bool contains(QStringView extension) const;

 private:
  QStringList fItems;  // lower-cased, trimmed, none empty
};

bool isOmittedExt(QStringView extension, const QString& omitList);
