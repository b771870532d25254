/*
 * Feeds URIs to the free function handedOverPath and checks that local file URLs come back as a
 * decoded path without dot segments and that the others yield no value.
 */
#include <QTest>

#include "platform/FileUrls.h"

// What a URI handed over by another program names here.
class TestFileUrls : public QObject {
  Q_OBJECT

 private slots:
  void handedOverPath_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("path");
    QTest::newRow("file URL") << "file:///media/Films/a%20b.mp4" << true << "/media/Films/a b.mp4";
    QTest::newRow("localhost") << "file://localhost/media" << true << "/media";
    QTest::newRow("dots taken out")
        << "file:///media/real/../Films/./x" << true << "/media/Films/x";
    QTest::newRow("a byte that is no UTF-8")
        << "file:///tmp/%FF" << true << QStringLiteral(u"/tmp/\xDCFF");
    // In the rows that expect no local path, the last column is not compared.
    QTest::newRow("another host") << "file://otherhost/media" << false << "";
    QTest::newRow("a NUL byte") << "file:///tmp%00/x.mp4" << false << "";
    QTest::newRow("not a file URL") << "https://example.org/a.mp4" << false << "";
  }
  void handedOverPath() {
    QFETCH(QString, uri);
    QFETCH(bool, local);
    QFETCH(QString, path);
    // The leading :: is needed, since this slot has the same name and hides the free function.
    const std::optional<QString> named = ::handedOverPath(uri);
    QCOMPARE(named.has_value(), local);
    if (named) QCOMPARE(*named, path);
  }
};

QTEST_GUILESS_MAIN(TestFileUrls)
#include "tst_fileurls.moc"
