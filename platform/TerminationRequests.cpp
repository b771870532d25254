/*
 * A signal travels through a self-pipe: onSignal writes its number as one byte, the notifier wakes
 * the event loop, and takeRequest empties the pipe and runs the callback once. The pipe is global
 * because a signal handler receives no object.
 */
#include "platform/TerminationRequests.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int gPipe[2] = {-1, -1};

void onSignal(int number) {
  // write may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const char byte = char(number);
  [[maybe_unused]] const ssize_t ignored = ::write(gPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationRequests::TerminationRequests(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), fOnRequest(std::move(onRequest)) {
  // Non-blocking, so a full pipe cannot stall the handler and the draining loop ends once the pipe
  // is empty.
  if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qWarning("No pipe for the termination signals: they end the program without a save");
    return;
  }
  auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &TerminationRequests::takeRequest);
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) ::sigaction(number, &action, nullptr);
}

// The handlers stay: a signal during what follows (the save) must not end the program half-way.
TerminationRequests::~TerminationRequests() = default;

void TerminationRequests::takeRequest() {
  char bytes[64];
  while (::read(gPipe[0], bytes, sizeof bytes) > 0) {
  }
  if (fRequested) return;
  // Set before the call, so a signal taken by an event loop inside the callback starts no second
  // one.
  fRequested = true;
  fOnRequest();
}
