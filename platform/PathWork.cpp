#include "platform/PathWork.h"

#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

struct PathWork::Lane {
  std::mutex mutex;
  std::deque<std::shared_ptr<Call>> waiting;
  int unfinished = 0;  // waiting, and the one its thread runs
};

struct PathWork::Call {
  std::mutex mutex;
  std::condition_variable answered;
  Work work;
  Finish finish;
  bool done = false;
  LeftBehind leftBehind = LeftBehind::Dropped;
  // Cleared under the mutex when the answer is no longer wanted, so that the worker never
  // posts to an owner that is gone.
  PathWork* owner = nullptr;
};

PathWork::PathWork(QObject* parent) : QObject(parent) {}

PathWork::~PathWork() {
  cancel();
  for (const std::shared_ptr<Call>& call : fStillFinished) {
    const std::lock_guard lock(call->mutex);
    call->owner = nullptr;
  }
}

PathWork::Answer PathWork::run(const QString& mount, Work work,
                               std::chrono::milliseconds patience, LeftBehind leftBehind) {
  cancel();
  auto call = std::make_shared<Call>();
  call->work = std::move(work);
  call->leftBehind = leftBehind;
  call->owner = this;
  std::shared_ptr<Lane>& lane = fLanes[mount];
  if (!lane) lane = std::make_shared<Lane>();
  {
    const std::lock_guard lock(lane->mutex);
    // What waits and is no longer wanted goes at once: an evening of visits to a share that
    // does not answer keeps no more than the newest.
    lane->unfinished -= int(std::erase_if(lane->waiting, [](const std::shared_ptr<Call>& waiting) {
      const std::lock_guard callLock(waiting->mutex);
      return !waiting->owner && waiting->leftBehind == LeftBehind::Dropped;
    }));
    lane->waiting.push_back(call);
    // The mount's earlier work has not answered: this waits behind it, and nobody waits here.
    if (lane->unfinished++ > 0) {
      fPending = call;
      return Answer::Late;
    }
  }
  try {
    std::thread([lane] { runLane(lane); }).detach();
  } catch (const std::system_error& error) {
    const std::lock_guard lock(lane->mutex);
    lane->waiting.clear();
    lane->unfinished = 0;
    fStartError = QString::fromLocal8Bit(error.code().message().c_str());
    return Answer::NoThread;
  }
  fPending = call;

  std::unique_lock lock(call->mutex);
  if (!call->answered.wait_for(lock, patience, [&call] { return call->done; })) return Answer::Late;
  call->owner = nullptr;  // taken here: the posted delivery finds nothing to do
  Finish finish = std::move(call->finish);
  lock.unlock();
  fPending = nullptr;  // before the finish, which may run the next work
  if (finish) finish();
  return Answer::InTime;
}

// On the lane's thread: its work in turn, until none is left. A call dropped while it waited
// is not run: nobody wants its answer.
void PathWork::runLane(const std::shared_ptr<Lane>& lane) {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      const std::lock_guard lock(lane->mutex);
      if (lane->waiting.empty()) return;
      call = std::move(lane->waiting.front());
      lane->waiting.pop_front();
    }
    bool wanted;
    {
      const std::lock_guard lock(call->mutex);
      wanted = call->owner || call->leftBehind == LeftBehind::StillFinished;
    }
    if (!wanted) {
      const std::lock_guard lock(lane->mutex);
      --lane->unfinished;
      continue;
    }
    Finish finish = workOf(call);
    {
      // Before the answer is told: work run right after it starts at once, not behind it.
      const std::lock_guard lock(lane->mutex);
      --lane->unfinished;
    }
    publish(call, std::move(finish));
  }
}

// On the lane's thread.
PathWork::Finish PathWork::workOf(const std::shared_ptr<Call>& call) {
  Finish finish;
  try {
    finish = call->work();
  } catch (...) {
    // Nothing is left to finish; the owner still hears that the call ended.
  }
  call->work = nullptr;
  return finish;
}

void PathWork::publish(const std::shared_ptr<Call>& call, Finish finish) {
  const std::lock_guard lock(call->mutex);
  call->finish = std::move(finish);
  call->done = true;
  call->answered.notify_all();
  if (call->owner)
    QMetaObject::invokeMethod(
        call->owner, [owner = call->owner, call] { owner->deliver(call); }, Qt::QueuedConnection);
}

void PathWork::cancel() {
  if (!fPending) return;
  if (fPending->leftBehind == LeftBehind::StillFinished) {
    fStillFinished.push_back(std::exchange(fPending, nullptr));
    return;
  }
  const std::lock_guard lock(fPending->mutex);
  fPending->owner = nullptr;
  fPending = nullptr;
}

void PathWork::deliver(const std::shared_ptr<Call>& call) {
  const bool wasPending = call == fPending;
  if (!wasPending && !std::erase(fStillFinished, call)) return;
  Finish finish;
  {
    const std::lock_guard lock(call->mutex);
    finish = std::move(call->finish);
  }
  if (wasPending) fPending = nullptr;
  if (finish) finish();
  if (wasPending && onLateAnswer) onLateAnswer();
}
