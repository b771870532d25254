#include <QTest>

#include "navigation/ParentFolder.h"

class TestParentFolder : public QObject {
  Q_OBJECT

 private slots:
  void parent_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("parent");
    QTest::newRow("two levels") << "/a/b" << "/a";
    QTest::newRow("trailing separator") << "/a/b/" << "/a";
    QTest::newRow("one level") << "/a" << "/";
    QTest::newRow("one level, trailing separator") << "/a/" << "/";
    QTest::newRow("root") << "/" << "";
    QTest::newRow("no separator") << "Video" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("case kept") << "/Media/Video" << "/Media";
    QTest::newRow("name bytes kept") << u"/a/caf\xDCE9/x"_qs << u"/a/caf\xDCE9"_qs;
  }
  void parent() {
    QFETCH(QString, folder);
    QFETCH(QString, parent);
    QCOMPARE(parentFolder(folder), parent);
  }
};

QTEST_GUILESS_MAIN(TestParentFolder)
#include "tst_parentfolder.moc"
