// The floors of the start-up: a bare window of the same toolkit, of the size Korvana opens
// with on a 1920x1080 screen, shown and activated the way Korvana's window is. With --text it
// also draws one line of text, so the fonts are loaded as in any window that shows words.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare"));
  window.resize(1536, 972);
  if (app.arguments().contains(QStringLiteral("--text"))) {
    auto* line = new QLabel(QStringLiteral("Documents"), &window);
    line->move(20, 20);
  }
  window.show();
  window.activateWindow();
  return app.exec();
}
