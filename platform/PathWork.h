#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Runs work on paths that may never answer (a folder on a network mount whose server went
// away holds a system call in the kernel for good) off this object's thread. No thread can be
// stopped in the kernel, and the program's end does not wait for one, so what hangs is bounded
// by the mounts that hang, not by the visits: each mount has one lane, a thread while it has
// work; work for a mount whose earlier work has not answered waits behind it in its lane,
// where work dropped meanwhile is never run.
//
// The work returns what is to be done with its result on this object's thread. An answer
// within `patience` is taken before run() returns, in the same turn of the event loop, as a
// direct call would take it; a later one is delivered from the event loop. Work that waits
// behind a mount's earlier work is not waited for at all. One call is pending at a time: a new
// run() or cancel() leaves the one before behind, and its answer is dropped, unless it changes
// something that must be told whenever it comes (a file moved to the trash).
class PathWork : public QObject {
 public:
  using Finish = std::function<void()>;
  using Work = std::function<Finish()>;
  enum class LeftBehind { Dropped, StillFinished };

  explicit PathWork(QObject* parent = nullptr);
  ~PathWork() override;

  // InTime: the work answered within `patience` and its finish has run. Late: its answer comes
  // from the event loop. NoThread: no thread could be had for it (a process limit, no memory);
  // nothing pends, and startError() says why. `mount` is the mount point the work looks at
  // (mountPointOf its path).
  enum class Answer { InTime, Late, NoThread };
  Answer run(const QString& mount, Work work, std::chrono::milliseconds patience,
             LeftBehind leftBehind = LeftBehind::Dropped);
  const QString& startError() const { return fStartError; }
  void cancel();
  bool pending() const { return fPending != nullptr; }

  // Called after a late answer's finish has run.
  std::function<void()> onLateAnswer;

 private:
  struct Call;
  struct Lane;
  static void runLane(const std::shared_ptr<Lane>& lane);
  static Finish workOf(const std::shared_ptr<Call>& call);
  static void publish(const std::shared_ptr<Call>& call, Finish finish);
  void deliver(const std::shared_ptr<Call>& call);

  std::shared_ptr<Call> fPending;
  std::vector<std::shared_ptr<Call>> fStillFinished;  // left behind, their answers awaited
  std::map<QString, std::shared_ptr<Lane>> fLanes;    // by mount point
  QString fStartError;
};
