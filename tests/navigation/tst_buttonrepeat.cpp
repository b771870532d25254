#include <QTest>

#include "navigation/ButtonRepeat.h"

namespace {

constexpr RepeatTiming kTiming{.delayMs = 500, .intervalMs = 33};
constexpr qint64 kDelay = kTiming.delayMs;
constexpr qint64 kInterval = kTiming.intervalMs;

enum class Act { Press, PressOther, Release, Ask };

// One thing done at a time of the test's clock; for Ask, the repeat expected then.
struct Step {
  qint64 atMs;
  Act act;
  PadButton button;
};

using enum PadButton;
constexpr PadButton kNone = A;  // an Ask that expects no repeat

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class TestButtonRepeat : public QObject {
  Q_OBJECT

 private slots:
  void repeatsFollowTheClock_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    using enum Act;
    QTest::newRow("nothing before the delay")
        << std::vector<Step>{{0, Press, DPadDown}, {kDelay - 1, Ask, kNone}};
    QTest::newRow("the first at the delay, then one each interval")
        << std::vector<Step>{{0, Press, DPadDown},
                             {kDelay, Ask, DPadDown},
                             {kDelay + kInterval - 1, Ask, kNone},
                             {kDelay + kInterval, Ask, DPadDown},
                             {kDelay + 2 * kInterval, Ask, DPadDown}};
    QTest::newRow("a slightly late call keeps the rate") << std::vector<Step>{
        {0, Press, DPadDown}, {kDelay + 10, Ask, DPadDown}, {kDelay + kInterval, Ask, DPadDown}};
    QTest::newRow("a late call makes up for no missed repeat")
        << std::vector<Step>{{0, Press, DPadDown},
                             {kDelay + 10 * kInterval, Ask, DPadDown},
                             {kDelay + 10 * kInterval, Ask, kNone},
                             {kDelay + 11 * kInterval - 1, Ask, kNone},
                             {kDelay + 11 * kInterval, Ask, DPadDown}};
    QTest::newRow("let go, it stops") << std::vector<Step>{{0, Press, DPadDown},
                                                           {kDelay, Ask, DPadDown},
                                                           {kDelay + 1, Release, DPadDown},
                                                           {kDelay + 5 * kInterval, Ask, kNone}};
    QTest::newRow("a newer press takes over after its own delay")
        << std::vector<Step>{{0, Press, DPadDown},
                             {200, Press, StickUp},
                             {kDelay, Ask, kNone},
                             {200 + kDelay, Ask, StickUp}};
    QTest::newRow("letting go of the older one leaves the newer")
        << std::vector<Step>{{0, Press, DPadDown},
                             {100, Press, DPadUp},
                             {200, Release, DPadDown},
                             {100 + kDelay, Ask, DPadUp}};
    QTest::newRow("a button that does not repeat stops the repeat")
        << std::vector<Step>{{0, Press, DPadDown},
                             {kDelay, Ask, DPadDown},
                             {kDelay + 1, PressOther, A},
                             {kDelay + 5 * kInterval, Ask, kNone}};
    QTest::newRow("pressed again, the delay starts again")
        << std::vector<Step>{{0, Press, DPadDown},
                             {kDelay, Ask, DPadDown},
                             {kDelay + 1, Release, DPadDown},
                             {kDelay + 2, Press, DPadDown},
                             {2 * kDelay + 1, Ask, kNone},
                             {2 * kDelay + 2, Ask, DPadDown}};
  }
  void repeatsFollowTheClock() {
    QFETCH(std::vector<Step>, steps);
    ButtonRepeat repeat(kTiming);
    for (const Step& step : steps) {
      switch (step.act) {
        case Act::Press:
          repeat.press(step.button, step.atMs);
          break;
        case Act::PressOther:
          repeat.stop();
          break;
        case Act::Release:
          repeat.release(step.button);
          break;
        case Act::Ask: {
          const std::optional<PadButton> due = repeat.due(step.atMs);
          const std::optional<PadButton> expected =
              step.button == kNone ? std::nullopt : std::optional(step.button);
          QVERIFY2(due == expected, qPrintable(QString("at %1 ms").arg(step.atMs)));
          break;
        }
      }
    }
  }

  // Where its timer is to wake: never while nothing repeats, else at the next repeat.
  void theNextRepeatIsKnown() {
    ButtonRepeat repeat(kTiming);
    QCOMPARE(repeat.nextDueMs(), std::nullopt);
    repeat.press(DPadRight, 1000);
    QCOMPARE(repeat.nextDueMs(), 1000 + kDelay);
    QVERIFY(repeat.due(1000 + kDelay));
    QCOMPARE(repeat.nextDueMs(), 1000 + kDelay + kInterval);
    repeat.release(DPadRight);
    QCOMPARE(repeat.nextDueMs(), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestButtonRepeat)
#include "tst_buttonrepeat.moc"
