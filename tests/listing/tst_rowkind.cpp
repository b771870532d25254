/*
 * Checks the kind and the caption a row gets from its text alone, with one table for both
 * functions.
 */
#include <QTest>

#include "listing/RowKind.h"

class TestRowKind : public QObject {
  Q_OBJECT

 private slots:
  void kinds_data() {
    QTest::addColumn<QString>("text");
    // Passed as int, so the enum needs no metatype declaration.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("parent entry") << ".." << int(kFolderRow) << "Top";
    QTest::newRow("folder") << "Music" << int(kFolderRow) << "Folder";
    QTest::newRow("file") << "clip.mp4" << int(kFileRow) << ".mp4";
    QTest::newRow("the last dot counts") << "a.tar.GZ" << int(kFileRow) << ".GZ";
    QTest::newRow("folder with a dot looks like a file") << "Backup.old" << int(kFileRow)
                                                         << ".old";
    // A blank row holds one space, not an empty text, and its caption is that same space.
    QTest::newRow("blank row") << " " << int(kBlankRow) << " ";
  }
  void kinds() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QCOMPARE(int(rowKind(text)), kind);
    QCOMPARE(rowKindCaption(text), caption);
  }
};

QTEST_APPLESS_MAIN(TestRowKind)
#include "tst_rowkind.moc"
