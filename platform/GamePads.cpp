#include "platform/GamePads.h"

#include <SDL.h>
#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include "platform/PadDevices.h"
#include "platform/PadSticks.h"

namespace {

// SDL's functions, taken from the library when the pads are first started: linked in, SDL and
// the sound and window-system libraries it brings would be loaded at every start-up.
struct Sdl {
#define KORVANA_SDL_CALL(name) decltype(&::SDL_##name) name = nullptr;
#define KORVANA_SDL_CALLS(X)                                                                  \
  X(GetError)                                                                                 \
  X(SetHint) X(InitSubSystem) X(QuitSubSystem) X(PollEvent) X(AddEventWatch) X(DelEventWatch) \
      X(JoystickGetDeviceInstanceID) X(GameControllerOpen) X(GameControllerClose)             \
          X(GameControllerName)
  KORVANA_SDL_CALLS(KORVANA_SDL_CALL)
#undef KORVANA_SDL_CALL
};

// Loaded once for the process and never unloaded: SDL keeps its state in the library.
const Sdl* loadSdl(QString* problem) {
  static Sdl calls;
  static QString loadProblem = [] {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return QString::fromLocal8Bit(dlerror());
#define KORVANA_SDL_FIND(name)                                                       \
  calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(library, "SDL_" #name)); \
  if (!calls.name) return QStringLiteral("SDL_" #name " is missing from libSDL2-2.0.so.0");
    KORVANA_SDL_CALLS(KORVANA_SDL_FIND)
#undef KORVANA_SDL_FIND
    return QString();
  }();
  *problem = loadProblem;
  return loadProblem.isEmpty() ? &calls : nullptr;
}

const Sdl* sdl = nullptr;  // set by the first start() that loads it

constexpr int kPollMs = 30;
// How long SDL is asked after a change in the device folder: udev names the new device to SDL
// only once its rules have run, some time after the device's node appears.
constexpr int kSettleMs = 3000;

std::optional<PadButton> padButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DPadRight;
    default:
      return std::nullopt;  // the paddles, the touchpad, a share button
  }
}

constexpr quint32 bit(PadButton button) { return quint32(1) << int(button); }

}  // namespace

// Called by SDL on the thread that adds the event, which for a device SDL finds without being
// asked (a virtual pad) need not be ours: it only has the events read on our event loop.
struct GamePads::Events {
  static int watch(void* userdata, SDL_Event* event) {
    if (event->type != SDL_CONTROLLERDEVICEADDED && event->type != SDL_CONTROLLERDEVICEREMOVED)
      return 0;
    auto* pads = static_cast<GamePads*>(userdata);
    if (!pads->pumpQueued.exchange(true))
      QMetaObject::invokeMethod(pads, "pump", Qt::QueuedConnection);
    return 0;
  }
};

GamePads::GamePads(InputFolders folders, QObject* parent)
    : QObject(parent), places(std::move(folders)) {
  pollTimer.setInterval(kPollMs);
  connect(&pollTimer, &QTimer::timeout, this, &GamePads::pump);
  settleTimer.setSingleShot(true);
  settleTimer.setInterval(kSettleMs);
  connect(&settleTimer, &QTimer::timeout, this, &GamePads::settled);
}

GamePads::~GamePads() {
  if (!started) return;
  sdl->DelEventWatch(&Events::watch, this);
  for (auto& [instance, pad] : pads)
    sdl->GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  sdl->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GamePads::start() {
  if (started) return true;
  sdl = loadSdl(&problem);
  if (!sdl) return false;
  // The program has its own handlers for the termination signals, and the window decides itself
  // whether it is in front: SDL has no window to tell.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    problem = QString::fromUtf8(sdl->GetError());
    return false;
  }
  started = true;
  sdl->AddEventWatch(&Events::watch, this);
  watchFolders();
  pump();  // the pads already there
  reportRefusals();
  return true;
}

// Where the device folder is missing (a container), its parent tells when it comes; udev's
// folders of links change once a device's rules have run.
void GamePads::watchFolders() {
  if (!watcher) {
    watcher = std::make_unique<QFileSystemWatcher>();
    connect(watcher.get(), &QFileSystemWatcher::directoryChanged, this, &GamePads::devicesChanged);
  }
  const QString& devices = places.devices;
  for (const QString& folder : {devices, devices + "/by-id", devices + "/by-path"})
    if (QFileInfo(folder).isDir() && !watcher->directories().contains(folder))
      watcher->addPath(folder);
  const QString parent = QFileInfo(devices).absolutePath();
  const bool watchingParent = watcher->directories().contains(parent);
  if (watcher->directories().contains(devices)) {
    if (watchingParent) watcher->removePath(parent);
  } else if (!watchingParent && QFileInfo(parent).isDir()) {
    watcher->addPath(parent);
  }
}

void GamePads::devicesChanged() {
  watchFolders();
  settleTimer.start();
  readOrRest();
}

void GamePads::settled() {
  pump();
  reportRefusals();
}

void GamePads::readOrRest() {
  const bool read = !pads.empty() || settleTimer.isActive();
  if (read && !pollTimer.isActive()) pollTimer.start();
  if (!read) pollTimer.stop();
}

void GamePads::reportRefusals() {
  for (const PadNode& node : refusedPadNodes(places.devices, places.classes)) {
    const QString said = node.path + '\n' + node.name;
    if (refusalsSaid.contains(said)) continue;
    refusalsSaid.insert(said);
    emit accessRefused(node.path, node.name);
  }
}

void GamePads::pump() {
  pumpQueued = false;
  if (!started) return;
  SDL_Event event;
  while (sdl->PollEvent(&event)) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED: {
        const int index = event.cdevice.which;
        const int instance = sdl->JoystickGetDeviceInstanceID(index);
        if (instance < 0 || pads.contains(instance)) break;
        SDL_GameController* controller = sdl->GameControllerOpen(index);
        if (!controller) break;
        const char* name = sdl->GameControllerName(controller);
        Pad& pad = pads[instance];
        pad.controller = controller;
        pad.name = QString::fromUtf8(name ? name : "");
        emit padConnected(pad.name);
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED:
        dropPad(event.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        const auto found = pads.find(event.cbutton.which);
        const std::optional<PadButton> button = padButton(event.cbutton.button);
        if (found != pads.end() && button)
          setHeld(found->second, *button, event.cbutton.state == SDL_PRESSED);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        const auto found = pads.find(event.caxis.which);
        if (found == pads.end()) break;
        Pad& pad = found->second;
        const int value = event.caxis.value;
        switch (event.caxis.axis) {
          case SDL_CONTROLLER_AXIS_LEFTX:
          case SDL_CONTROLLER_AXIS_LEFTY: {
            (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY) = value;
            const std::optional<PadButton> direction =
                stickDirection(pad.stickX, pad.stickY, pad.stick);
            if (direction == pad.stick) break;
            if (pad.stick) setHeld(pad, *pad.stick, false);
            pad.stick = direction;
            if (direction) setHeld(pad, *direction, true);
            break;
          }
          case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
            const PadButton trigger = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                          ? PadButton::LeftTrigger
                                          : PadButton::RightTrigger;
            setHeld(pad, trigger, triggerPulled(value, pad.held & bit(trigger)));
            break;
          }
          default:
            break;
        }
        break;
      }
      default:
        break;
    }
  }
  readOrRest();
}

void GamePads::setHeld(Pad& pad, PadButton button, bool down) {
  if (bool(pad.held & bit(button)) == down) return;
  pad.held ^= bit(button);
  if (down)
    emit buttonPressed(button);
  else
    emit buttonReleased(button);
}

void GamePads::dropPad(int instance) {
  const auto found = pads.find(instance);
  if (found == pads.end()) return;
  Pad pad = found->second;
  pads.erase(found);
  for (int button = 0; button <= int(PadButton::RightTrigger); ++button)
    if (pad.held & bit(PadButton(button))) emit buttonReleased(PadButton(button));
  sdl->GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  emit padDisconnected(pad.name);
}
