#pragma once

#include <QObject>
#include <functional>

// Turns SIGTERM (a logout, systemctl), SIGINT (Ctrl+C in a terminal) and SIGHUP (a closed
// terminal) into one call of `onRequest` from the event loop. The signal handler itself only
// writes a byte into a pipe; a signal that comes while no event loop runs, or after the
// first, is taken and changes nothing. One per process.
class TerminationRequests : public QObject {
 public:
  explicit TerminationRequests(std::function<void()> onRequest, QObject* parent = nullptr);
  ~TerminationRequests() override;

 private:
  void takeRequest();

  std::function<void()> fOnRequest;
  bool fRequested = false;
};
