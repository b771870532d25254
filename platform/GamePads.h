#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "platform/PadButton.h"

class QFileSystemWatcher;

// Where the system keeps its input devices; a test gives folders of its own.
struct InputFolders {
  QString devices = QStringLiteral("/dev/input");
  QString classes = QStringLiteral("/sys/class/input");
};

// The game controllers, read through SDL's game controller interface and its database of pads,
// so that almost any pad gives the same buttons. Nothing of SDL is loaded before start(). While
// no pad is connected it costs no wake-ups: a watch on the device folder notices a device
// coming and only then is SDL asked for a while; while a pad is connected SDL is asked some 30
// times a second. Its signals come on the event loop of the thread that made it.
class GamePads : public QObject {
  Q_OBJECT

 public:
  explicit GamePads(InputFolders folders = {}, QObject* parent = nullptr);
  ~GamePads() override;

  // Loads SDL, starts its game controllers and takes the pads already there; false, with
  // startProblem() saying why, where SDL is missing or refuses.
  bool start();
  QString startProblem() const { return problem; }

  // Whether SDL is being asked now: a pad is connected, or a device came or went a moment ago.
  bool isReading() const { return pollTimer.isActive(); }

 signals:
  void padConnected(const QString& name);
  void padDisconnected(const QString& name);
  // Once for each press; a pad's buttons still held when it goes are released first.
  void buttonPressed(PadButton button);
  void buttonReleased(PadButton button);
  // A pad's device that this user may not open, said once for each device.
  void accessRefused(const QString& device, const QString& name);

 private slots:
  void pump();

 private:
  struct Pad {
    void* controller = nullptr;  // SDL's SDL_GameController
    QString name;
    quint32 held = 0;  // a bit for each PadButton
    std::optional<PadButton> stick;
    int stickX = 0;
    int stickY = 0;
  };
  struct Events;

  void watchFolders();
  void devicesChanged();
  void settled();
  void readOrRest();
  void reportRefusals();
  void setHeld(Pad& pad, PadButton button, bool down);
  void dropPad(int instance);

  InputFolders places;
  QString problem;
  bool started = false;
  std::map<int, Pad> pads;  // by SDL's instance id
  QTimer pollTimer;
  QTimer settleTimer;  // a device came or went: SDL is asked until it is done
  std::unique_ptr<QFileSystemWatcher> watcher;
  QSet<QString> refusalsSaid;
  std::atomic<bool> pumpQueued = false;
};
