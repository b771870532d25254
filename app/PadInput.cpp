#include "app/PadInput.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QKeyEvent>
#include <QWidget>

#include "navigation/PadLayout.h"
#include "navigation/PadPresses.h"
#include "platform/GamePads.h"
#include "platform/PadDevices.h"

namespace {

void sendKey(QEvent::Type type, const PadBinding& binding, bool autoRepeat) {
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  const QString text = binding.text ? QString(QChar(binding.text)) : QString();
  QKeyEvent key(type, binding.key, binding.modifiers, text, autoRepeat);
  QApplication::sendEvent(target, &key);
}

}  // namespace

PadInput::PadInput(QWidget* window)
    : QObject(window),
      fWindow(window),
      fPads(new GamePads({}, this)),
      fPresses(new PadPresses(fPads, {}, this)) {
  connect(fPresses, &PadPresses::pressed, this, &PadInput::press);
  connect(fPresses, &PadPresses::released, this, &PadInput::release);
  connect(fPads, &GamePads::accessRefused, this,
          [this](const QString& device, const QString& name) {
            if (fToldRefused.contains(device)) return;
            fToldRefused.insert(device);
            emit logLine(QStringLiteral("Pad : ") + device + QStringLiteral(" (") + name +
                         QStringLiteral(") : No access."));
          });
  // A repeat stops as another program comes in front.
  connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive) fPresses->stopRepeat();
  });
}

PadInput::~PadInput() = default;

void PadInput::start() {
  const InputFolders folders;
  fDevices = new QFileSystemWatcher(this);
  for (const QString& folder : {folders.devices, QFileInfo(folders.devices).absolutePath()})
    if (QFileInfo(folder).isDir()) fDevices->addPath(folder);
  connect(fDevices, &QFileSystemWatcher::directoryChanged, this, &PadInput::startOnPad);
  startOnPad();
}

void PadInput::startOnPad() {
  const InputFolders folders;
  if (!fDevices || padNodes(folders.devices, folders.classes).empty()) return;
  fDevices->deleteLater();
  fDevices = nullptr;
  if (!fPads->start()) emit logLine(QStringLiteral("Pad : ") + fPads->startProblem());
}

void PadInput::press(PadButton button, bool autoRepeat) {
  const PadBinding* binding = padBinding(button);
  if (!binding || !programInFront()) return;
  sendKey(QEvent::KeyPress, *binding, autoRepeat);
}

void PadInput::release(PadButton button) {
  const PadBinding* binding = padBinding(button);
  if (!binding || !programInFront()) return;
  sendKey(QEvent::KeyRelease, *binding, false);
}

// The main window or one of its dialogs.
bool PadInput::programInFront() const {
  const QWidget* active = QApplication::activeWindow();
  return active && (active == fWindow || active->parentWidget() == fWindow);
}
