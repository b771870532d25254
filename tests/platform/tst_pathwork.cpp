#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>

#include "platform/PathWork.h"

using namespace std::chrono_literals;

namespace {

const QString kMount = QStringLiteral("/mnt/share");
constexpr PathWork::Answer kInTime = PathWork::Answer::InTime;
constexpr PathWork::Answer kLate = PathWork::Answer::Late;

// Work that answers only once the test lets it, as a folder on a dead mount would.
struct Gate {
  std::promise<void> opened;
  std::shared_future<void> wait = opened.get_future().share();
  void open() { opened.set_value(); }
};

}  // namespace

class TestPathWork : public QObject {
  Q_OBJECT

 private slots:
  void aQuickAnswerIsTakenBeforeRunReturns() {
    PathWork work;
    QString shown;
    QCOMPARE(work.run(
                 kMount, [] { return PathWork::Finish([] {}); }, 1000ms),
             kInTime);
    QCOMPARE(
        work.run(
            kMount, [&shown] { return PathWork::Finish([&shown] { shown = "listed"; }); }, 1000ms),
        kInTime);
    QCOMPARE(shown, QString("listed"));
    QVERIFY(!work.pending());
  }

  void aLateAnswerComesFromTheEventLoop() {
    PathWork work;
    Gate gate;
    int finished = 0;
    int lateAnswers = 0;
    work.onLateAnswer = [&lateAnswers] { ++lateAnswers; };
    QCOMPARE(work.run(
                 kMount,
                 [wait = gate.wait, &finished] {
                   wait.wait();
                   return PathWork::Finish([&finished] { ++finished; });
                 },
                 20ms),
             kLate);
    QVERIFY(work.pending());
    QCOMPARE(finished, 0);
    gate.open();
    QTRY_COMPARE(finished, 1);
    QCOMPARE(lateAnswers, 1);
    QVERIFY(!work.pending());
  }

  // A move to another mount made while a read hangs: only the newest answer counts, also when the
  // older one comes last.
  void aNewRunDropsTheAnswerOfTheOneBefore() {
    PathWork work;
    Gate first;
    Gate second;
    QStringList shown;
    auto showing = [&shown](Gate& gate, const QString& name) {
      return [wait = gate.wait, &shown, name] {
        wait.wait();
        return PathWork::Finish([&shown, name] { shown << name; });
      };
    };
    QCOMPARE(work.run("/mnt/a", showing(first, "hanging"), 10ms), kLate);
    QCOMPARE(work.run("/mnt/b", showing(second, "chosen"), 10ms), kLate);
    second.open();
    QTRY_COMPARE(shown, QStringList{"chosen"});
    first.open();
    QTest::qWait(100);
    QCOMPARE(shown, QStringList{"chosen"});
  }

  // A file moved to the trash is told of, also when the user went on meanwhile.
  void aCallThatMustBeToldIsFinishedWhenLeftBehind() {
    PathWork work;
    Gate trash;
    QStringList told;
    int lateAnswers = 0;
    work.onLateAnswer = [&lateAnswers] { ++lateAnswers; };
    QCOMPARE(work.run(
                 kMount,
                 [wait = trash.wait, &told] {
                   wait.wait();
                   return PathWork::Finish([&told] { told << "moved"; });
                 },
                 10ms, PathWork::LeftBehind::StillFinished),
             kLate);
    // A folder of another mount: one of the same would wait behind the move.
    QCOMPARE(work.run(
                 "/mnt/other", [&told] { return PathWork::Finish([&told] { told << "listed"; }); },
                 1000ms),
             kInTime);
    QVERIFY(!work.pending());
    trash.open();
    QTRY_COMPARE(told, (QStringList{"listed", "moved"}));
    QCOMPARE(lateAnswers, 0);  // it was no longer what the window waited for
  }

  void aCancelledCallIsNeverFinished() {
    Gate gate;
    std::atomic<bool> workEnded = false;
    bool finished = false;
    {
      PathWork work;
      QCOMPARE(work.run(
                   kMount,
                   [wait = gate.wait, &workEnded, &finished] {
                     wait.wait();
                     workEnded = true;
                     return PathWork::Finish([&finished] { finished = true; });
                   },
                   10ms),
               kLate);
      work.cancel();
      QVERIFY(!work.pending());
    }  // the owner is gone before the answer
    gate.open();
    QTRY_VERIFY(workEnded.load());
    QTest::qWait(100);
    QVERIFY(!finished);
  }

  // The finish of a quick answer may start the next work, as a stat that leads to a folder
  // read does.
  void aFinishMayRunTheNextWork() {
    PathWork work;
    Gate gate;
    bool listed = false;
    QCOMPARE(work.run(
                 kMount,
                 [&work, &gate, &listed] {
                   return PathWork::Finish([&work, &gate, &listed] {
                     work.run(
                         kMount,
                         [wait = gate.wait, &listed] {
                           wait.wait();
                           return PathWork::Finish([&listed] { listed = true; });
                         },
                         10ms);
                   });
                 },
                 1000ms),
             kInTime);
    QVERIFY(work.pending());
    gate.open();
    QTRY_VERIFY(listed);
  }

  // A whole evening with a share that went away: every visit after the first waits behind it, on
  // no thread of its own and without a wait here; once it answers, only the newest visit is read.
  void visitsToAMountThatHangsWaitBehindItsFirst() {
    PathWork work;
    Gate gate;
    std::atomic<int> worked = 0;
    QStringList shown;
    // What each visit's work holds (a scanner with its buffers, in the window).
    const auto held = std::make_shared<int>();
    const auto visit = [&](int number) {
      return [wait = gate.wait, &worked, &shown, number, held] {
        ++worked;
        wait.wait();
        return PathWork::Finish([&shown, number] { shown << QString::number(number); });
      };
    };
    QCOMPARE(work.run(kMount, visit(0), 10ms), kLate);
    const qsizetype threads = QDir("/proc/self/task").count();
    // Were each waited for, the 2000 visits would take as many patiences of a minute.
    for (int number = 1; number <= 2000; ++number)
      QCOMPARE(work.run(kMount, visit(number), 60s), kLate);
    QCOMPARE(QDir("/proc/self/task").count(), threads);
    QCOMPARE(held.use_count(), 3);  // here, the first visit's and the newest's
    QCOMPARE(worked.load(), 1);
    gate.open();
    QTRY_COMPARE(shown, QStringList{"2000"});
    QCOMPARE(worked.load(), 2);
    // Another mount is not held up by it.
    QCOMPARE(work.run(
                 "/mnt/other", [] { return PathWork::Finish([] {}); }, 1000ms),
             kInTime);
  }

  // One quick answer after another on one mount: each is taken in time, none waits behind the
  // one before, whose thread may still be ending.
  void quickAnswersOnOneMountAreEachInTime() {
    PathWork work;
    int finished = 0;
    for (int read = 0; read < 500; ++read)
      QCOMPARE(work.run(
                   kMount, [&finished] { return PathWork::Finish([&finished] { ++finished; }); },
                   1000ms),
               kInTime);
    QCOMPARE(finished, 500);
  }

  // Where no thread can be had (a process limit), the work is told so at once and nothing
  // pends. tests/platform/CMakeLists.txt runs this under such a limit.
  void workWithoutAThreadIsToldSo() {
    if (!qEnvironmentVariableIsSet("KORVANA_TEST_NO_THREADS"))
      QSKIP("runs only under a process limit");
    PathWork work;
    bool finished = false;
    QCOMPARE(work.run(
                 kMount, [&finished] { return PathWork::Finish([&finished] { finished = true; }); },
                 1000ms),
             PathWork::Answer::NoThread);
    QVERIFY(!work.pending());
    QVERIFY(!finished);
    QCOMPARE(work.startError(), QString::fromLocal8Bit(std::strerror(EAGAIN)));
  }
};

QTEST_GUILESS_MAIN(TestPathWork)
#include "tst_pathwork.moc"
