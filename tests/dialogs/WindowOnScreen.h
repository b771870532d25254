#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

// A shown window on the screen of that name (tests/dialogs/screens.json), for a dialog to open
// over; null where there is no such screen.
inline std::unique_ptr<QWidget> windowOnScreen(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() != name) continue;
    auto window = std::make_unique<QWidget>();
    window->setGeometry(screen->geometry().adjusted(10, 10, -300, -200));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
    return window;
  }
  return nullptr;
}
