#include <QDBusVariant>
#include <QTest>

#include "platform/DesktopContrast.h"

// The portal answers Read with the value in a variant, some versions in a variant in a variant.
class TestDesktopContrast : public QObject {
  Q_OBJECT

 private slots:
  void portalAnswer_data() {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("high");
    QTest::newRow("high") << QVariant::fromValue(QDBusVariant(1u)) << true;
    QTest::newRow("no preference")
        << QVariant::fromValue(QDBusVariant(0u)) << false;
    QTest::newRow("high, twice wrapped")
        << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))) << true;
    QTest::newRow("not a number") << QVariant::fromValue(QDBusVariant(QString("high"))) << false;
  }
  void portalAnswer() {
    QFETCH(QVariant, answer);
    QFETCH(bool, high);
    QCOMPARE(portalContrastIsHigh(answer), high);
  }

  void aHighContrastStyleAsks() {
    QVERIFY(desktopAsksForHighContrast("HighContrastInverse"));
  }
};

QTEST_GUILESS_MAIN(TestDesktopContrast)
#include "tst_desktopcontrast.moc"
