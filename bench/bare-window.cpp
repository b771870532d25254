// The floor of the start-up: a bare window of the same toolkit, of the size Korvana opens
// with on a 1920x1080 screen, shown and activated the way Korvana's window is.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(1536, 972);
  window.show();
  window.activateWindow();
  return app.exec();
}
