#pragma once

#include <QApplication>
#include <QDialog>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `steps` on the modal dialog that the next exec() shows, then closes the dialog if it is
// still open, whatever happened: a check that fails inside `steps` ends the dialog at once
// instead of leaving exec() waiting until the test times out.
template <typename Dialog>
void onModalDialog(std::function<void(Dialog*)> steps) {
  QTimer::singleShot(0, [steps] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    const auto closeIfOpen = qScopeGuard([dialog] {
      if (dialog && dialog->isVisible()) dialog->reject();
    });
    QVERIFY2(dialog, "no modal dialog of the expected kind is open");
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    steps(dialog);
  });
}
