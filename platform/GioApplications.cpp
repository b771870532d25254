#include "platform/GioApplications.h"

#include <dlfcn.h>

#include "platform/FileNames.h"

namespace {

// GIO's functions, taken from the library when a file's type or application is first asked:
// linked in, GIO and what it brings (GObject, libmount, libselinux, libffi) would be loaded and
// relocated at every start-up, before the window is drawn.
struct Gio {
#define KORVANA_GIO_CALL(name) decltype(&::name) name = nullptr;
#define KORVANA_GIO_CALLS(X)                                                                 \
  X(g_object_unref)                                                                          \
  X(g_file_new_for_path) X(g_file_query_info) X(g_file_info_get_content_type)                \
      X(g_app_info_get_default_for_type) X(g_app_info_get_all_for_type) X(g_app_info_equal) \
          X(g_app_info_get_id) X(g_app_info_get_executable) X(g_app_info_launch)
  KORVANA_GIO_CALLS(KORVANA_GIO_CALL)
#undef KORVANA_GIO_CALL
};

// Loaded once for the process, from whichever thread asks first, and never unloaded; null where
// the library or one of its functions is missing.
const Gio *gio() {
  static const Gio *const loaded = []() -> const Gio * {
    static Gio calls;
    void *library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
#define KORVANA_GIO_FIND(name)                                                      \
  calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, #name)); \
  if (!calls.name) return nullptr;
    KORVANA_GIO_CALLS(KORVANA_GIO_FIND)
#undef KORVANA_GIO_FIND
    return &calls;
  }();
  return loaded;
}

using File = std::unique_ptr<GFile, GObjectUnref>;

File fileOf(const Gio &calls, const QString &path) {
  return File(calls.g_file_new_for_path(encodeFileName(path).constData()));
}

}  // namespace

// Objects exist only where GIO was loaded.
void GObjectUnref::operator()(gpointer object) const { gio()->g_object_unref(object); }

QByteArray contentTypeOf(const QString &path) {
  const Gio *calls = gio();
  if (!calls) return {};
  const File file = fileOf(*calls, path);
  std::unique_ptr<GFileInfo, GObjectUnref> info(
      calls->g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                               G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return {};
  const char *type = calls->g_file_info_get_content_type(info.get());
  return type ? QByteArray(type) : QByteArray();
}

AppInfo defaultApplicationFor(const QByteArray &contentType) {
  const Gio *calls = gio();
  if (!calls || contentType.isEmpty()) return nullptr;
  return AppInfo(calls->g_app_info_get_default_for_type(contentType.constData(), false));
}

std::vector<AppInfo> applicationsFor(const QByteArray &contentType) {
  std::vector<AppInfo> found;
  const Gio *calls = gio();
  if (!calls || contentType.isEmpty()) return found;
  if (AppInfo preferred = defaultApplicationFor(contentType)) found.push_back(std::move(preferred));
  GList *all = calls->g_app_info_get_all_for_type(contentType.constData());
  for (GList *item = all; item; item = item->next) {
    AppInfo application(static_cast<GAppInfo *>(item->data));
    if (found.empty() || !calls->g_app_info_equal(found.front().get(), application.get()))
      found.push_back(std::move(application));
  }
  g_list_free(all);
  return found;
}

QString applicationId(GAppInfo *application) {
  return QString::fromUtf8(gio()->g_app_info_get_id(application));
}

QString applicationExecutable(GAppInfo *application) {
  const char *executable = gio()->g_app_info_get_executable(application);
  return QString::fromLocal8Bit(executable ? executable : "");
}

bool launchOn(GAppInfo *application, const QString &path) {
  const Gio *calls = gio();
  const File file = fileOf(*calls, path);
  GList files = {file.get(), nullptr, nullptr};
  GError *error = nullptr;
  const bool started = calls->g_app_info_launch(application, &files, nullptr, &error);
  if (error) g_error_free(error);
  return started;
}
