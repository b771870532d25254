#include "listing/OmittedExtensions.h"

#include "platform/FileNames.h"
#include "platform/LocaleText.h"
#include "platform/Text.h"

OmittedExtensions::OmittedExtensions(const QString& omitList) {
  const QString lowered = localeLower(omitList);
  for (QStringView item : QStringView(lowered).split(u',')) {
    item = trimBlanks(item);
    if (!item.isEmpty()) fItems.append(item.toString());
  }
}

bool OmittedExtensions::contains(QStringView extension) const {
  if (fItems.isEmpty()) return false;
  const QString wanted = localeLower(trimBlanks(extension));
  return !wanted.isEmpty() && fItems.contains(wanted);
}

bool isOmittedExt(QStringView extension, const QString& omitList) {
  return OmittedExtensions(omitList).contains(extension);
}

std::string_view rawExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool RawOmitCheck::omits(std::string_view extension) {
  for (const auto& [seen, omitted] : fSeen)
    if (seen == extension) return omitted;
  const bool omitted = fOmitted.contains(
      decodeFileName(QByteArrayView(extension.data(), qsizetype(extension.size()))));
  if (fSeen.size() < 64) fSeen.emplace_back(std::string(extension), omitted);
  return omitted;
}
