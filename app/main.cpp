#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "shell/CommandLine.h"
#include "app/KorvanaMain.h"
#include "app/Version.h"
#include "platform/DisplayLoss.h"
#include "platform/InstanceLock.h"
#include "platform/RunningCopy.h"
#include "platform/TerminationRequests.h"
#include "ui/AccessibleList.h"
#include "ui/Fonts.h"

namespace {

void showException(const QString& message) {
  QMessageBox::critical(nullptr, QStringLiteral("Korvana"), message);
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
    return answerWithoutWindow(request);
  }
  QApplication app(toolkitArgc, argv);
  installFontSubstitutions();
  installAccessibleInterfaces();
  try {
    TKorvanaM KorvanaM([] { return acquireInstanceLock(QStringLiteral("Korvana")); });
    if (!KorvanaM.FormCreate()) {
      // Another copy runs: it shows the folder, and this one ends having written nothing.
      if (askRunningCopy(request.path)) return 0;
      std::fputs("korvana: the running copy did not answer.\n", stderr);
      return 1;
    }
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
