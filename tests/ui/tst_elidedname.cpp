#include <QFontDatabase>
#include <QTest>

#include "ui/ControlLook.h"
#include "ui/ElidedName.h"

// Names too long for their cell keep their start and their extension, in the list's own face.
class TestElidedName : public QObject {
  Q_OBJECT

  const QFontMetrics fMetrics{pixelFont(QStringLiteral("Tahoma"), 43)};

  int widthOf(const QString& text) const { return fMetrics.horizontalAdvance(text); }

 private slots:
  void keepsTheStartAndTheExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ends");
    QTest::addColumn<int>("room");  // in widths of "m"
    const QString longName = "Episode 10 of a long series about planets and their moons";
    QTest::newRow("it fits") << "Episode 10.mkv" << "Episode 10.mkv" << 40;
    QTest::newRow("a film") << longName + ".mkv" << "….mkv" << 12;
    QTest::newRow("no extension") << longName << "…" << 12;
    QTest::newRow("a dot file") << "." + longName << "…" << 12;
    QTest::newRow("an extension longer than half the room")
        << "Notes" + QString(".averyveryverylongextension") << "…" << 10;
    QTest::newRow("Japanese") << u"地球の惑星についての長い番組シリーズの第十回の放送.mp4"_qs
                              << "….mp4" << 10;
  }
  void keepsTheStartAndTheExtension() {
    QFETCH(QString, name);
    QFETCH(QString, ends);
    QFETCH(int, room);
    const int width = room * widthOf("m");
    const QString shown = elidedName(name, fMetrics, width);
    QVERIFY2(shown.endsWith(ends), qPrintable(shown));
    QVERIFY2(widthOf(shown) <= width, qPrintable(shown));
    QCOMPARE(shown.left(3), name.left(3));
  }
};

QTEST_MAIN(TestElidedName)
#include "tst_elidedname.moc"
