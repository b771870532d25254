#pragma once

#include <QDir>
#include <memory>

#include "app/KorvanaMain.h"
#include "ui/Fonts.h"
#include "ui/StringGrid.h"
#include "ui/WindowFrame.h"

// The main window as the program starts it, in the test's private home, whose Documents folder
// is the first folder it shows; null when it does not start. No window takes the
// single-instance lock (tst_instancelock and the end-to-end tests take it), so that a test can
// start as many as it needs.
inline std::unique_ptr<TKorvanaM> startMainWindow() {
  installFontSubstitutions();
  QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents"));
  auto window = std::make_unique<TKorvanaM>([] { return true; });
  if (!window->FormCreate()) return nullptr;
  return window;
}

// A control of the window by its object name.
template <typename Control = QWidget>
Control* control(const QWidget* window, const char* name) {
  return window->findChild<Control*>(QString::fromLatin1(name));
}

// What a test cannot see of the main window through its controls: the settings value, the
// browser state, the drag state and the settings file's place.
class TestAccess {
 public:
  explicit TestAccess(TKorvanaM& window) : w(window) {}

  // The browser state as the settings file would keep it now.
  Settings settings() const { return w.currentSettings(); }
  Browser& browser() const { return w.fBrowser; }
  const QString& iniPath() const { return w.fIniPath; }

  void setSlot(int slot, const QString& path) { w.fBrowser.SetEditedSlotPath(slot, path); }
  void setIniPath(const QString& path) { w.fIniPath = path; }
  void setOuterSize(QSize size) {
    w.fFrame->setOuterSize(size);
    w.FitListToWindow();
  }

 private:
  TKorvanaM& w;
};

// What a test of the main window holds: the window its init() starts, with the lookups of its
// state and controls.
class MainWindowTest : public QObject {
 protected:
  std::unique_ptr<TKorvanaM> fWindow;

  TestAccess state() const { return TestAccess(*fWindow); }
  Settings now() const { return state().settings(); }
  template <typename Control = QWidget>
  Control* find(const char* name) const {
    return control<Control>(fWindow.get(), name);
  }
  StringGrid* grid() const { return find<StringGrid>("StringGrid1"); }
};
