#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/GamePads.h"
#include "tests/TestFiles.h"
#include "tests/VirtualPad.h"
#include "tests/app/TestAccess.h"

namespace {

constexpr int kScratchSlot = 20;
constexpr int kTimeoutMs = 10000;

}  // namespace

// A game controller drives the window as its keys do: SDL's own virtual pad through the real
// SDL path, the window started as the program starts it and in front.
class TestPads : public MainWindowTest {
  Q_OBJECT

  QTemporaryDir fRoot;
  std::unique_ptr<VirtualPad> fPad;

  GamePads* pads() const { return fWindow->findChild<GamePads*>(); }

  void press(SDL_GameControllerButton button) {
    fPad->set(button, true);
    QTest::qWait(100);
    fPad->set(button, false);
    QTest::qWait(100);
  }

  void plugIn() {
    QSignalSpy connected(pads(), &GamePads::padConnected);
    fPad = std::make_unique<VirtualPad>();
    if (!fPad->plugged()) QSKIP("SDL makes no virtual pad here");
    QVERIFY(connected.wait(kTimeoutMs));
  }

 private slots:
  void init() {
    fWindow = startMainWindow();
    QVERIFY(fWindow);
    state().setSlot(kScratchSlot, makeTree(QDir(fRoot.path()), "tree"));
    fWindow->ChangeFolder(kScratchSlot);
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    // SDL starts once a pad's device comes, which this machine has none of: as if one came.
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
    if (!pads()->start()) QSKIP(qPrintable(pads()->startProblem()));
    plugIn();
  }

  void cleanup() {
    fPad.reset();
    fWindow.reset();
  }

  // The D-pad moves as the arrows, A opens as Enter, B goes back as a remote's Back, a shoulder
  // steps the slot.
  void buttonsActAsTheirKeys() {
    grid()->setRow(0);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QTRY_COMPARE(grid()->row(), 1);
    press(SDL_CONTROLLER_BUTTON_A);
    QTRY_COMPARE(now().curFolder, fRoot.filePath("tree/d01"));
    press(SDL_CONTROLLER_BUTTON_B);
    QTRY_COMPARE(now().curFolder, fRoot.filePath("tree"));
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    QTRY_COMPARE(now().curFolderNo, kScratchSlot + 1);
  }

  // Held, the D-pad repeats as a held key: after a delay, steadily.
  void aHeldDirectionRepeats() {
    grid()->setRow(0);
    fPad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    QTest::qWait(1200);
    fPad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    QVERIFY2(grid()->row() > 5, qPrintable(QString::number(grid()->row())));
  }

  // While another window is in front the pad belongs to it.
  void nothingWhileAnotherWindowIsInFront() {
    QWidget player;
    player.show();
    player.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&player));
    const int row = grid()->row();
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QTest::qWait(300);
    QCOMPARE(grid()->row(), row);
  }

  // A pad pulled out and plugged in again is taken again.
  void aPadPluggedInAgainIsTaken() {
    QSignalSpy gone(pads(), &GamePads::padDisconnected);
    fPad->unplug();
    QVERIFY(gone.wait(kTimeoutMs));
    plugIn();
    grid()->setRow(0);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QTRY_COMPARE(grid()->row(), 1);
  }
};

QTEST_MAIN(TestPads)
#include "tst_pads.moc"
