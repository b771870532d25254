#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/GamePads.h"
#include "tests/VirtualPad.h"

Q_DECLARE_METATYPE(SDL_GameControllerButton)
Q_DECLARE_METATYPE(SDL_GameControllerAxis)

namespace {

constexpr int kTimeoutMs = 10000;

PadButton buttonAt(const QSignalSpy& spy, qsizetype at) {
  return spy.at(at).at(0).value<PadButton>();
}

}  // namespace

class TestGamePads : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<GamePads> pads;

  // Pads with folders of the test's own for the devices, so that no device of the machine counts.
  void startPads() {
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(folder->path()).mkpath("input"));
    pads = std::make_unique<GamePads>(
        InputFolders{folder->path() + "/input", folder->path() + "/class"});
    if (!pads->start()) QSKIP(qPrintable("SDL does not start here: " + pads->startProblem()));
  }

  // A pad plugged in and taken.
  std::unique_ptr<VirtualPad> plugIn() {
    QSignalSpy connected(pads.get(), &GamePads::padConnected);
    auto pad = std::make_unique<VirtualPad>();
    if (!pad->plugged()) return nullptr;
    if (!connected.wait(kTimeoutMs)) return nullptr;
    return pad;
  }

 private slots:
  void cleanup() {
    pads.reset();
    folder.reset();
  }

  void aPadIsTakenAndDroppedAsItComesAndGoes() {
    startPads();
    QVERIFY(!pads->isReading());
    QSignalSpy connected(pads.get(), &GamePads::padConnected);
    QSignalSpy disconnected(pads.get(), &GamePads::padDisconnected);
    for (int plugging = 1; plugging <= 2; ++plugging) {
      VirtualPad pad;
      QVERIFY(pad.plugged());
      QTRY_COMPARE_WITH_TIMEOUT(connected.size(), plugging, kTimeoutMs);
      QCOMPARE(connected.last().at(0).toString(), "Korvana test pad");
      QVERIFY(pads->isReading());
      pad.unplug();
      QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), plugging, kTimeoutMs);
      QCOMPARE(disconnected.last().at(0).toString(), "Korvana test pad");
      QTRY_VERIFY_WITH_TIMEOUT(!pads->isReading(), kTimeoutMs);
    }
  }

  void buttonsArriveAsTheirPadButtons_data() {
    QTest::addColumn<SDL_GameControllerButton>("sdlButton");
    QTest::addColumn<PadButton>("button");
    QTest::newRow("D-pad down") << SDL_CONTROLLER_BUTTON_DPAD_DOWN << PadButton::DPadDown;
    QTest::newRow("D-pad left") << SDL_CONTROLLER_BUTTON_DPAD_LEFT << PadButton::DPadLeft;
    QTest::newRow("A") << SDL_CONTROLLER_BUTTON_A << PadButton::A;
    QTest::newRow("B") << SDL_CONTROLLER_BUTTON_B << PadButton::B;
    QTest::newRow("left shoulder") << SDL_CONTROLLER_BUTTON_LEFTSHOULDER << PadButton::LeftShoulder;
    QTest::newRow("right shoulder")
        << SDL_CONTROLLER_BUTTON_RIGHTSHOULDER << PadButton::RightShoulder;
    QTest::newRow("start") << SDL_CONTROLLER_BUTTON_START << PadButton::Start;
    QTest::newRow("left stick in") << SDL_CONTROLLER_BUTTON_LEFTSTICK << PadButton::LeftStick;
  }
  void buttonsArriveAsTheirPadButtons() {
    QFETCH(SDL_GameControllerButton, sdlButton);
    QFETCH(PadButton, button);
    startPads();
    const auto pad = plugIn();
    QVERIFY(pad);
    QSignalSpy pressed(pads.get(), &GamePads::buttonPressed);
    QSignalSpy released(pads.get(), &GamePads::buttonReleased);
    pad->set(sdlButton, true);
    QVERIFY(pressed.wait(kTimeoutMs));
    QCOMPARE(buttonAt(pressed, 0), button);
    QCOMPARE(released.size(), 0);
    pad->set(sdlButton, false);
    QVERIFY(released.wait(kTimeoutMs));
    QCOMPARE(buttonAt(released, 0), button);
    QCOMPARE(pressed.size(), 1);
  }

  // An axis set, then A pressed: what the axis gave arrives before A, if anything. The virtual
  // pad's axes all span SDL's whole range, so a trigger at rest stands at its lowest.
  void axesActAsButtonsPastTheirDeadZone_data() {
    QTest::addColumn<SDL_GameControllerAxis>("axis");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("rest");
    QTest::addColumn<QList<PadButton>>("buttons");
    QTest::newRow("stick down") << SDL_CONTROLLER_AXIS_LEFTY << 32767 << 0
                                << QList<PadButton>{PadButton::StickDown};
    QTest::newRow("stick up") << SDL_CONTROLLER_AXIS_LEFTY << -32768 << 0
                              << QList<PadButton>{PadButton::StickUp};
    QTest::newRow("stick left") << SDL_CONTROLLER_AXIS_LEFTX << -20000 << 0
                                << QList<PadButton>{PadButton::StickLeft};
    QTest::newRow("stick nudged") << SDL_CONTROLLER_AXIS_LEFTX << 6000 << 0 << QList<PadButton>{};
    QTest::newRow("right stick") << SDL_CONTROLLER_AXIS_RIGHTY << 32767 << 0 << QList<PadButton>{};
    QTest::newRow("right trigger") << SDL_CONTROLLER_AXIS_TRIGGERRIGHT << 32767 << -32768
                                   << QList<PadButton>{PadButton::RightTrigger};
    QTest::newRow("trigger touched")
        << SDL_CONTROLLER_AXIS_TRIGGERLEFT << -24000 << -32768 << QList<PadButton>{};
  }
  void axesActAsButtonsPastTheirDeadZone() {
    QFETCH(SDL_GameControllerAxis, axis);
    QFETCH(int, value);
    QFETCH(int, rest);
    QFETCH(QList<PadButton>, buttons);
    startPads();
    const auto pad = plugIn();
    QVERIFY(pad);
    pad->set(axis, rest);
    QSignalSpy pressed(pads.get(), &GamePads::buttonPressed);
    QSignalSpy released(pads.get(), &GamePads::buttonReleased);
    pad->set(axis, value);
    pad->set(SDL_CONTROLLER_BUTTON_A, true);
    QTRY_VERIFY_WITH_TIMEOUT(
        !pressed.isEmpty() && buttonAt(pressed, pressed.size() - 1) == PadButton::A, kTimeoutMs);
    QList<PadButton> seen;
    for (qsizetype at = 0; at + 1 < pressed.size(); ++at) seen << buttonAt(pressed, at);
    QCOMPARE(seen, buttons);
    QCOMPARE(released.size(), 0);
    pad->set(axis, rest);
    pad->set(SDL_CONTROLLER_BUTTON_A, false);
    QTRY_COMPARE_WITH_TIMEOUT(released.size(), buttons.size() + 1, kTimeoutMs);
    for (const PadButton button : buttons) QVERIFY(released.count({QVariant::fromValue(button)}));
  }

  // The stick swung from down to right lets down go as it takes right.
  void aSwungStickChangesDirection() {
    startPads();
    const auto pad = plugIn();
    QVERIFY(pad);
    QSignalSpy pressed(pads.get(), &GamePads::buttonPressed);
    QSignalSpy released(pads.get(), &GamePads::buttonReleased);
    pad->set(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    QVERIFY(pressed.wait(kTimeoutMs));
    pad->set(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad->set(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), 2, kTimeoutMs);
    QCOMPARE(buttonAt(pressed, 1), PadButton::StickRight);
    QCOMPARE(released.size(), 1);
    QCOMPARE(buttonAt(released, 0), PadButton::StickDown);
  }

  void aPadThatGoesLetsGoOfItsHeldButtons() {
    startPads();
    auto pad = plugIn();
    QVERIFY(pad);
    QSignalSpy pressed(pads.get(), &GamePads::buttonPressed);
    QSignalSpy released(pads.get(), &GamePads::buttonReleased);
    QSignalSpy disconnected(pads.get(), &GamePads::padDisconnected);
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    pad->set(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    QTRY_COMPARE_WITH_TIMEOUT(pressed.size(), 2, kTimeoutMs);
    pad.reset();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, kTimeoutMs);
    QCOMPARE(released.size(), 2);
    QVERIFY(released.count({QVariant::fromValue(PadButton::DPadDown)}));
    QVERIFY(released.count({QVariant::fromValue(PadButton::StickLeft)}));
  }

  // Without a pad SDL is asked only for a while after a device comes, so that an idle program
  // without a pad wakes up no more than before.
  void aDeviceComingIsReadForAWhileOnly() {
    startPads();
    QVERIFY(!pads->isReading());
    QFile node(folder->path() + "/input/event7");
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    QTRY_VERIFY_WITH_TIMEOUT(pads->isReading(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!pads->isReading(), kTimeoutMs);
  }

  // A container without the device folder: its coming is noticed too.
  void aDeviceFolderMadeLaterIsWatched() {
    QTemporaryDir root;
    GamePads late(InputFolders{root.path() + "/input", root.path() + "/class"});
    if (!late.start()) QSKIP(qPrintable("SDL does not start here: " + late.startProblem()));
    QVERIFY(QDir(root.path()).mkdir("input"));
    QTRY_VERIFY_WITH_TIMEOUT(late.isReading(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(!late.isReading(), kTimeoutMs);
    QFile node(root.path() + "/input/event3");
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    QTRY_VERIFY_WITH_TIMEOUT(late.isReading(), kTimeoutMs);
  }
};

QTEST_GUILESS_MAIN(TestGamePads)
#include "tst_gamepads.moc"
