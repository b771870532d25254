#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "navigation/PadPresses.h"
#include "platform/GamePads.h"
#include "tests/VirtualPad.h"

namespace {

constexpr int kTimeoutMs = 10000;
// Short, so that the test sees many repeats soon; the layout decides which buttons repeat.
constexpr RepeatTiming kTiming{.delayMs = 100, .intervalMs = 20};

}  // namespace

// The pad's presses through SDL's real path, with their repeats.
class TestPadPresses : public QObject {
  Q_OBJECT

 private slots:
  void aHeldDirectionRepeatsUntilLetGo() {
    QTemporaryDir folder;
    GamePads pads(InputFolders{folder.path(), folder.path()});
    if (!pads.start()) QSKIP(qPrintable("SDL does not start here: " + pads.startProblem()));
    PadPresses presses(&pads, kTiming);
    QSignalSpy connected(&pads, &GamePads::padConnected);
    QSignalSpy pressed(&presses, &PadPresses::pressed);
    QSignalSpy released(&presses, &PadPresses::released);
    VirtualPad pad;
    QVERIFY(pad.plugged());
    QVERIFY(connected.wait(kTimeoutMs));

    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    QTRY_VERIFY_WITH_TIMEOUT(pressed.size() >= 4, kTimeoutMs);
    QCOMPARE(pressed.at(0), (QVariantList{QVariant::fromValue(PadButton::DPadDown), false}));
    for (qsizetype at = 1; at < pressed.size(); ++at)
      QCOMPARE(pressed.at(at), (QVariantList{QVariant::fromValue(PadButton::DPadDown), true}));

    // Let go, then A as a mark: no repeat comes between, and A itself is pressed once.
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    QVERIFY(released.wait(kTimeoutMs));
    const qsizetype before = pressed.size();
    pad.set(SDL_CONTROLLER_BUTTON_A, true);
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), before + 1, kTimeoutMs);
    QCOMPARE(pressed.last(), (QVariantList{QVariant::fromValue(PadButton::A), false}));
  }

  // A pad pulled out with the stick held leaves no repeat running.
  void aPadPulledOutStopsItsRepeat() {
    QTemporaryDir folder;
    GamePads pads(InputFolders{folder.path(), folder.path()});
    if (!pads.start()) QSKIP(qPrintable("SDL does not start here: " + pads.startProblem()));
    PadPresses presses(&pads, kTiming);
    QSignalSpy connected(&pads, &GamePads::padConnected);
    QSignalSpy disconnected(&pads, &GamePads::padDisconnected);
    QSignalSpy pressed(&presses, &PadPresses::pressed);
    QSignalSpy released(&presses, &PadPresses::released);
    VirtualPad pad;
    QVERIFY(connected.wait(kTimeoutMs));
    pad.set(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    QTRY_VERIFY_WITH_TIMEOUT(pressed.size() >= 2, kTimeoutMs);
    pad.unplug();
    QVERIFY(disconnected.wait(kTimeoutMs));
    QCOMPARE(released.size(), 1);
    QCOMPARE(released.at(0).at(0).value<PadButton>(), PadButton::StickDown);
    // A second pad's press as a mark: nothing of the first came in between.
    const qsizetype before = pressed.size();
    VirtualPad second;
    QVERIFY(connected.wait(kTimeoutMs));
    second.set(SDL_CONTROLLER_BUTTON_B, true);
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), before + 1, kTimeoutMs);
    QCOMPARE(pressed.last(), (QVariantList{QVariant::fromValue(PadButton::B), false}));
  }
};

QTEST_GUILESS_MAIN(TestPadPresses)
#include "tst_padpresses.moc"
