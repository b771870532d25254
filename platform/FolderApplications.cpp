#include "platform/FolderApplications.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "platform/GioApplications.h"

namespace {

const char kFolderType[] = "inode/directory";
const QString kThisDesktopEntry = QStringLiteral("korvana.desktop");

QString resolvedProgram(const QString& executable) {
  const QString found =
      executable.contains(u'/') ? executable : QStandardPaths::findExecutable(executable);
  return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

QString thisExecutable() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

// The default first: GIO lists the others only from the desktop's index of applications
// (mimeinfo.cache), which a desktop entry copied by hand is not in.
std::vector<AppInfo> folderApplications() {
  std::vector<AppInfo> found;
  if (GAppInfo* preferred = g_app_info_get_default_for_type(kFolderType, false))
    found.emplace_back(preferred);
  GList* all = g_app_info_get_all_for_type(kFolderType);
  for (GList* item = all; item; item = item->next) {
    AppInfo application(G_APP_INFO(item->data));
    if (found.empty() || !g_app_info_equal(found.front().get(), application.get()))
      found.push_back(std::move(application));
  }
  g_list_free(all);
  return found;
}

FolderApplication described(GAppInfo* application) {
  const char* id = g_app_info_get_id(application);
  return {QString::fromUtf8(id ? id : ""),
          QString::fromLocal8Bit(g_app_info_get_executable(application))};
}

}  // namespace

bool isThisProgram(const FolderApplication& application, const QString& thisExecutable) {
  if (application.id == kThisDesktopEntry) return true;
  const QString program = resolvedProgram(application.executable);
  return !program.isEmpty() && program == thisExecutable;
}

int firstOtherApplication(const QList<FolderApplication>& applications,
                          const QString& thisExecutable) {
  for (qsizetype index = 0; index < applications.size(); ++index)
    if (!isThisProgram(applications[index], thisExecutable)) return int(index);
  return -1;
}

bool openFolderWithDesktop(const QString& folder) {
  const std::vector<AppInfo> applications = folderApplications();
  QList<FolderApplication> descriptions;
  for (const AppInfo& application : applications) descriptions << described(application.get());
  const int other = firstOtherApplication(descriptions, thisExecutable());
  return other >= 0 && launchOn(applications[size_t(other)].get(), folder);
}
