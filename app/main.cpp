#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/KorvanaMain.h"
#include "platform/InstanceLock.h"
#include "platform/TerminationRequests.h"
#include "ui/Fonts.h"

namespace {

void showException(const QString& message) {
  QMessageBox::critical(nullptr, QStringLiteral("Korvana"), message);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Every size is in physical pixels; the program reads no option from outside.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  installFontSubstitutions();
  try {
    TKorvanaM KorvanaM([] { return acquireInstanceLock(QStringLiteral("Korvana")); });
    if (!KorvanaM.FormCreate()) return 0;
    // Told to terminate, the program ends as when its window closes: every event loop ends,
    // an open dialog's too, and FormDestroy saves once.
    TerminationRequests termination(&QCoreApplication::quit);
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
