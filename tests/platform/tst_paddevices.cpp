#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/PadDevices.h"

namespace {

// A device as the kernel shows it: its node, and its description in the class folder.
void addDevice(const QString& root, const QString& event, const QByteArray& keyBits,
               const QByteArray& name, QFile::Permissions permissions) {
  QFile node(root + "/dev/" + event);
  QVERIFY(node.open(QIODevice::WriteOnly));
  node.close();
  QVERIFY(node.setPermissions(permissions));
  const QString described = root + "/class/" + event + "/device";
  QVERIFY(QDir().mkpath(described + "/capabilities"));
  QFile key(described + "/capabilities/key");
  QVERIFY(key.open(QIODevice::WriteOnly));
  key.write(keyBits + '\n');
  QFile nameFile(described + "/name");
  QVERIFY(nameFile.open(QIODevice::WriteOnly));
  nameFile.write(name + '\n');
}

// As read from real devices' capabilities/key.
const QByteArray kGamepadKeys = "7cdb000000000000 0 0 0 0";
const QByteArray kJoystickKeys = "ff0000000000 0 0 0 0";
const QByteArray kKeyboardKeys = "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe";
const QByteArray kMouseKeys = "1f0000 0 0 0 0";
constexpr QFile::Permissions kReadable = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kRefused = {};

}  // namespace

class TestPadDevices : public QObject {
  Q_OBJECT

 private slots:
  void padsAreToldByTheirButtons_data() {
    QTest::addColumn<QByteArray>("keyBits");
    QTest::addColumn<bool>("pad");
    QTest::newRow("gamepad") << kGamepadKeys << true;
    QTest::newRow("joystick") << kJoystickKeys << true;
    QTest::newRow("keyboard") << kKeyboardKeys << false;
    QTest::newRow("mouse") << kMouseKeys << false;
    QTest::newRow("no keys") << QByteArray("0") << false;
    QTest::newRow("nothing read") << QByteArray() << false;
  }
  void padsAreToldByTheirButtons() {
    QFETCH(QByteArray, keyBits);
    QFETCH(bool, pad);
    QCOMPARE(keyBitsMarkPad(keyBits), pad);
  }

  // Root opens every node whatever its mode: this runs as another user (see CMakeLists.txt).
  void onlyPadsThatCannotBeOpenedAreTold() {
    if (geteuid() == 0) QSKIP("root may open every device; run as another user");
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("dev"));
    addDevice(root.path(), "event2", kKeyboardKeys, "Keyboard", kRefused);
    addDevice(root.path(), "event4", kGamepadKeys, "Open Pad", kReadable);
    addDevice(root.path(), "event5", kGamepadKeys, "Closed Pad", kRefused);
    addDevice(root.path(), "event9", kJoystickKeys, "Closed Stick", kRefused);
    const std::vector<PadNode> refused =
        refusedPadNodes(root.path() + "/dev", root.path() + "/class");
    QStringList told;
    for (const PadNode& node : refused) told << node.path + " " + node.name;
    told.sort();
    QCOMPARE(told, (QStringList{root.path() + "/dev/event5 Closed Pad",
                                root.path() + "/dev/event9 Closed Stick"}));
  }
};

QTEST_GUILESS_MAIN(TestPadDevices)
#include "tst_paddevices.moc"
