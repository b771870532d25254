#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Runs work on paths that may never answer (a folder on a network mount whose server went
// away holds a system call in the kernel for good) on a thread of its own, which is left
// behind if it hangs: no thread can be stopped in the kernel, and the program's end does not
// wait for it.
//
// The work returns what is to be done with its result on this object's thread. An answer
// within `patience` is taken before run() returns, in the same turn of the event loop, as a
// direct call would take it; a later one is delivered from the event loop. One call is
// pending at a time: a new run() or cancel() leaves the one before behind, and its answer is
// dropped, unless it changes something that must be told whenever it comes (a file moved to
// the trash).
class PathWork : public QObject {
 public:
  using Finish = std::function<void()>;
  using Work = std::function<Finish()>;
  enum class LeftBehind { Dropped, StillFinished };

  explicit PathWork(QObject* parent = nullptr);
  ~PathWork() override;

  // InTime: the work answered within `patience` and its finish has run. Late: its answer comes
  // from the event loop. NoThread: no thread could be had for it (a process limit, no memory);
  // nothing pends, and startError() says why.
  enum class Answer { InTime, Late, NoThread };
  Answer run(Work work, std::chrono::milliseconds patience,
             LeftBehind leftBehind = LeftBehind::Dropped);
  const QString& startError() const { return fStartError; }
  void cancel();
  bool pending() const { return fPending != nullptr; }

  // Called after a late answer's finish has run.
  std::function<void()> onLateAnswer;

 private:
  struct Call;
  static void answer(const std::shared_ptr<Call>& call);
  void deliver(const std::shared_ptr<Call>& call);

  std::shared_ptr<Call> fPending;
  QString fStartError;
  std::vector<std::shared_ptr<Call>> fStillFinished;  // left behind, their answers awaited
};
