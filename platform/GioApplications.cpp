#include "platform/GioApplications.h"

#include "platform/FileNames.h"

namespace {

GFile *fileOf(const QString &path) { return g_file_new_for_path(encodeFileName(path).constData()); }

}  // namespace

QByteArray contentTypeOf(const QString &path) {
  std::unique_ptr<GFile, GObjectUnref> file(fileOf(path));
  std::unique_ptr<GFileInfo, GObjectUnref> info(
      g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE,
                        nullptr, nullptr));
  if (!info) return {};
  const char *type = g_file_info_get_content_type(info.get());
  return type ? QByteArray(type) : QByteArray();
}

AppInfo defaultApplicationFor(const QByteArray &contentType) {
  if (contentType.isEmpty()) return nullptr;
  return AppInfo(g_app_info_get_default_for_type(contentType.constData(), false));
}

bool launchOn(GAppInfo *application, const QString &path) {
  std::unique_ptr<GFile, GObjectUnref> file(fileOf(path));
  GList files = {file.get(), nullptr, nullptr};
  GError *error = nullptr;
  const bool started = g_app_info_launch(application, &files, nullptr, &error);
  if (error) g_error_free(error);
  return started;
}
