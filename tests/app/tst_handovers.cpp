#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "app/HandOvers.h"

// Calls from outside on the session bus, as a later start or a script makes them.
class TestHandOvers : public QObject {
  Q_OBJECT

  static QDBusMessage activation() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        "io.github.korvana.Korvana", "/io/github/korvana/Korvana", "org.freedesktop.Application",
        "Activate");
    call << QVariantMap();
    return call;
  }

 private slots:
  // A flood raises the window once at once and once at its end, a few times a second between.
  void aBurstOfActivationsRaisesTheWindowAFewTimes() {
    QWidget window;
    window.show();
    HandOvers handOvers(&window);
    handOvers.publish();
    QSignalSpy raised(&handOvers, &HandOvers::broughtToFront);
    constexpr int kCalls = 2000;
    int answered = 0;
    QElapsedTimer burst;
    burst.start();
    for (int call = 0; call < kCalls; ++call) {
      auto* watcher =
          new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(activation()));
      connect(watcher, &QDBusPendingCallWatcher::finished, this, [&answered, watcher] {
        QVERIFY(!watcher->isError());
        ++answered;
        watcher->deleteLater();
      });
    }
    QTRY_COMPARE_WITH_TIMEOUT(answered, kCalls, 20000);
    const qint64 lasted = burst.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(raised.size() >= 2, true, 2000);
    QTest::qWait(400);  // nothing comes after the last raise
    QVERIFY2(raised.size() <= 2 + lasted / 300,
             qPrintable(QStringLiteral("%1 raises in %2 ms").arg(raised.size()).arg(lasted)));
  }
};

QTEST_MAIN(TestHandOvers)
#include "tst_handovers.moc"
