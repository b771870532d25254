#include "platform/PadDevices.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <climits>

namespace {

// BTN_JOYSTICK (0x120) up to BTN_DIGI (0x140): the joysticks' and the gamepads' buttons.
constexpr int kFirstPadKey = 0x120;
constexpr int kPastPadKeys = 0x140;
constexpr int kWordBits = sizeof(unsigned long) * CHAR_BIT;

QByteArray readSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(4096).trimmed();
}

bool refused(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return false;
  }
  return errno == EACCES || errno == EPERM;
}

}  // namespace

bool keyBitsMarkPad(const QByteArray& keyBits) {
  const QList<QByteArray> words = keyBits.simplified().split(' ');
  // The last word holds the lowest bits.
  for (int key = kFirstPadKey; key < kPastPadKeys; ++key) {
    const qsizetype word = words.size() - 1 - key / kWordBits;
    if (word < 0) return false;
    bool ok = false;
    const unsigned long long bits = words[word].toULongLong(&ok, 16);
    if (ok && (bits >> (key % kWordBits)) & 1) return true;
  }
  return false;
}

std::vector<PadNode> padNodes(const QString& deviceFolder, const QString& classFolder) {
  std::vector<PadNode> nodes;
  const QStringList events = QDir(deviceFolder).entryList({"event*"}, QDir::System | QDir::Files);
  for (const QString& event : events) {
    const QString described = classFolder + '/' + event + "/device/";
    if (!keyBitsMarkPad(readSmallFile(described + "capabilities/key"))) continue;
    nodes.push_back(
        {deviceFolder + '/' + event, QString::fromUtf8(readSmallFile(described + "name"))});
  }
  return nodes;
}

std::vector<PadNode> refusedPadNodes(const QString& deviceFolder, const QString& classFolder) {
  std::vector<PadNode> nodes = padNodes(deviceFolder, classFolder);
  std::erase_if(nodes, [](const PadNode& node) { return !refused(node.path); });
  return nodes;
}
