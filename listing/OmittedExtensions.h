#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The extension of a raw name: from its last "." on, as extensionOf() finds it after decoding
// (a "." byte is never part of a longer UTF-8 sequence); empty without a ".".
std::string_view rawExtension(std::string_view name);

// The omit check on raw extensions, for the folder reads, with its answers remembered: a folder
// holds few distinct extensions.
class RawOmitCheck {
 public:
  explicit RawOmitCheck(const QString& omitExt) : fOmitted(omitExt) {}
  bool omits(std::string_view extension);

 private:
  OmittedExtensions fOmitted;
  std::vector<std::pair<std::string, bool>> fSeen;
};
