#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "shell/CommandLine.h"
#include "app/KorvanaMain.h"
#include "app/Version.h"
#include "platform/DisplayLoss.h"
#include "platform/InstanceLock.h"
#include "platform/RunningCopy.h"
#include "platform/ScreenReaderReach.h"
#include "platform/SessionNote.h"
#include "platform/TerminationRequests.h"
#include "platform/Translations.h"
#include "ui/AccessibleList.h"
#include "ui/Fonts.h"

namespace {

const QString kLockName = QStringLiteral("Korvana");
// Room for a note and more, so that a longer content reads as no note.
constexpr qsizetype kNoteReadLimit = 64;

void showException(const QString& message) {
  QMessageBox::critical(nullptr, QStringLiteral("Korvana"), message);
}

// Taken, the lock says which session bus its holder is on, before the window is built: a later
// start on another bus then need not wait for a copy it cannot reach.
bool noteSessionInLock(bool lockTaken) {
  if (lockTaken) noteInInstanceLock(sessionNote(sessionBusId()));
  return lockTaken;
}

bool runningCopyInAnotherSession() {
  return runsInAnotherSession(busIdInNote(instanceLockNote(kLockName, kNoteReadLimit)),
                              sessionBusId());
}

// Said on both: a start from a menu has no terminal.
int sayRunningInAnotherSession() {
  const QString text =
      QCoreApplication::translate("main", "Korvana already runs in another session of this user.");
  std::fprintf(stderr, "korvana: %s\n", text.toLocal8Bit().constData());
  QMessageBox::information(nullptr, QStringLiteral("Korvana"), text);
  return 1;
}

// Another copy runs: it shows the folder, and this one ends having written nothing.
int handOver(const QString& path) {
  if (runningCopyInAnotherSession()) return sayRunningInAnotherSession();
  if (askRunningCopy(path)) return 0;
  std::fputs("korvana: the running copy did not answer.\n", stderr);
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("Korvana"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVANA_VERSION));
  // The desktop entry's name: task bars find the window's icon through it.
  QGuiApplication::setDesktopFileName(QStringLiteral("korvana"));
  const StartRequest request = readCommandLine(commandLineArguments(argc, argv));
  // The toolkit takes no option from the user's command line.
  int toolkitArgc = 1;
  if (request.action != StartRequest::Action::Run) {
    QCoreApplication app(toolkitArgc, argv);
    installTranslations();
    // Read again, its texts now in the session's language.
    return answerWithoutWindow(readCommandLine(commandLineArguments(argc, argv)));
  }
  // The lock comes before the toolkit: a copy that will show its window reads the font
  // configuration beside the toolkit's start, and one that hands over does not read it at all.
  const bool lockTaken = acquireInstanceLock(kLockName);
  if (lockTaken) beginReadingFontConfiguration();
  ScreenReaderReach screenReaderReach;
  QApplication app(toolkitArgc, argv);
  screenReaderReach.toolkitStarted();
  installTranslations();
  installFontSubstitutions();
  installAccessibleInterfaces();
  try {
    TKorvanaM KorvanaM([lockTaken] { return noteSessionInLock(lockTaken); });
    // Ended without the toolkit's tear-down, as the toolkit's own command-line help ends a
    // program: the tear-down would first read the whole font configuration, only to free it.
    if (!KorvanaM.FormCreate()) std::exit(handOver(request.path));
    if (!request.path.isEmpty()) KorvanaM.OpenFromOutside(request.path);
    // Told to terminate, the program ends as when its window closes: every event loop ends,
    // an open dialog's too, and FormDestroy saves once.
    TerminationRequests termination(&QCoreApplication::quit);
    // Gone with the display, the program cannot end in order: it saves as a close would.
    const DisplayLoss displayLoss([&KorvanaM] { KorvanaM.FormDestroy(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &KorvanaM,
                     [&KorvanaM] { KorvanaM.SaveSettings(); });
    KorvanaM.show();
    KorvanaM.activateWindow();  // without a window manager nothing else gives it the keyboard
    const int result = app.exec();
    KorvanaM.FormDestroy();
    return result;
  } catch (const std::exception& error) {
    showException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    showException(QString());
  }
  return 0;
}
