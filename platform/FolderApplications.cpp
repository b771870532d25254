/*
 * Finds an application for folders other than the running program and launches it. Each candidate
 * is reduced to its id and executable, then compared with this process's own binary. The chosen
 * index is applied to the AppInfo list, so the descriptions must stay in the same order.
 */
#include "platform/FolderApplications.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

#include "platform/GioApplications.h"

namespace {

const QByteArray kFolderType = QByteArrayLiteral("inode/directory");
const QString kThisDesktopEntry = QStringLiteral("korvana.desktop");

QString resolvedProgram(const QString& executable) {
  const QString found =
      executable.contains(u'/') ? executable : QStandardPaths::findExecutable(executable);
  return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

QString thisExecutable() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(); }

}  // namespace

bool isThisProgram(const FolderApplication& application, const QString& thisExecutable) {
  if (application.id == kThisDesktopEntry) return true;
  const QString program = resolvedProgram(application.executable);
  // canonicalFilePath() is empty for a missing file; without the first test, two unresolved paths
  // would count as equal.
  return !program.isEmpty() && program == thisExecutable;
}

int firstOtherApplication(const QList<FolderApplication>& applications,
                          const QString& thisExecutable) {
  // With this program's entry first and a file manager second, the result is 1.
  for (qsizetype index = 0; index < applications.size(); ++index)
    if (!isThisProgram(applications[index], thisExecutable)) return int(index);
  return -1;
}

bool openFolderWithDesktop(const QString& folder) {
  const std::vector<AppInfo> applications = applicationsFor(kFolderType);
  QList<FolderApplication> descriptions;
  for (const AppInfo& application : applications)
    descriptions << FolderApplication{applicationId(application.get()),
                                      applicationExecutable(application.get())};
  const int other = firstOtherApplication(descriptions, thisExecutable());
  // Testing `other` first keeps -1 from being used as an index.
  return other >= 0 && launchOn(applications[size_t(other)].get(), folder);
}
